#pragma once

#include "engine/core/weak_ptr.h"
#include "engine/images/image.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/node.h"

// Renders a node tree offscreen into a texture or an image, sized to the union of the tree's bounding
// boxes or to a given rectangle. It remembers the node it captured last without keeping it alive, since
// that node may hold it. Main (GL) thread.
class QZRenderTexture : public eng::Node {
public:
    static QZRenderTexture* create();
    bool init() { return true; }

    // Null once that node is gone.
    virtual eng::Node* getNode() const { return _node.get(); }
    virtual void setNode(eng::Node* node) { _node = node; }
    virtual eng::Rect getNodeMixRect() const { return _nodeMixRect; }
    virtual void setNodeMixRect(const eng::Rect& rect) { _nodeMixRect = rect; }

    // The node's bounding box, or its first child's when it has no size, joined with those of all below
    // it that call() reaches, in the space of the node's parent (the world without a parent), where the
    // bounding box lies.
    void calMaxRect(eng::Node* node);
    // Joins the boxes of the visible node's children, and goes on into each.
    void call(eng::Node* node);

    // The texture lasts to the end of the frame unless the caller retains it; it is linearly filtered.
    // Null, with the node where it was, for a null node or a size refused.
    eng::Texture2D* node2Texture(eng::Node* node);
    // The rectangle, in the node's parent's space, from its origin; texture parameters unchanged.
    eng::Texture2D* node2Texture(eng::Node* node, const eng::Rect& rect);
    // A new image, rows from the top, that belongs to the caller, who releases it. Null as above.
    eng::Image* node2Image(eng::Node* node);
    eng::Image* node2Image(eng::Node* node, const eng::Rect& rect);

private:
    // A point of the child's parent's space into the captured node's parent's space.
    eng::Point toReference(eng::Node* child, const eng::Point& origin) const;
    // The captures of the whole tree and of a rectangle; null for a null node or a size refused.
    eng::RefPtr<eng::RenderTexture> renderWhole(eng::Node* node);
    eng::RefPtr<eng::RenderTexture> renderRect(eng::Node* node, const eng::Rect& rect);
    // Where the rectangle's origin lies for the node's move.
    eng::Point offsetOf(eng::Node* node, const eng::Rect& rect);
    // Moves the node so that `offset` lies at the origin, draws it into a target of `size`, and puts it
    // back.
    eng::RefPtr<eng::RenderTexture> render(eng::Node* node, const eng::Point& offset, const eng::Size& size);

    eng::WeakPtr<eng::Node> _node;
    eng::Rect _nodeMixRect;
};

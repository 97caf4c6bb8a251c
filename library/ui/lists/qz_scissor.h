#pragma once

#include "engine/controls/clip_interface.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace eng {
class ScrollView;
}

// A node that cuts what its children draw to its view rectangle on the screen, within the rectangle of
// the nearest clipping node above it (another scissor or a scroll view). The rectangle lies around the
// node's position by the fixed point, a fraction of the view size, and is scaled as the children are.
// When nothing of it is left the children are not visited. Main thread.
class QZScissor : public eng::Node, public eng::ClipInterface {
public:
    QZScissor() = default;
    static QZScissor* create(const eng::Size& size);
    // The view size, the background colour (255, 0, 0, 50) and clipping within the enclosing clip.
    bool init(const eng::Size& size);

    // Also the node's content size.
    virtual void setViewSize(const eng::Size& size);
    virtual eng::Size getViewSize() const { return _viewSize; }
    // Stored only: nothing draws it.
    virtual void setBGColor(const eng::Color4B& color) { _backgroundColor = color; }
    virtual eng::Color4B getBGColor() const { return _backgroundColor; }
    // (0.5, 0.5) at first: the rectangle's middle lies at the position.
    void setFixedPoint(const eng::Point& fixed) { _fixedPoint = fixed; }
    eng::Point getFixedPoint() const { return _fixedPoint; }
    // In the world: the bounds of the view rectangle under the node's scale and its parents' transforms.
    eng::Rect getViewRect() const;

    // The nearest scroll view among the node and its ancestors, the node first; or null.
    static eng::ScrollView* isInScrollView(eng::Node* node);

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentChanged) override;
    // Visits as a frame does, with the transforms of the node's parents.
    void visit();

private:
    eng::Size _viewSize;
    eng::Color4B _backgroundColor{0, 0, 0, 0};
    eng::Point _fixedPoint{0.5F, 0.5F};
    eng::ScissorPushCommand _scissorPush;
    eng::ScissorPopCommand _scissorPop;
};

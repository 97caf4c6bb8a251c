#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

#include <vector>

namespace eng {

// An element of the scene graph. A parent holds one reference to each child. Main thread.
class Node : public Ref {
public:
    using Children = std::vector<RefPtr<Node>>;
    static constexpr int kNoTag = -1;

    ~Node() override;
    static Node* create() { return autoreleased(makeRef<Node>()); }

    // Where the anchor point lies in the parent.
    virtual void setPosition(const Point& position) { _position = position; }
    virtual Point getPosition() const { return _position; }
    // As a fraction of the content size.
    virtual void setAnchorPoint(const Point& anchor) { _anchorPoint = anchor; }
    virtual Point getAnchorPoint() const { return _anchorPoint; }
    virtual void setContentSize(const Size& size) { _contentSize = size; }
    virtual Size getContentSize() const { return _contentSize; }
    virtual void setScale(float scale) { _scale = scale; }
    virtual float getScale() const { return _scale; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual int getTag() const { return _tag; }
    int getLocalZOrder() const { return _localZOrder; }
    // In the parent's space.
    virtual Rect getBoundingBox() const;

    // Throws for a child that is null or attached already, or that this node lies in.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child);
    // Ignores a node that is no child.
    virtual void removeChild(Node* child, bool withCleanup = true);
    void removeFromParent(bool withCleanup = true);
    Node* getParent() const { return _parent; }
    // In the order of their adding.
    const Children& getChildren() const { return _children; }
    long getChildrenCount() const { return std::ssize(_children); }
    // Throws if the node has a parent or is the running scene.
    void checkCanBeAttached() const;

    // A node runs while it is in the running scene; its scheduled callbacks pause when it leaves.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Unschedules the node and all below it.
    virtual void cleanup();

private:
    // Passes over children that the action has removed meanwhile.
    template <class Action>
    void forEachChild(Action action);

    Node* _parent = nullptr;
    Children _children;
    Point _position;
    Point _anchorPoint;
    Size _contentSize;
    float _scale = 1;
    int _localZOrder = 0;
    int _tag = kNoTag;
    bool _running = false;
};

} // namespace eng

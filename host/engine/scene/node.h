#pragma once

#include "engine/core/affine_transform.h"
#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Touch;

// An element of the scene graph. A parent holds one reference to each child. Main thread.
//
// Its transform maps its content, from (0, 0) to its content size, into its parent: scale, skew and a
// clockwise rotation in degrees about the anchor point, which then lies at the position (or, with the
// anchor ignored for position, at the position plus the anchor). Transforms and traversal read the
// node's own fields, not its getters, which subclasses may override to answer something else.
class Node : public Ref {
public:
    using Children = std::vector<RefPtr<Node>>;
    static constexpr int kNoTag = -1;

    // Its touch listeners go with it. Cleanup keeps them, as leaving the scene does: they take part again
    // when the node runs again.
    ~Node() override;
    static Node* create() { return autoreleased(makeRef<Node>()); }

    // Where the anchor point lies in the parent.
    virtual void setPosition(const Point& position);
    virtual Point getPosition() const { return _position; }
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    void setPositionX(float x) { setPosition(Point{x, getPosition().y}); }
    void setPositionY(float y) { setPosition(Point{getPosition().x, y}); }
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // As a fraction of the content size.
    virtual void setAnchorPoint(const Point& anchor);
    virtual Point getAnchorPoint() const { return _anchorPoint; }
    Point getAnchorPointInPoints() const;
    // Makes the position that of the content's lower left corner; rotation and scale still turn about
    // the anchor.
    virtual void setIgnoreAnchorPointForPosition(bool ignored);
    bool isIgnoreAnchorPointForPosition() const { return _ignoresAnchor; }
    virtual void setContentSize(const Size& size);
    virtual Size getContentSize() const { return _contentSize; }
    // Both axes. getScale() gives that of the x axis.
    virtual void setScale(float scale);
    virtual float getScale() const { return _scaleX; }
    virtual void setScaleX(float scale);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scale);
    virtual float getScaleY() const { return _scaleY; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return _rotation; }
    // Degrees about the x, y and z axes, z being the clockwise rotation above. The content turns about x
    // first, then y, then z; with the order Z-X-Y about z first, then x, then y. A node tilted out of
    // the plane is drawn with its depth dropped, as seen along z, so no part of it is ever clipped.
    virtual void setRotation3D(const Vec3& degrees);
    virtual Vec3 getRotation3D() const { return {_rotationX, _rotationY, _rotation}; }
    void setRotation3DOrderZXY(bool zxy);
    bool isRotation3DOrderZXY() const { return _orderZXY; }
    // Degrees: a skew of the x axis moves points along x in proportion to their y, and the other way.
    virtual void setSkewX(float degrees);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float degrees);
    virtual float getSkewY() const { return _skewY; }
    // An invisible node draws nothing, nor do its children.
    virtual void setVisible(bool visible) { _visible = visible; }
    virtual bool isVisible() const { return _visible; }

    virtual void setTag(int tag) { _tag = tag; }
    virtual int getTag() const { return _tag; }
    virtual void setName(const std::string& name) { _name = name; }
    virtual const std::string& getName() const { return _name; }
    // Any object that the node keeps for its users, retained; null for none.
    void setUserObject(Ref* object) { _userObject = RefPtr<Ref>(object); }
    Ref* getUserObject() const { return _userObject.get(); }
    // The first child with it, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;

    // Among its siblings, a lower order is drawn first; equal ones in the order of their adding or
    // reordering.
    virtual void setLocalZOrder(int order);
    int getLocalZOrder() const { return _localZOrder; }
    void reorderChild(Node* child, int localZOrder);
    // Over the whole scene, a lower one is drawn first; equal ones in the order of the traversal.
    virtual void setGlobalZOrder(float order) { _globalZOrder = order; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // What is drawn is the displayed colour and opacity: the node's own, times its parent's displayed
    // ones where the parent cascades them.
    virtual void setColor(const Color3B& color);
    virtual Color3B getColor() const { return _color; }
    Color3B getDisplayedColor() const { return _displayedColor; }
    virtual void setOpacity(std::uint8_t opacity);
    virtual std::uint8_t getOpacity() const { return _opacity; }
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadesColor; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadesOpacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);

    // From the content to the parent, and on to the world, which is the space of the running scene.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Point convertToNodeSpace(const Point& world) const { return getWorldToNodeTransform().apply(world); }
    Point convertToWorldSpace(const Point& local) const { return getNodeToWorldTransform().apply(local); }
    // The same, measured from the anchor point.
    Point convertToNodeSpaceAR(const Point& world) const;
    Point convertToWorldSpaceAR(const Point& local) const;
    // The content's rectangle in the parent's space.
    virtual Rect getBoundingBox() const;

    // Draws the node and its children: those of a negative local order first, then the node, then the
    // others. `parentTransform` maps the parent to the world; `parentChanged` says whether it differs
    // from the last visit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentChanged);
    // Adds the node's own commands. `transform` maps its content to the world.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, bool transformChanged);
    // Puts the children in drawing order; does nothing unless an order has changed.
    void sortAllChildren();

    // Throws for a child that is null or attached already, or that this node lies in.
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child);
    // Ignores a node that is no child.
    virtual void removeChild(Node* child, bool withCleanup = true);
    // Leaves the parent through its letGo.
    void removeFromParent(bool withCleanup = true);
    Node* getParent() const { return _parent; }
    // In the order of their adding.
    const Children& getChildren() const { return _children; }
    long getChildrenCount() const { return std::ssize(_children); }
    // Throws if the node has a parent or is the running scene.
    void checkCanBeAttached() const;
    // Whether `node` is this node or lies below it.
    bool holds(const Node* node) const;
    // Whether the node may leave its parent, if any, for `parent`: it is no running scene, and `parent`
    // does not lie in it. A container that moves a node it was handed asks this before taking the node
    // from its parent, so that a refused move leaves the node where it was.
    bool canMoveUnder(const Node* parent) const;

    // A node runs while it is in the running scene; its scheduled callbacks pause when it leaves.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Unschedules the node and all below it, and stops their actions.
    virtual void cleanup();
    // A paused node's scheduled callbacks and actions stand still, also when it enters a scene, until it
    // is resumed. Its children go on.
    void pause();
    void resume();
    bool isPaused() const { return _paused; }
    // The per-frame update: once scheduled, the scheduler calls update() in every frame, with the seconds
    // since the last, while the node runs. Scheduling it again changes nothing.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const;
    virtual void update(float) {}

    // A phase of a touch (0 press, 1 move, 2 release) that `child`, where the touch began, reports to
    // its ancestors, so that a scrolling container among them can take the drag over. By default the
    // report goes on to the parent, held meanwhile, while that runs and is visible.
    virtual void checkChildInfo(int type, Node* child, Touch* touch);
    // Whether no clipping ancestor cuts the world point off. By default the parent answers, and a node
    // without one says yes; clipping nodes answer for themselves.
    virtual bool clippingParentContainPoint(const Point& world);

    // Actions run while the node is running; see ActionManager. Gives the action.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    // The first running one with the tag, or null.
    Action* getActionByTag(int tag) const;
    long getNumberOfRunningActions() const;

protected:
    // What a child's removeFromParent asks of its parent: removeChild, unless a node whose removeChild
    // stands for another node's children must still let its own go.
    virtual void letGo(Node* child, bool withCleanup) { removeChild(child, withCleanup); }
    // The transform from the content to the world at the last visit.
    const AffineTransform& getModelTransform() const { return _modelTransform; }

private:
    // Passes over children that the action has removed meanwhile.
    template <class Action>
    void forEachChild(Action action);
    void markTransformDirty() { _transformDirty = _transformChanged = true; }
    void setOrderOfArrival();

    Node* _parent = nullptr;
    Children _children;
    Point _position;
    Point _anchorPoint;
    Size _contentSize;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    float _rotationX = 0;
    float _rotationY = 0;
    bool _orderZXY = false;
    float _skewX = 0;
    float _skewY = 0;
    bool _ignoresAnchor = false;
    bool _visible = true;
    int _localZOrder = 0;
    // Keeps siblings of equal order in the order of their adding.
    unsigned long long _orderOfArrival = 0;
    float _globalZOrder = 0;
    int _tag = kNoTag;
    std::string _name;
    RefPtr<Ref> _userObject;
    Color3B _color;
    Color3B _displayedColor;
    std::uint8_t _opacity = 255;
    std::uint8_t _displayedOpacity = 255;
    bool _cascadesColor = false;
    bool _cascadesOpacity = false;
    bool _running = false;
    bool _paused = false;
    bool _childrenUnsorted = false;
    // The transform to the parent must be worked out again; and it differs from the last visit's.
    mutable bool _transformDirty = false;
    bool _transformChanged = true;
    mutable AffineTransform _transform;
    AffineTransform _modelTransform;
};

} // namespace eng

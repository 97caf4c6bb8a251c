#pragma once

#include "engine/controls/clip_interface.h"
#include "engine/controls/layer.h"
#include "engine/render/renderer.h"

#include <vector>

namespace eng {

class ScrollView;

// Told when a scroll view's content moves or its zoom changes. Main thread.
class ScrollViewDelegate {
public:
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;

protected:
    virtual ~ScrollViewDelegate() = default;
};

// A window of its view size onto a container node, whose position in the view is the content offset.
// The view's own content size is its view size; its content size as set and read through
// setContentSize and getContentSize is the container's. Main thread.
//
// Offsets run from the minimum, the view minus the zoomed content, to the maximum (0, 0). A drag moves
// the container along the view's directions; with bounce on it may pass those limits by the inset ratio
// of the view size, and once released the container slides on, slowing, and settles back inside them.
// Children are cut to the view's rectangle in the world, within any clipping node above, and are not
// visited at all when nothing of it is left.
//
// Touch on installs one one-by-one listener. The touch callbacks also take a touch handed over by code,
// which the listener never got, with a null event, and track it exactly as one of their own, from its
// press; moves and releases of touches never pressed are ignored. The first touch held drags; others
// pressed on the view meanwhile are held and counted, and move nothing. A new touch with the id of a held
// one shows that the held one has left: it is let go as if cancelled. A view that leaves the stage gets
// no further phases: it lets go of what it holds, and content dragged past its limits stands back inside
// them at once.
class ENG_EXPORT ScrollView : public Layer, public ClipInterface {
public:
    enum class Direction { Horizontal = 0, Vertical = 1, Both = 2 };

    ScrollView();
    ~ScrollView() override;
    // A view of that size onto the container, or onto a new empty node when it is null.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    // A view of 200x200 onto a new empty node.
    bool init() override;
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    // Reports to the delegate at once, even when the offset did not change. Without bounce the offset is
    // held within the limits. Animated, it slides there in a short time; set at once, it ends a slide or
    // settling under way, which would carry the content off the offset again. Sliding on after a fling
    // goes on from the new offset.
    void setContentOffset(const Point& offset, bool animated = false);
    // Slides there in that many seconds, reporting each step; none or less sets it at once.
    void setContentOffsetInDuration(const Point& offset, float seconds);
    Point getContentOffset() const;
    Point minContainerOffset() const;
    Point maxContainerOffset() const { return {}; }
    // Ends sliding, slowing down and settling, where the container stands.
    void stopScrolling();
    // The same, for lists that stop their view's scheduled updates.
    void stoppedScrollSchedule() { stopScrolling(); }
    // The last move of the content in one step: of the dragging touch, or of sliding on after it.
    Point getScrollDistance() const { return _scrollDistance; }
    bool isScrolling() const;

    // The container's, and sets its bounce limits again.
    void setContentSize(const Size& size) override;
    // The container's, raised to at least the view size in each axis, and sets its bounce limits again.
    // Without a container it does nothing.
    virtual void setListContentSize(const Size& size);
    Size getContentSize() const override;
    virtual void setViewSize(const Size& size);
    Size getViewSize() const { return _viewSize; }
    // Takes the place of the current container among the children; null is refused.
    void setContainer(Node* container);
    Node* getContainer() const { return _container.get(); }

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    // Whether the children are cut to the view.
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    // The share of the view size by which a drag may pass the limits; 0.2 at first. It takes effect when
    // the content size is next set.
    virtual void setInsetRatio(float ratio) { _insetRatio = ratio; }
    virtual float getInsetRatio() const { return _insetRatio; }
    // Stored only.
    virtual void setVerifiable(bool verifiable) { _verifiable = verifiable; }
    virtual bool getVerifiable() const { return _verifiable; }

    // The container's scale, held between the minimum and maximum scale; reports to the delegate.
    void setZoomScale(float scale);
    float getZoomScale() const;
    void setMinScale(float scale) { _minScale = scale; }
    float getMinScale() const { return _minScale; }
    void setMaxScale(float scale) { _maxScale = scale; }
    float getMaxScale() const { return _maxScale; }

    // Not retained; whoever sets it clears it before it goes.
    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }

    // Whether a touch is held, and whether it has moved the content.
    bool isDragging() const { return static_cast<bool>(_touch); }
    // The touches held: the dragging one and the others pressed on the view since.
    int getTouchCount() const { return (_touch ? 1 : 0) + static_cast<int>(_otherTouches.size()); }
    bool isTouchMoved() const { return _touchMoved; }
    // Lets go of every touch held, without moving the content, and clears the moved flag.
    void forgetTouches();
    // The view's rectangle in the world.
    Rect getViewRect() const;
    bool clippingParentContainPoint(const Point& world) override;
    // Whether the touch's world location lies in the view's rectangle in the world (edges included).
    virtual bool isTouchInside(const Touch* touch) const;
    // Whether the node's rectangle in the world overlaps the view's by more than an edge.
    bool isNodeVisible(const Node* node) const;

    bool onTouchBegan(Touch* touch, EventTouch* event) override;
    void onTouchMoved(Touch* touch, EventTouch* event) override;
    void onTouchEnded(Touch* touch, EventTouch* event) override;
    void onTouchCancelled(Touch* touch, EventTouch* event) override;
    void onExit() override;

    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentChanged) override;

private:
    void moveContainer(const Point& offset);
    Point clampedTo(const Point& offset, const Point& low, const Point& high) const;
    void deaccelerate(float seconds);
    void animate(float seconds);
    void endAnimation();
    // Settles the container inside the limits, sliding when asked.
    void relocateContainer(bool animated);
    void updateBounceLimits();
    // Lets go of a touch held besides the dragging one; false when it is not one of them.
    bool releaseOtherTouch(Touch* touch);
    // A finger's id is free again only once it has left: held touches of the id of a new one, and not
    // it, left without their end reaching the view (a widget that handed one over reports no cancel).
    void forgetTouchesLeftBefore(const Touch* touch);

    Size _viewSize;
    RefPtr<Node> _container;
    Direction _direction = Direction::Both;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    float _insetRatio = 0.2F;
    bool _verifiable = false;
    float _minScale = 0.5F;
    float _maxScale = 2;
    ScrollViewDelegate* _delegate = nullptr;
    Point _bounceLow;
    Point _bounceHigh;

    RefPtr<Touch> _touch;
    std::vector<RefPtr<Touch>> _otherTouches;
    // In the view's space.
    Point _touchPoint;
    bool _touchMoved = false;
    // The last move of the content, which goes on once the touch is released.
    Point _scrollDistance;

    bool _animating = false;
    Point _animationFrom;
    Point _animationTo;
    float _animationSeconds = 0;
    float _animationElapsed = 0;

    ScissorPushCommand _scissorPush;
    ScissorPopCommand _scissorPop;
};

} // namespace eng

/*
 * Moves a container node behind a clipped window. A drag in onTouchMoved shifts the container and
 * leaves its last step in _scrollDistance; onTouchEnded then schedules deaccelerate, which repeats
 * that step a little shorter each frame until it is slow or held at a limit. relocateContainer
 * brings content left past the limits back, by way of animate when it should slide. Offset changes
 * go through moveContainer, which tells the delegate. The bounce limits are stored, so a new
 * content size, zoom or container has to be followed by updateBounceLimits.
 */
#include "engine/controls/scroll_view.h"

#include "engine/core/scheduler.h"
#include "engine/input/touch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {

namespace {

// What is left of the content's speed after each frame of sliding on.
constexpr float kDeceleration = 0.95F;
// Sliding on ends below this many points a frame.
constexpr float kMinimumSpeed = 1;
// Seconds of an animated offset and of settling back inside the limits.
constexpr float kSlideSeconds = 0.15F;
constexpr Size kDefaultViewSize{200, 200};

} // namespace

ScrollView::ScrollView() {
    clippingOn = true;
}

ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto view = makeRef<ScrollView>();
    return view->initWithViewSize(viewSize, container) ? autoreleased(view) : nullptr;
}

bool ScrollView::init() {
    return initWithViewSize(kDefaultViewSize, nullptr);
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    setContainer(container ? container : Node::create());
    setViewSize(viewSize);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setContainer(Node* container) {
    if (!container || container == _container.get()) {
        return;
    }
    // The walk starts at the view itself and comes before any change, so a container that would
    // close a loop in the tree is refused with the old one still in place.
    for (const Node* above = this; above; above = above->getParent()) {
        if (above == container) {
            throw std::invalid_argument("a scroll view's container cannot be the view, or a node above it");
        }
    }
    // Keeps the new container alive through the swap, for instance when it sits below the old one
    // and would go with it.
    const RefPtr<Node> keep(container);
    if (_container) {
        removeChild(_container.get());
    }
    _container = keep;
    // With its anchor in the lower left corner, the container's position is the content offset
    // itself, as the limits assume.
    _container->setIgnoreAnchorPointForPosition(false);
    _container->setAnchorPoint({0, 0});
    if (!_container->getParent()) {
        addChild(_container.get());
    }
    updateBounceLimits();
}

void ScrollView::setViewSize(const Size& size) {
    _viewSize = size;
    // Named through Node, since this class's own setContentSize would resize the container
    // instead.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (_container) {
        _container->setContentSize(size);
        updateBounceLimits();
    }
}

void ScrollView::setListContentSize(const Size& size) {
    if (_container) {
        _container->setContentSize(
            {std::max(size.width, _viewSize.width), std::max(size.height, _viewSize.height)});
        updateBounceLimits();
    }
}

Size ScrollView::getContentSize() const {
    return _container ? _container->getContentSize() : Size{};
}

// A view 200 wide with ratio 0.2 and content 500 wide at scale 1 has low -300 and high 0, so a
// drag may run from -340 to 40.
void ScrollView::updateBounceLimits() {
    const Point inset{_viewSize.width * _insetRatio, _viewSize.height * _insetRatio};
    const Point low = minContainerOffset();
    const Point high = maxContainerOffset();
    _bounceLow = {low.x - inset.x, low.y - inset.y};
    _bounceHigh = {high.x + inset.x, high.y + inset.y};
}

// The offset that brings the content's far edge to the view's far edge: content 300 wide at scale
// 2 in a view of 200 gives 200 - 600 = -400. Content smaller than the view gives a positive value,
// above the maximum of 0.
Point ScrollView::minContainerOffset() const {
    if (!_container) {
        return {};
    }
    const Size content = _container->getContentSize();
    return {_viewSize.width - content.width * _container->getScaleX(),
            _viewSize.height - content.height * _container->getScaleY()};
}

Point ScrollView::getContentOffset() const {
    return _container ? _container->getPosition() : Point{};
}

// Low first, so that content smaller than the view rests at the maximum.
Point ScrollView::clampedTo(const Point& offset, const Point& low, const Point& high) const {
    // std::clamp would not do, since it needs low not above high. With content 100 in a view of
    // 200, low is 100 and high 0: an offset of 50 is raised to 100, then cut to 0.
    return {std::min(std::max(offset.x, low.x), high.x), std::min(std::max(offset.y, low.y), high.y)};
}

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kSlideSeconds);
        return;
    }
    endAnimation();
    moveContainer(_bounceable ? offset : clampedTo(offset, minContainerOffset(), maxContainerOffset()));
}

void ScrollView::moveContainer(const Point& offset) {
    if (!_container) {
        return;
    }
    _container->setPosition(offset);
    if (_delegate) {
        // The delegate may let go of the last reference to the view. It is told after the move, so
        // it reads the new offset.
        const RefPtr<ScrollView> self(this);
        _delegate->scrollViewDidScroll(this);
    }
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    stopScrolling();
    // Written so that a NaN also sets the offset at once; it would otherwise reach the division in
    // animate.
    if (!(seconds > 0)) {
        moveContainer(offset);
        return;
    }
    _animating = true;
    _animationFrom = getContentOffset();
    _animationTo = offset;
    _animationSeconds = seconds;
    _animationElapsed = 0;
    Scheduler::getInstance()->schedule(this, &ScrollView::animate);
}

void ScrollView::animate(float seconds) {
    _animationElapsed += seconds;
    const float progress = std::min(_animationElapsed / _animationSeconds, 1.0F);
    // Ended before the last move, so that a new slide started by the delegate from within that
    // move is not unscheduled again. With 0.15 seconds and frames of 0.06 the progress is 0.4, 0.8
    // and then 1, cut from 1.2.
    if (progress >= 1) {
        endAnimation();
    }
    moveContainer({_animationFrom.x + (_animationTo.x - _animationFrom.x) * progress,
                   _animationFrom.y + (_animationTo.y - _animationFrom.y) * progress});
}

void ScrollView::endAnimation() {
    _animating = false;
    Scheduler::getInstance()->unschedule(this, &ScrollView::animate);
}

void ScrollView::stopScrolling() {
    endAnimation();
    Scheduler::getInstance()->unschedule(this, &ScrollView::deaccelerate);
}

bool ScrollView::isScrolling() const {
    return _animating || Scheduler::getInstance()->isScheduled(this, &ScrollView::deaccelerate);
}

// One frame of sliding on. A last step of 10 points moves the content by 10, 9.5, 9.025 and so on,
// and ends after 45 frames, when what is left first falls to 1 or less, unless a limit stops it
// sooner.
void ScrollView::deaccelerate(float) {
    if (_touch || !_container) {
        Scheduler::getInstance()->unschedule(this, &ScrollView::deaccelerate);
        return;
    }
    const Point current = getContentOffset();
    const Point wanted{current.x + _scrollDistance.x, current.y + _scrollDistance.y};
    const Point next = _bounceable ? clampedTo(wanted, _bounceLow, _bounceHigh)
                                   : clampedTo(wanted, minContainerOffset(), maxContainerOffset());
    _scrollDistance = {_scrollDistance.x * kDeceleration, _scrollDistance.y * kDeceleration};
    moveContainer(next);
    const bool slow =
        std::abs(_scrollDistance.x) <= kMinimumSpeed && std::abs(_scrollDistance.y) <= kMinimumSpeed;
    // Held at a limit: it goes no further that way.
    const bool stopped = next != wanted;
    if (slow || stopped) {
        Scheduler::getInstance()->unschedule(this, &ScrollView::deaccelerate);
        // With bounce on, the content may stand past the plain limits here, and this slides it
        // back.
        relocateContainer(true);
    }
}

void ScrollView::relocateContainer(bool animated) {
    const Point current = getContentOffset();
    const Point settled = clampedTo(current, minContainerOffset(), maxContainerOffset());
    if (settled != current) {
        setContentOffset(settled, animated);
    }
}

void ScrollView::setZoomScale(float scale) {
    if (!_container) {
        return;
    }
    // The two bounds are set separately and may be crossed, so they are ordered first, as
    // std::clamp needs. The position stays, so the content grows from the container's lower left
    // corner.
    _container->setScale(std::clamp(scale, std::min(_minScale, _maxScale), std::max(_minScale, _maxScale)));
    updateBounceLimits();
    if (_delegate) {
        const RefPtr<ScrollView> self(this);
        _delegate->scrollViewDidZoom(this);
    }
}

float ScrollView::getZoomScale() const {
    return _container ? _container->getScale() : 1;
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().apply(Rect{{}, _viewSize});
}

bool ScrollView::clippingParentContainPoint(const Point& world) {
    return getViewRect().containsPoint(world);
}

bool ScrollView::isTouchInside(const Touch* touch) const {
    return touch && getViewRect().containsPoint(touch->getLocation());
}

bool ScrollView::isNodeVisible(const Node* node) const {
    if (!node) {
        return false;
    }
    const Rect view = getViewRect();
    const Rect box = node->getNodeToWorldTransform().apply(Rect{{}, node->getContentSize()});
    return box.origin.x < view.origin.x + view.size.width && view.origin.x < box.origin.x + box.size.width &&
           box.origin.y < view.origin.y + view.size.height && view.origin.y < box.origin.y + box.size.height;
}

void ScrollView::forgetTouches() {
    _touch = RefPtr<Touch>();
    _otherTouches.clear();
    _touchMoved = false;
}

bool ScrollView::releaseOtherTouch(Touch* touch) {
    const auto held = std::ranges::find(_otherTouches, touch, &RefPtr<Touch>::get);
    if (held == _otherTouches.end()) {
        return false;
    }
    _otherTouches.erase(held);
    return true;
}

// The touch itself is left out, since a second press of the same object is a repeat and not a new
// finger.
void ScrollView::forgetTouchesLeftBefore(const Touch* touch) {
    const auto left = [touch](const RefPtr<Touch>& held) {
        return held && held.get() != touch && held->getId() == touch->getId();
    };
    std::erase_if(_otherTouches, left);
    if (left(_touch)) {
        // Called without virtual dispatch, so a subclass's override does not run. It may start the
        // content settling, which the new press stops again if it is taken.
        ScrollView::onTouchCancelled(_touch.get(), nullptr);
    }
}

bool ScrollView::onTouchBegan(Touch* touch, EventTouch*) {
    // Done before the tests, so that the new finger can become the dragging one in place of one
    // that has left.
    if (touch) {
        forgetTouchesLeftBefore(touch);
    }
    // A touch already held is refused, so one that comes both from the listener and from code
    // counts once. A press on a part cut away by the clipping parent is refused too.
    if (!touch || touch == _touch.get() ||
        std::ranges::find(_otherTouches, touch, &RefPtr<Touch>::get) != _otherTouches.end() || !_container ||
        !isVisible() || !isRunning() || !getViewRect().containsPoint(touch->getLocation()) ||
        (getParent() && !getParent()->clippingParentContainPoint(touch->getLocation()))) {
        return false;
    }
    if (_touch) {
        _otherTouches.emplace_back(touch);
        return true;
    }
    stopScrolling();
    _touch = RefPtr<Touch>(touch);
    _touchPoint = convertToNodeSpace(touch->getLocation());
    _touchMoved = false;
    _scrollDistance = {};
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, EventTouch*) {
    if (!touch || touch != _touch.get()) {
        return;
    }
    const Point point = convertToNodeSpace(touch->getLocation());
    Point move{point.x - _touchPoint.x, point.y - _touchPoint.y};
    // Follows the finger even while the content is held at a limit, so turning back moves the
    // content at once.
    _touchPoint = point;
    if (_direction == Direction::Horizontal) {
        move.y = 0;
    } else if (_direction == Direction::Vertical) {
        move.x = 0;
    }
    _touchMoved = true;
    _scrollDistance = move;
    const Point current = getContentOffset();
    const Point wanted{current.x + move.x, current.y + move.y};
    moveContainer(_bounceable ? clampedTo(wanted, _bounceLow, _bounceHigh)
                              : clampedTo(wanted, minContainerOffset(), maxContainerOffset()));
}

void ScrollView::onTouchEnded(Touch* touch, EventTouch*) {
    if (!touch || releaseOtherTouch(touch) || touch != _touch.get()) {
        return;
    }
    const RefPtr<ScrollView> self(this);
    // Cleared first, since deaccelerate stops itself while a touch is held. Other touches still
    // held do not take over the drag.
    _touch = RefPtr<Touch>();
    if (_touchMoved) {
        Scheduler::getInstance()->schedule(this, &ScrollView::deaccelerate);
    } else {
        // A press without a move may have stopped a bounce halfway, with the content still outside
        // its limits.
        relocateContainer(true);
    }
}

void ScrollView::onTouchCancelled(Touch* touch, EventTouch*) {
    if (!touch || releaseOtherTouch(touch) || touch != _touch.get()) {
        return;
    }
    const RefPtr<ScrollView> self(this);
    _touch = RefPtr<Touch>();
    relocateContainer(true);
}

void ScrollView::onExit() {
    if (getTouchCount() > 0) {
        forgetTouches();
        relocateContainer(false);
    }
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentChanged) {
    if (!isVisible()) {
        return;
    }
    if (!updateClipRect(getViewRect(), _clippingToBounds ? getParent() : nullptr)) {
        return;
    }
    if (!_clippingToBounds) {
        Layer::visit(renderer, parentTransform, parentChanged);
        return;
    }
    // Push and pop take the view's own z order and are added around the children, so the scissor
    // is on for what is drawn in between.
    _scissorPush.globalZOrder = _scissorPop.globalZOrder = getGlobalZOrder();
    _scissorPush.rect = clipRect;
    renderer.addCommand(&_scissorPush, {this});
    Layer::visit(renderer, parentTransform, parentChanged);
    renderer.addCommand(&_scissorPop, {this});
}

} // namespace eng

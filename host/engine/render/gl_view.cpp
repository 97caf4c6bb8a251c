/*
 * Maps between a design area in points and a frame in pixels, and turns the window's fingers into
 * Touch objects for the event dispatcher. The two areas are joined at their centres, which makes
 * toPixels() and toWorld() inverses. One Touch per finger lives in _touches from its begin to its
 * end or cancel, and moves update that same object.
 */
#include "engine/render/gl_view.h"

#include "engine/core/event_dispatcher.h"
#include "engine/jni/keyboard.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

bool isUsable(float length) {
    return length > 0 && std::isfinite(length);
}

} // namespace

GLView* GLView::getInstance() {
    static GLView instance;
    return &instance;
}

void GLView::setFrameSize(Size pixels) {
    _frameSize = pixels;
    // Replaces any design size and policy set earlier, so those have to be set again after a new
    // frame size.
    setDesignResolutionSize(pixels, ResolutionPolicy::ExactFit);
}

void GLView::setDesignResolutionSize(Size size, ResolutionPolicy policy) {
    if (!isUsable(size.width) || !isUsable(size.height)) {
        return;
    }
    _designSize = size;
    // With a frame of 1920x1080 and a design of 960x640 the scales are 2 and 1.6875. NoBorder
    // takes 2, making the design 1280 pixels high with 100 cut off at each edge; ShowAll takes
    // 1.6875, making it 1620 wide with borders of 150.
    _scale = {_frameSize.width / size.width, _frameSize.height / size.height};
    if (policy == ResolutionPolicy::NoBorder) {
        _scale.x = _scale.y = std::max(_scale.x, _scale.y);
    } else if (policy == ResolutionPolicy::ShowAll) {
        _scale.x = _scale.y = std::min(_scale.x, _scale.y);
    }
}

Point GLView::toPixels(Point world) const {
    return {_frameSize.width / 2 + (world.x - _designSize.width / 2) * _scale.x,
            _frameSize.height / 2 + (world.y - _designSize.height / 2) * _scale.y};
}

Point GLView::toWorld(Point pixels) const {
    return {(pixels.x - _frameSize.width / 2) / _scale.x + _designSize.width / 2,
            (pixels.y - _frameSize.height / 2) / _scale.y + _designSize.height / 2};
}

Point GLView::touchLocation(const TouchPoint& touch) const {
    // Windows count y downwards and the world upwards: 100 in a frame 1080 high becomes 980.
    return toWorld({touch.pixels.x, _frameSize.height - touch.pixels.y});
}

void GLView::handleTouchesBegin(std::span<const TouchPoint> touches) {
    std::vector<RefPtr<Touch>> began;
    for (const TouchPoint& point : touches) {
        // Checked per finger, so those added earlier in the same call count towards the limit and
        // as duplicates.
        if (_touches.size() < kMostTouches && !_touches.contains(point.id)) {
            auto touch = makeRef<Touch>(point.id);
            touch->setStartLocation(touchLocation(point));
            _touches.emplace(point.id, touch);
            began.push_back(std::move(touch));
        }
    }
    EventDispatcher::getInstance()->dispatchTouchEvent(EventTouch::EventCode::Began, began);
}

void GLView::handleTouchesMove(std::span<const TouchPoint> touches) {
    std::vector<RefPtr<Touch>> moved;
    for (const TouchPoint& point : touches) {
        if (const auto found = _touches.find(point.id); found != _touches.end()) {
            found->second->moveTo(touchLocation(point));
            moved.push_back(found->second);
        }
    }
    EventDispatcher::getInstance()->dispatchTouchEvent(EventTouch::EventCode::Moved, moved);
}

void GLView::handleTouchesEnd(std::span<const TouchPoint> touches) {
    handleTouchesLeaving(EventTouch::EventCode::Ended, touches);
}

void GLView::handleTouchesCancel(std::span<const TouchPoint> touches) {
    handleTouchesLeaving(EventTouch::EventCode::Cancelled, touches);
}

void GLView::handleTouchesLeaving(EventTouch::EventCode code, std::span<const TouchPoint> touches) {
    std::vector<RefPtr<Touch>> leaving;
    for (const TouchPoint& point : touches) {
        if (const auto found = _touches.find(point.id); found != _touches.end()) {
            found->second->moveTo(touchLocation(point));
            leaving.push_back(found->second);
            // Erased before the dispatch, so its id is free again when listeners run; the list
            // keeps the Touch alive for them.
            _touches.erase(found);
        }
    }
    EventDispatcher::getInstance()->dispatchTouchEvent(code, leaving);
}

void GLView::setIMEKeyboardState(bool open, const char* text) {
    setKeyboardStateJNI2(open, text);
}

} // namespace eng

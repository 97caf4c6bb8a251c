#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/input/touch.h"

#include <map>
#include <span>

namespace eng {

// The drawing surface as the game sees it: a design area of points, scaled onto a frame of pixels.
// There is one, which outlives restarts. Main thread.
class ENG_EXPORT GLView {
public:
    enum class ResolutionPolicy {
        // Stretches the design area over the frame.
        ExactFit,
        // Keeps its shape and fills the frame, cutting two edges off.
        NoBorder,
        // Keeps its shape and shows all of it, between two borders.
        ShowAll,
    };

    static GLView* getInstance();

    // Also makes the design area the whole frame, at one pixel to a point.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return _frameSize; }

    // Ignores a size that is not positive and finite.
    void setDesignResolutionSize(Size size, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return _designSize; }
    // Pixels per point on each axis.
    Point getScale() const { return _scale; }
    // Where a world point lies in the frame, from its lower left corner, and the other way.
    Point toPixels(Point world) const;
    Point toWorld(Point pixels) const;

    // A finger on the frame, in pixels from its upper left corner, as windows give them.
    struct TouchPoint {
        int id;
        Point pixels;
    };
    static constexpr std::size_t kMostTouches = 10;
    // Hand the fingers to the event dispatcher, in world points. A finger that is down already, or one
    // beyond kMostTouches, does not begin; a move, end or cancel of a finger that is not down is dropped.
    void handleTouchesBegin(std::span<const TouchPoint> touches);
    void handleTouchesMove(std::span<const TouchPoint> touches);
    void handleTouchesEnd(std::span<const TouchPoint> touches);
    void handleTouchesCancel(std::span<const TouchPoint> touches);

    // Opens the soft keyboard with a text, which may be null, or closes it.
    void setIMEKeyboardState(bool open, const char* text);

    // Tells the owner of the surface that the game is over.
    void end() { _ended = true; }
    bool hasEnded() const { return _ended; }

private:
    Point touchLocation(const TouchPoint& touch) const;
    void handleTouchesLeaving(EventTouch::EventCode code, std::span<const TouchPoint> touches);

    Size _frameSize;
    Size _designSize;
    // Pixels to a point.
    Point _scale{1, 1};
    bool _ended = false;
    // The fingers that are down, by id.
    std::map<int, RefPtr<Touch>> _touches;
};

} // namespace eng

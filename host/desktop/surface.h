#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace desktop {

// A finger on the frame, in pixels from its upper left corner, as windows give them.
struct TouchInput {
    enum class Phase { Down, Move, Up, Cancel } phase = Phase::Down;
    int id = 0;
    float x = 0;
    float y = 0;
};

// Where the frames are drawn, with a current OpenGL ES 2 context. Main thread.
class Surface {
public:
    struct Event {
        // Typed, Backspace and Return come only while typing is taken.
        enum class Kind {
            None,
            Quit,
            Background,
            Foreground,
            Touch,
            Typed,
            Backspace,
            Return
        } kind = Kind::None;
        // For Touch.
        TouchInput touch;
        // For Typed: UTF-8, as the input method committed it.
        std::string text;
    };

    virtual ~Surface() = default;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // The next event of the user, or None when there is none.
    virtual Event poll() = 0;
    // While on, the user's keys come as typing, through the system's input method. Off at first.
    virtual void takeTyping(bool /*on*/) {}
    // While on, the last frame presented stays readable.
    virtual void keepFrames(bool /*on*/) {}
    // RGBA bytes of the last frame presented, rows from the bottom, packed without padding; a frame
    // that is still being drawn if none has been kept.
    virtual void readPixels(int x, int y, int width, int height, std::uint8_t* rgba);
};

// An off-screen surface that needs no display. Throws std::runtime_error.
std::unique_ptr<Surface> makeHeadlessSurface(int width, int height);
// A window; null when there is no display to open it on.
std::unique_ptr<Surface> makeWindowSurface(int width, int height, const char* title);

} // namespace desktop

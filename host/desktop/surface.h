#pragma once

#include <memory>

namespace desktop {

// Where the frames are drawn, with a current OpenGL ES 2 context. Main thread.
class Surface {
public:
    enum class Event { None, Quit, Background, Foreground };

    virtual ~Surface() = default;
    // Shows the frame just drawn.
    virtual void present() = 0;
    // The next event of the user, or None when there is none.
    virtual Event poll() = 0;
};

// An off-screen surface that needs no display. Throws std::runtime_error.
std::unique_ptr<Surface> makeHeadlessSurface(int width, int height);
// A window; null when there is no display to open it on.
std::unique_ptr<Surface> makeWindowSurface(int width, int height, const char* title);

} // namespace desktop

#include "desktop/surface.h"

#include <SDL.h>

#include <cstdio>

namespace desktop {
namespace {

class WindowSurface final : public Surface {
public:
    WindowSurface(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
    ~WindowSurface() override {
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void present() override { SDL_GL_SwapWindow(_window); }

    Event poll() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                return Event::Quit;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                return Event::Background;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_RESTORED) {
                return Event::Foreground;
            }
        }
        return Event::None;
    }

private:
    SDL_Window* const _window;
    const SDL_GLContext _context;
};

} // namespace

std::unique_ptr<Surface> makeWindowSurface(int width, int height, const char* title) {
    // Only EGL gives an X11 window an OpenGL ES context.
    SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "quazel: no window (%s); drawing off-screen\n", SDL_GetError());
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return std::make_unique<WindowSurface>(window, context);
}

} // namespace desktop

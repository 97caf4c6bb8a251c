/*
 * Shows OpenGL ES 2 frames in an SDL window and turns SDL's events into surface events.
 * makeWindowSurface() sets up video, then the window, then the context, and hands the last two to
 * the surface, which releases them at its end. poll() passes queued events through translate(),
 * which tries typing first and then follows the left button through finger(). While frames are
 * kept, present() copies the back buffer before the swap, and readPixels() reads that copy through
 * a framebuffer of its own.
 */
#include "desktop/sdl_typing.h"
#include "desktop/surface.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace desktop {
namespace {

// The left mouse button is finger 0. Leaving the window while it is held cancels the touch at the
// edge; the button's release then does nothing.
class WindowSurface final : public Surface {
public:
    // Takes ownership of both handles; the destructor releases them and the video subsystem.
    WindowSurface(SDL_Window* window, SDL_GLContext context) : _window(window), _context(context) {}
    ~WindowSurface() override {
        // Texture and framebuffer are created together, so one test covers both. They must go
        // while their context still exists, and the context before its window.
        if (_texture != 0) {
            glDeleteFramebuffers(1, &_framebuffer);
            glDeleteTextures(1, &_texture);
        }
        SDL_GL_DeleteContext(_context);
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void present() override {
        // The copy has to come before the swap, while the back buffer still holds the finished
        // frame.
        if (_keeping) {
            keepFrame();
        }
        SDL_GL_SwapWindow(_window);
    }

    Event poll() override {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // An event without a translation is skipped rather than returned: None would tell the
            // caller that the queue is empty while later events still wait in it.
            if (const Event translated = translate(event); translated.kind != Event::Kind::None) {
                return translated;
            }
        }
        return {};
    }

    void takeTyping(bool on) override { setTyping(on); }

    void keepFrames(bool on) override { _keeping = on; }

    // After a swap the back buffer is undefined, so the kept copy is read.
    void readPixels(int x, int y, int width, int height, std::uint8_t* rgba) override {
        GLint previous = 0;
        // Without a kept copy the read goes to whatever framebuffer is bound. With one, the
        // caller's binding is saved here and put back after the read, so that drawing continues
        // where it was.
        if (_kept) {
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        }
        Surface::readPixels(x, y, width, height, rgba);
        if (_kept) {
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        }
    }

private:
    Event translate(const SDL_Event& event) {
        if (Event typed = typingOf(event); typed.kind != Event::Kind::None) {
            return typed;
        }
        switch (event.type) {
        case SDL_QUIT:
            return {Event::Kind::Quit, {}, {}};
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                return {Event::Kind::Background, {}, {}};
            }
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                return {Event::Kind::Foreground, {}, {}};
            }
            if (event.window.event == SDL_WINDOWEVENT_LEAVE ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // These window events carry no pointer position, so the touch is cancelled where
                // it was last seen.
                return finger(TouchInput::Phase::Cancel, _lastX, _lastY);
            }
            return {};
        case SDL_MOUSEBUTTONDOWN:
            // A second press while the button counts as held is dropped, so a Down is followed by
            // an Up or Cancel before the next Down.
            if (event.button.button != SDL_BUTTON_LEFT || _pressed) {
                return {};
            }
            _pressed = true;
            return finger(TouchInput::Phase::Down, event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            // A held button can report positions outside the window. The first one ends the touch,
            // and coming back inside gives nothing until a new press, as finger() ignores motion
            // once the touch is over.
            if (!isInside(event.motion.x, event.motion.y)) {
                return finger(TouchInput::Phase::Cancel, event.motion.x, event.motion.y);
            }
            return finger(TouchInput::Phase::Move, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONUP:
            // Releasing another button must not end the touch of the left one.
            if (event.button.button != SDL_BUTTON_LEFT) {
                return {};
            }
            return finger(TouchInput::Phase::Up, event.button.x, event.button.y);
        default:
            return {};
        }
    }

    bool isInside(int x, int y) const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(_window, &width, &height);
        return x >= 0 && x < width && y >= 0 && y < height;
    }

    // The touch of the held button, clamped to the window; none while the button is not held.
    Event finger(TouchInput::Phase phase, int x, int y) {
        // This test lets translate() pass on motion, release and leave events without checking for
        // a touch itself.
        if (!_pressed) {
            return {};
        }
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(_window, &width, &height);
        // In a window 800 wide, an x of 805 becomes 799 and one of -3 becomes 0. The inner max
        // keeps the upper bound from falling below the lower one when the size is 0, which
        // std::clamp does not allow.
        _lastX = std::clamp(x, 0, std::max(width - 1, 0));
        _lastY = std::clamp(y, 0, std::max(height - 1, 0));
        if (phase == TouchInput::Phase::Up || phase == TouchInput::Phase::Cancel) {
            _pressed = false;
        }
        return {Event::Kind::Touch, {phase, 0, static_cast<float>(_lastX), static_cast<float>(_lastY)}, {}};
    }

    // Copies the back buffer into a texture of a framebuffer of its own.
    void keepFrame() {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(_window, &width, &height);
        GLint texture = 0;
        // The frame's own texture binding is saved because the copy needs that binding point; line
        // by line drawing code may rely on finding it unchanged.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        if (_texture == 0) {
            glGenTextures(1, &_texture);
            glGenFramebuffers(1, &_framebuffer);
            glBindTexture(GL_TEXTURE_2D, _texture);
            // OpenGL ES 2 can sample a texture whose sides are not powers of two only with edge
            // clamping and a filter that needs no mipmaps.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        // A copy may not have channels that the window lacks.
        GLint alphaBits = 0;
        glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
        glBindTexture(GL_TEXTURE_2D, _texture);
        // Copies from the framebuffer bound at this moment, so the frame must still be bound when
        // present() is called. The storage is defined anew for each copy, which lets it follow a
        // change of the window's size.
        glCopyTexImage2D(GL_TEXTURE_2D, 0, alphaBits > 0 ? GL_RGBA : GL_RGB, 0, 0, width, height, 0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        // Attaching once is enough, since later copies refill the same texture object. It waits
        // for the first copy because the texture has no image before that.
        if (!_kept) {
            GLint previous = 0;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
            glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
            _kept = true;
        }
    }

    SDL_Window* const _window;
    const SDL_GLContext _context;
    bool _pressed = false;
    int _lastX = 0;
    int _lastY = 0;
    bool _keeping = false;
    bool _kept = false;
    GLuint _texture = 0;
    GLuint _framebuffer = 0;
};

} // namespace

std::unique_ptr<Surface> makeWindowSurface(int width, int height, const char* title) {
    // Only EGL gives an X11 window an OpenGL ES context.
    SDL_SetHint("SDL_VIDEO_X11_FORCE_EGL", "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // A missing window also leaves the context null, so the one test below catches either failure.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // The error text is read before the cleanup, whose own SDL calls could replace it.
        std::fprintf(stderr, "quazel: no window (%s); drawing off-screen\n", SDL_GetError());
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // An interval of 1 makes the swap wait for the display's vertical retrace.
    SDL_GL_SetSwapInterval(1);
    // SDL starts with its text input on; keys are typing only while the game's keyboard is shown.
    setTyping(false);
    return std::make_unique<WindowSurface>(window, context);
}

} // namespace desktop

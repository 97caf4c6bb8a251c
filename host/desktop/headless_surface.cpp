/*
 * Provides a surface that draws off screen through EGL, with no window system, and the pixel
 * reading of Surface. The constructor goes from display to configuration to pbuffer and context,
 * and throws at the first step that fails. It makes the context current on its own thread, so GL
 * calls belong on that thread.
 */
#include "desktop/surface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace desktop {
namespace {

class HeadlessSurface final : public Surface {
public:
    HeadlessSurface(int width, int height) {
        // An extension's function has to be asked for at run time; EGL libraries need not export
        // it.
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) {
            fail("no platform displays");
        }
        _display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // The order matters: a display must be initialized before it is used, and the bound API
        // decides which kind of context eglCreateContext makes.
        if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, nullptr, nullptr) ||
            !eglBindAPI(EGL_OPENGL_ES_API)) {
            fail("no surfaceless display");
        }
        // Pairs of name and value, ended by EGL_NONE. The sizes are minimums; eight bits per
        // channel fit the bytes that readPixels returns.
        const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES2_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_STENCIL_SIZE,
                                     8,
                                     EGL_NONE};
        EGLConfig config = nullptr;
        EGLint found = 0;
        // The call also succeeds when nothing matches, so the number found is checked as well.
        if (!eglChooseConfig(_display, attributes, &config, 1, &found) || found < 1) {
            fail("no configuration for an off-screen surface");
        }
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        _surface = eglCreatePbufferSurface(_display, config, size);
        // Without this attribute EGL would make a context for OpenGL ES 1.
        const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, version);
        if (_surface == EGL_NO_SURFACE || _context == EGL_NO_CONTEXT ||
            !eglMakeCurrent(_display, _surface, _surface, _context)) {
            fail("cannot make an off-screen surface of " + std::to_string(width) + "x" +
                 std::to_string(height));
        }
    }

    ~HeadlessSurface() override {
        // EGL puts off destroying a context or surface that is still current, so both are released
        // first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_display, _context);
        eglDestroySurface(_display, _surface);
        eglTerminate(_display);
    }

    // A pbuffer has one buffer, which keeps the frame after the swap.
    void present() override { eglSwapBuffers(_display, _surface); }
    Event poll() override { return {}; }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("EGL: " + what + " (error 0x" + toHex(eglGetError()) + ")");
    }
    static std::string toHex(EGLint value) {
        char text[16];
        // In hexadecimal because the EGL headers list their codes that way: 12291 prints as 3003,
        // which is EGL_BAD_ALLOC.
        std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
        return text;
    }

    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLSurface _surface = EGL_NO_SURFACE;
    EGLContext _context = EGL_NO_CONTEXT;
};

} // namespace

void Surface::readPixels(int x, int y, int width, int height, std::uint8_t* rgba) {
    // Rows follow each other without padding, the lowest first, so `rgba` must have room for width
    // * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

std::unique_ptr<Surface> makeHeadlessSurface(int width, int height) {
    return std::make_unique<HeadlessSurface>(width, height);
}

} // namespace desktop

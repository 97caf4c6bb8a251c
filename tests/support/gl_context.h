#pragma once

#include "engine/render/gl_program.h"
#include "host/desktop/surface.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>

namespace support {

// The side of the off-screen surface that the tests draw on.
inline constexpr int kGLSurfaceSide = 64;

// Makes a GL ES 2 context current on an off-screen surface of kGLSurfaceSide pixels, with no display.
// The first call makes it, for the whole process: the GL driver keeps state until the process ends.
inline void useGLContext() {
    static desktop::Surface* const surface =
        desktop::makeHeadlessSurface(kGLSurfaceSide, kGLSurfaceSide).release();
    static_cast<void>(surface);
}

// Whether a GL context is current, as once useGLContext() has run.
inline bool hasGLContext() {
    return glGetString(GL_VERSION) != nullptr;
}

// R, g, b and a of a pixel of the bound frame buffer, from its lower left corner.
inline std::array<int, 4> readPixel(int x, int y) {
    std::uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A test fixture on Base whose suite draws with the engine's default programs, which it purges after.
template <class Base>
class WithGLPrograms : public Base {
public:
    static void SetUpTestSuite() {
        useGLContext();
        eng::GLProgramCache::getInstance()->loadDefaultGLPrograms();
    }
    static void TearDownTestSuite() { eng::GLProgramCache::getInstance()->purge(); }
};

} // namespace support

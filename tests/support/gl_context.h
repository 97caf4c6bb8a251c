#pragma once

#include "host/desktop/surface.h"

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <memory>

namespace support {

// A current GL ES 2 context on an off-screen surface of that many pixels, with no display.
inline std::unique_ptr<desktop::Surface> makeGLContext(int width, int height) {
    return desktop::makeHeadlessSurface(width, height);
}

// R, g, b and a of a pixel of the bound frame buffer, from its lower left corner.
inline std::array<int, 4> readPixel(int x, int y) {
    std::uint8_t rgba[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

} // namespace support

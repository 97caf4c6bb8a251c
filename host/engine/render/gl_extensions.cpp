/*
 * Answers whether the current context lists an extension by searching GL's space-separated
 * extension string, and bases the two texture format checks on that search.
 */
#include "engine/render/gl_extensions.h"

#include <GLES2/gl2.h>

#include <string>

namespace eng {

bool hasGLExtension(const char* name) {
    // GL returns null on an error, which counts here as the extension being absent.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions) {
        return false;
    }
    // Whole names only: one may begin another.
    const std::string list = std::string(" ") + extensions + " ";
    return list.find(std::string(" ") + name + " ") != std::string::npos;
}

bool supportsETC1() {
    return hasGLExtension("GL_OES_compressed_ETC1_RGB8_texture");
}

bool supportsPVRTC() {
    return hasGLExtension("GL_IMG_texture_compression_pvrtc");
}

} // namespace eng

namespace eng {

GpuCapabilities gatherGpuCapabilities() {
    return {.gathered = true, .supportsPVRTC = supportsPVRTC(), .supportsETC1 = supportsETC1()};
}

} // namespace eng

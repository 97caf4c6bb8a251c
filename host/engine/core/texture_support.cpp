#include "engine/core/texture_support.h"

#include <atomic>

namespace eng {
namespace {

constinit std::atomic<bool> gathered = false;
constinit std::atomic<bool> supportsPVRTC = false;
constinit std::atomic<bool> supportsETC1 = false;
constinit std::atomic<bool> pvrPremultiplied = false;
constinit std::atomic<int> alphaPixelFormat = 0;

} // namespace

void setGpuCapabilities(GpuCapabilities capabilities) {
    // A reader that sees the gathered mark also sees the formats.
    supportsPVRTC = capabilities.supportsPVRTC;
    supportsETC1 = capabilities.supportsETC1;
    gathered = capabilities.gathered;
}

GpuCapabilities getGpuCapabilities() {
    const bool known = gathered;
    return {known, known && supportsPVRTC, known && supportsETC1};
}

void setPVRImagesHavePremultipliedAlpha(bool premultiplied) {
    pvrPremultiplied = premultiplied;
}

bool getPVRImagesHavePremultipliedAlpha() {
    return pvrPremultiplied;
}

void setDefaultAlphaPixelFormat(int format) {
    alphaPixelFormat = format;
}

int getDefaultAlphaPixelFormat() {
    return alphaPixelFormat;
}

} // namespace eng

#pragma once

namespace eng {

// The compressed texture formats that the GPU takes. Nothing is known, and so nothing is supported,
// until the GPU information has been gathered from GL's extensions.
struct GpuCapabilities {
    bool gathered = false;
    bool supportsPVRTC = false;
    bool supportsETC1 = false;
};

// The renderer sets them once it has a context; they outlast a restart, as the context does. Any thread.
void setGpuCapabilities(GpuCapabilities capabilities);
GpuCapabilities getGpuCapabilities();

// Whether the textures made from PVR images take their colours as premultiplied by alpha. False at
// first. Any thread.
void setPVRImagesHavePremultipliedAlpha(bool premultiplied);
bool getPVRImagesHavePremultipliedAlpha();

// The pixel format, in the numbering of the texture class, of new textures whose images have alpha. 0,
// the first value, keeps the format of the image. Any thread.
void setDefaultAlphaPixelFormat(int format);
int getDefaultAlphaPixelFormat();

} // namespace eng

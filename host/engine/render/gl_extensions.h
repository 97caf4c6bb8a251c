#pragma once

#include "engine/core/export.h"
#include "engine/core/texture_support.h"

namespace eng {

// What the current GL context offers beyond GL ES 2. Main (GL) thread, with a context current.
ENG_EXPORT bool hasGLExtension(const char* name);
ENG_EXPORT bool supportsETC1();
ENG_EXPORT bool supportsPVRTC();
// Both, as gathered.
ENG_EXPORT GpuCapabilities gatherGpuCapabilities();

} // namespace eng

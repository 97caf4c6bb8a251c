#pragma once

#include "engine/core/export.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes RGBA pixels, given from the bottom row up as GL reads them, as a PNG with the top row first.
// The file is replaced only when the whole image was written.
ENG_EXPORT bool writePng(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgba);

} // namespace eng

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// Writes RGBA pixels, given from the bottom row up as GL reads them, as a PNG with the top row first.
// The file is replaced only when the whole image was written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace desktop

#pragma once

#include "engine/images/image.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The codecs behind Image, for plain pixel files. Any thread.
namespace eng::decoders {

struct Pixels {
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::None;
    // Straight, not premultiplied, alpha.
    std::vector<unsigned char> bytes;
};

// Whether an image that states these sides may be decoded from that many bytes: no side is 0 or above
// Image::kMaxSide, and the pixels are no more than a megapixel and 1032 for each byte, the most that
// deflate expands to. Checked before any pixel is allocated.
bool plausibleSize(std::uint64_t width, std::uint64_t height, std::size_t dataSize);

std::optional<Pixels> decodePng(std::string_view data);
// RGB888, or RGB565 if `to565`.
std::optional<Pixels> decodeJpeg(std::string_view data, bool to565);
std::optional<Pixels> decodeWebp(std::string_view data);
// TGA files have no signature: this is tried last, on whatever else did not match.
std::optional<Pixels> decodeTga(std::string_view data);

} // namespace eng::decoders

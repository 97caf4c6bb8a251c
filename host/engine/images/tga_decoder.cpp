/*
 * Decodes TGA bytes with a private copy of stb_image, from a header check through the full decode
 * to a copy in the engine's own pixel type. Alpha is left straight, for Image::setPixels() to
 * multiply in.
 */
#include "engine/images/decoders.h"

#include <cstdlib>
#include <memory>

// The reader is compiled here for TGA alone, and stays private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// The same limit as Image::kMaxSide.
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace eng::decoders {

std::optional<Pixels> decodeTga(std::string_view data) {
    // stb_image takes the length as an int, so a longer buffer cannot be passed.
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX)) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
    const int size = static_cast<int>(data.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads only the header, so an implausible size is refused before memory is taken for the
    // pixels.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels) ||
        !plausibleSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), data.size())) {
        return std::nullopt;
    }
    // The 0 keeps the file's own channel count. The deleter frees stb_image's buffer on every way
    // out.
    const std::unique_ptr<stbi_uc, void (*)(void*)> loaded(
        stbi_load_from_memory(bytes, size, &width, &height, &channels, 0), &stbi_image_free);
    if (!loaded || channels < 1 || channels > 4) {
        return std::nullopt;
    }
    // Indexed by channels minus 1, which the check above keeps within 0 to 3: three channels give
    // RGB888.
    constexpr PixelFormat kFormats[] = {PixelFormat::I8, PixelFormat::AI88, PixelFormat::RGB888,
                                        PixelFormat::RGBA8888};
    Pixels pixels{.width = width, .height = height, .format = kFormats[channels - 1], .bytes = {}};
    const std::size_t length = std::size_t(width) * std::size_t(height) * std::size_t(channels);
    pixels.bytes.assign(loaded.get(), loaded.get() + length);
    return pixels;
}

} // namespace eng::decoders

/*
 * Decodes PNG, JPEG and WebP data from memory into tightly packed rows of pixels. Each decoder
 * reads the header first, has the stated sides judged by plausibleSize, and only then allocates
 * the bytes and decodes into them. The JPEG path goes through a helper of its own, because its
 * errors leave by a long jump instead of a return value. A refusal or a decoding error gives an
 * empty result.
 */
#include "engine/images/decoders.h"

#include <jpeglib.h>
#include <png.h>
#include <webp/decode.h>

#include <csetjmp>
#include <cstring>

namespace eng::decoders {
namespace {

constexpr std::uint64_t kFreePixels = std::uint64_t{1} << 20;
constexpr std::uint64_t kPixelsPerByte = 1032;

struct JpegErrors {
    // Must stay the first member: libjpeg hands back only a pointer to the manager, which failJpeg
    // casts to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf failed;
};

// libjpeg requires that its error handler does not return, and its default one ends the process.
[[noreturn]] void failJpeg(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

// Warnings go unheard, so a file that libjpeg only warns about is still decoded.
void ignoreJpegMessage(j_common_ptr /*info*/, int /*level*/) {}

// Fills `pixels` with RGB888 rows. No object with a destructor may live in this frame, which a decoding
// error leaves by a long jump.
bool readJpeg(std::string_view data, Pixels& pixels) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = &failJpeg;
    errors.manager.emit_message = &ignoreJpegMessage;
    // Must come before the first libjpeg call that can fail. It gives 0 now and 1 after a jump
    // from failJpeg; as info starts zeroed, it can be destroyed even if its creation failed.
    if (setjmp(errors.failed) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&info, TRUE);
    if (!plausibleSize(info.image_width, info.image_height, data.size())) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header is read, since jpeg_read_header puts its own default here.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    pixels.width = static_cast<int>(info.output_width);
    pixels.height = static_cast<int>(info.output_height);
    const std::size_t stride = std::size_t{info.output_width} * 3;
    // The vector belongs to the caller, so a long jump out of the rows below does not leak it.
    pixels.bytes.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        // jpeg_read_scanlines advances output_scanline, which moves this pointer on by one row
        // each time.
        JSAMPROW row = pixels.bytes.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

std::vector<unsigned char> toRgb565(const std::vector<unsigned char>& rgb) {
    std::vector<unsigned char> packed(rgb.size() / 3 * 2);
    for (std::size_t pixel = 0; pixel < rgb.size() / 3; ++pixel) {
        const unsigned char* source = &rgb[pixel * 3];
        // Keeps the top 5, 6 and 5 bits: red 255, green 128, blue 0 give 31, 32 and 0, packed as
        // 0xFC00.
        const auto value =
            static_cast<std::uint16_t>(((source[0] >> 3) << 11) | ((source[1] >> 2) << 5) | (source[2] >> 3));
        std::memcpy(&packed[pixel * 2], &value, 2);
    }
    return packed;
}

} // namespace

bool plausibleSize(std::uint64_t width, std::uint64_t height, std::size_t dataSize) {
    // The sides are tested before they are multiplied. A file of 100 bytes may state up to 1151776
    // pixels, so 1024 by 1024 passes, while 2048 by 2048 needs at least 3049 bytes.
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= kFreePixels + kPixelsPerByte * dataSize;
}

std::optional<Pixels> decodePng(std::string_view data) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        return std::nullopt;
    }
    if (!plausibleSize(image.width, image.height, data.size())) {
        // After a successful begin, libpng holds memory that only a finished read or this call
        // releases.
        png_image_free(&image);
        return std::nullopt;
    }
    // Both flags describe the file and must be read before the format is overwritten with the one
    // wanted. libpng converts to that, so palette and 16-bit images arrive with 8-bit channels
    // too.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    Pixels pixels{
        .width = static_cast<int>(image.width), .height = static_cast<int>(image.height), .bytes = {}};
    if (colour) {
        image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        pixels.format = alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    } else {
        image.format = alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY;
        pixels.format = alpha ? PixelFormat::AI88 : PixelFormat::I8;
    }
    // The size follows from the format just set: 10 by 4 pixels take 160 bytes as RGBA and 40 as
    // grey.
    pixels.bytes.resize(PNG_IMAGE_SIZE(image));
    // It frees the image's memory whatever the result.
    if (!png_image_finish_read(&image, nullptr, pixels.bytes.data(), 0, nullptr)) {
        return std::nullopt;
    }
    return pixels;
}

std::optional<Pixels> decodeJpeg(std::string_view data, bool to565) {
    Pixels pixels{.format = PixelFormat::RGB888, .bytes = {}};
    if (!readJpeg(data, pixels)) {
        return std::nullopt;
    }
    if (to565) {
        // The image is decoded in full as RGB888 first, so both buffers exist until this
        // assignment.
        pixels.bytes = toRgb565(pixels.bytes);
        pixels.format = PixelFormat::RGB565;
    }
    return pixels;
}

std::optional<Pixels> decodeWebp(std::string_view data) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    WebPBitstreamFeatures features{};
    // Reads only the header, so the sides are known before anything is allocated.
    if (WebPGetFeatures(bytes, data.size(), &features) != VP8_STATUS_OK ||
        !plausibleSize(static_cast<std::uint64_t>(features.width),
                       static_cast<std::uint64_t>(features.height), data.size())) {
        return std::nullopt;
    }
    const bool alpha = features.has_alpha != 0;
    Pixels pixels{.width = features.width,
                  .height = features.height,
                  .format = alpha ? PixelFormat::RGBA8888 : PixelFormat::RGB888,
                  .bytes = {}};
    const int stride = features.width * (alpha ? 4 : 3);
    pixels.bytes.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(features.height));
    // Writes into the vector and returns its address, or null on failure, so there is no buffer of
    // libwebp's to free.
    const std::uint8_t* decoded =
        alpha ? WebPDecodeRGBAInto(bytes, data.size(), pixels.bytes.data(), pixels.bytes.size(), stride)
              : WebPDecodeRGBInto(bytes, data.size(), pixels.bytes.data(), pixels.bytes.size(), stride);
    return decoded ? std::optional(std::move(pixels)) : std::nullopt;
}

} // namespace eng::decoders

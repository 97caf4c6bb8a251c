/*
 * Builds image files and compressed containers in memory, so that tests need no files of their
 * own. PNG, JPEG and WebP come from the encoders of their libraries, while TGA, PVR and PTX are
 * put together byte by byte with the two integer helpers. The container functions build on each
 * other: love and gzip wrap what `deflated` gives. The sizes passed in are not checked against the
 * pixels, and some functions take a stated size on purpose, so that a test can make a file that
 * claims too much.
 */
#pragma once

#include <jpeglib.h>
#include <png.h>
#include <webp/encode.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Small image files, made by the codecs' encoders or byte by byte.
namespace fixtures {

// Lowest byte first: 0x12345678 becomes 78 56 34 12. The cast keeps the low eight bits of the
// shifted value.
inline std::string littleEndian32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int index = 0; index < 4; ++index) {
        bytes[index] = static_cast<char>(value >> (8 * index));
    }
    return bytes;
}

// Highest byte first: 0x12345678 becomes 12 34 56 78.
inline std::string bigEndian32(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int index = 0; index < 4; ++index) {
        bytes[3 - index] = static_cast<char>(value >> (8 * index));
    }
    return bytes;
}

// Rows of `channels` bytes a pixel: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA.
inline std::string png(int width, int height, int channels, std::string_view pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    constexpr png_uint_32 kFormats[] = {PNG_FORMAT_GRAY, PNG_FORMAT_GA, PNG_FORMAT_RGB, PNG_FORMAT_RGBA};
    // `channels` must be 1 to 4, as it picks the entry of the table without a check.
    image.format = kFormats[channels - 1];
    png_alloc_size_t size = 0;
    // With no memory given, this call only works out the size; the second one writes the file. A
    // row stride of 0 means rows without padding.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::string file(size, '\0');
    png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
    file.resize(size);
    return file;
}

// RGB rows, at the best quality.
inline std::string jpeg(int width, int height, std::string_view rgb) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, since creating it can
    // already report an error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer and replaces it as the file grows, so the pointer and the
    // size are final only after jpeg_finish_compress. The caller then frees it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library moves next_scanline on with each row written; at width 16, row 2 starts at
        // byte 2 × 16 × 3 = 96. It takes a pointer to non-const data, hence the cast.
        auto* row = const_cast<JSAMPLE*>(reinterpret_cast<const JSAMPLE*>(rgb.data())) +
                    std::size_t{info.next_scanline} * static_cast<std::size_t>(width) * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string file(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return file;
}

// RGBA rows, lossless.
inline std::string webp(int width, int height, std::string_view rgba) {
    std::uint8_t* output = nullptr;
    // The stride is in bytes, 4 for a pixel. The encoder allocates the output, which WebPFree has
    // to release.
    const std::size_t size = WebPEncodeLosslessRGBA(reinterpret_cast<const std::uint8_t*>(rgba.data()), width,
                                                    height, width * 4, &output);
    std::string file(reinterpret_cast<char*>(output), size);
    WebPFree(output);
    return file;
}

// Uncompressed, 32 bits a pixel, rows from the top; `rgba` in RGBA order.
inline std::string tga(int width, int height, std::string_view rgba) {
    std::string file(18, '\0');
    file[2] = 2;
    file[12] = static_cast<char>(width & 0xff);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xff);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 32;
    // The low four bits state 8 bits of alpha, and 0x20 puts the first row at the top.
    file[17] = 0x28;
    for (std::size_t pixel = 0; pixel + 4 <= rgba.size(); pixel += 4) {
        // TGA stores blue, green, red, alpha, so red and blue change places.
        file += {rgba[pixel + 2], rgba[pixel + 1], rgba[pixel], rgba[pixel + 3]};
    }
    return file;
}

// A version 2 file of PVRTC 4-bit data, one level, with the data length it states.
inline std::string pvr(std::uint32_t width, std::uint32_t height, std::uint32_t statedLength) {
    // The header is 13 words, 52 bytes, with the height before the width. The tag "PVR!" is at
    // byte 44.
    std::string file = littleEndian32(52) + littleEndian32(height) + littleEndian32(width) +
                       littleEndian32(0) + littleEndian32(0x19) + littleEndian32(statedLength) +
                       littleEndian32(4) + littleEndian32(0) + littleEndian32(0) + littleEndian32(0) +
                       littleEndian32(1) + "PVR!" + littleEndian32(1);
    // Blocks of 4 × 4 pixels take 8 bytes, with at least two blocks each way: 128 × 64 gives 32 ×
    // 16 × 8 = 4096 bytes, and 8 × 8 gives 32.
    const std::uint32_t levelLength = std::max(width / 4, 2U) * std::max(height / 4, 2U) * 8;
    // The file holds the smaller of the two lengths: a 64 × 64 level needs 2048 bytes, but with 32
    // stated only 32 follow.
    return file + std::string(std::min(levelLength, statedLength), '\x55');
}

// A version 2 file of uncompressed RGBA8888 data, one level, every pixel `rgba`.
inline std::string pvrPixels(std::uint32_t width, std::uint32_t height, std::string_view rgba) {
    // The four masks name red, green, blue and alpha from the lowest byte up, which in
    // little-endian words is the order of the bytes in `rgba`.
    std::string file = littleEndian32(52) + littleEndian32(height) + littleEndian32(width) +
                       littleEndian32(0) + littleEndian32(0x12) + littleEndian32(width * height * 4) +
                       littleEndian32(32) + littleEndian32(0xff) + littleEndian32(0xff00) +
                       littleEndian32(0xff0000) + littleEndian32(0xff000000) + "PVR!" + littleEndian32(1);
    for (std::uint32_t pixel = 0; pixel < width * height; ++pixel) {
        file += rgba;
    }
    return file;
}

// The three words put the PVR data at byte 12; tests that alter the PVR header add this to their
// offsets.
inline std::string ptx(std::uint32_t offset, std::uint32_t width, std::uint32_t height,
                       const std::string& pvr) {
    return littleEndian32(offset) + littleEndian32(width) + littleEndian32(height) + pvr;
}

// A zlib stream, or a gzip member with MAX_WBITS + 16.
inline std::string deflated(std::string_view bytes, int windowBits = MAX_WBITS) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives room for the worst case, so a single call with Z_FINISH completes the
    // stream.
    std::string out(deflateBound(&stream, bytes.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string gzip(std::string_view bytes) {
    return deflated(bytes, MAX_WBITS + 16);
}

// A "love" container of the bytes, stating `size`, or their real size.
inline std::string love(std::string_view bytes, char variant = '?', std::int64_t size = -1) {
    // A negative size stands for the real one. The parameter has 64 bits so that 0xffffffff can be
    // stated without turning negative.
    const auto stated = static_cast<std::uint32_t>(size < 0 ? static_cast<std::int64_t>(bytes.size()) : size);
    return std::string("love") + variant + "xyz" + bigEndian32(stated) + deflated(bytes) +
           (variant == 'c' ? "TRAIL" : "");
}

} // namespace fixtures

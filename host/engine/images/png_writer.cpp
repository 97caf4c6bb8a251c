/*
 * Encodes RGBA pixels with libpng and streams them into an atomically replaced file. writePng()
 * checks the size and opens the sink, encode() drives libpng, and writePiece() passes each piece
 * on. A failed write travels back as a libpng error that jumps into encode(), which then returns
 * false.
 */
#include "engine/images/png_writer.h"

#include "engine/files/file_io.h"

#include <png.h>

#include <csetjmp>

namespace eng {
namespace {

void writePiece(png_structp png, png_bytep data, png_size_t length) {
    const auto& write = *static_cast<const PieceSink*>(png_get_io_ptr(png));
    if (!write({reinterpret_cast<const char*>(data), length})) {
        // Does not return: it jumps to the setjmp() in encode().
        png_error(png, "cannot write");
    }
}

// Needed because libpng, given no flush function, would use its own, which treats the sink pointer
// as a FILE.
void flushNothing(png_structp) {}

// Apart from its caller: libpng leaves by longjmp, past no destructor.
bool encode(const PieceSink& write, int width, int height, const std::uint8_t* rgba) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must precede the calls below, whose errors land here. `png` and `info` are not changed after
    // it, so their values still hold after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, const_cast<PieceSink*>(&write), writePiece, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto stride = static_cast<std::size_t>(width) * 4;
    // Turns the picture over: for 2 × 3 pixels the rows start at bytes 16, 8 and 0.
    for (int row = height - 1; row >= 0; --row) {
        png_write_row(png, rgba + static_cast<std::size_t>(row) * stride);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    return writeAtomically(path,
                           [&](const PieceSink& write) { return encode(write, width, height, rgba.data()); });
}

} // namespace eng

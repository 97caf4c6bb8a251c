#pragma once

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The engine's numbering of texture pixel formats.
enum class PixelFormat : int {
    None = 0,
    BGRA8888 = 1,
    RGBA8888 = 2,
    RGB888 = 3,
    RGB565 = 4,
    A8 = 5,
    I8 = 6,
    AI88 = 7,
    RGBA4444 = 8,
    RGB5A1 = 9,
    PVRTC4 = 10,
    PVRTC4A = 11,
    PVRTC2 = 12,
    PVRTC2A = 13,
    ETC1 = 14,
};

// 0 for None.
ENG_EXPORT unsigned bitsPerPixel(PixelFormat format);
// Bytes of one level of that size. ETC1 blocks are 4 × 4 pixels, PVRTC blocks 4 or 8 pixels wide and 4
// high, 8 bytes each, and a PVRTC level has at least 2 × 2 blocks.
ENG_EXPORT std::uint64_t levelLength(PixelFormat format, std::uint64_t width, std::uint64_t height);

// The file type of an image, as detected from its bytes.
enum class ImageFormat : int {
    Jpg = 0,
    Png = 1,
    Tiff = 2,
    Webp = 3,
    Pvr = 4,
    Etc = 5,
    Ptx = 10,
    Rgd = 11,
    Fjpg = 12,
    Unknown = 13,
};

// Pixels decoded from an image file, or the compressed data of an ETC1 or PVR file with its size;
// docs/image-containers.md has the containers. Pixels are packed rows from the top, without padding;
// 16-bit pixels are in the machine's byte order. Colour with alpha is premultiplied, except in PVR data,
// which is as setPVRImagesHavePremultipliedAlpha() says. Decoding runs on any thread.
class ENG_EXPORT Image : public Ref {
public:
    // A side longer than this is refused, and so are more pixels than the data can describe.
    static constexpr unsigned int kMaxSide = 16384;

    static constexpr int kPtxNoData = -20002;
    static constexpr int kPtxBadData = -20001;
    static constexpr int kRgdNoData = -2;
    static constexpr int kRgdBadData = -30001;

    // One level of compressed data, in getData().
    struct Mipmap {
        std::size_t offset = 0;
        std::size_t length = 0;
    };

    // Reads the file through the file utilities. False if it is missing or cannot be decoded.
    bool initWithImageFile(const std::string& path);
    // Unwraps one compression layer, detects the format and decodes. False if that fails; the image is
    // then empty. A failed PTX or RGD decode is logged with its code.
    bool initWithImageData(std::string_view data);
    // The PTX container: 0, or one of the codes above.
    int initWithPtxData(std::string_view data);
    // RGBA8888 pixels, premultiplied already, rows from the top. False, and the image empty, when the
    // sides are not positive, exceed kMaxSide, or do not match the bytes.
    bool initWithRawData(std::vector<unsigned char> pixels, int width, int height);

    static bool isPng(std::string_view data);
    static bool isJpg(std::string_view data);
    static bool isFJpg(std::string_view data);
    static bool isWebp(std::string_view data);
    // Version 2 or 3; only version 2 decodes.
    static bool isPvr(std::string_view data);
    static bool isEtc(std::string_view data);
    static bool isPtx(std::string_view data);
    static bool isRgd(std::string_view data);
    // The first format that the bytes pass, in the loader's order; Unknown for none.
    static ImageFormat detectFormat(std::string_view data);

    // What a plain JPEG decodes to: RGB888, the default, or RGB565. A tagged JPEG is always RGB565.
    static void setDefaultJpegPixelFormat(PixelFormat format);
    static PixelFormat getDefaultJpegPixelFormat();

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    PixelFormat getPixelFormat() const { return _pixelFormat; }
    int getBitsPerPixel() const { return static_cast<int>(bitsPerPixel(_pixelFormat)); }
    bool hasAlpha() const;
    bool hasPremultipliedAlpha() const;
    bool isCompressed() const;
    // An ImageFormat code. A plain PKM file reports Rgd, as an RGD container of layout 0 does.
    int getFileType() const { return _fileType; }
    // The alpha layout of an RGD container: 0 colour only, 1 side by side, 2 one above the other.
    int getAppendType() const { return _appendType; }
    const Size& getPTXRealSize() const { return _ptxRealSize; }
    float getPTXOffset() const { return _ptxOffset; }
    // The full path of the file, or empty for an image from memory.
    const std::string& getFilePath() const { return _filePath; }

    // Pixels, or all levels of compressed data.
    const std::vector<unsigned char>& getData() const { return _data; }
    // For writing pixels in place; the size is the image's.
    std::span<unsigned char> getMutableData() { return _data; }
    // The levels of compressed data; one level that spans the data for pixels.
    const std::vector<Mipmap>& getMipmaps() const { return _mipmaps; }

    // Turns ETC1 data into RGB888 pixels, for a GPU that cannot draw ETC1. False for other data.
    bool decodeEtc1();
    // A PKM file of ETC1 data: its 16-byte header, then the blocks. Alpha is dropped; nothing for
    // compressed data or an empty image.
    std::optional<std::string> encodePkm() const;
    // Writes encodePkm() to a temporary file that then takes the place of `path`, so that no short file
    // is left. False if nothing was written.
    bool savePkm(const std::string& path) const;

private:
    void clear();
    bool decode(std::string_view data);
    bool initWithPvrData(std::string_view data);
    int initWithRgdData(std::string_view data);
    bool initWithEtcData(std::string_view data);
    void setPixels(int width, int height, PixelFormat format, std::vector<unsigned char> pixels);

    int _width = 0;
    int _height = 0;
    PixelFormat _pixelFormat = PixelFormat::None;
    bool _premultiplied = false;
    int _fileType = static_cast<int>(ImageFormat::Unknown);
    int _appendType = 0;
    Size _ptxRealSize;
    float _ptxOffset = 0;
    std::string _filePath;
    std::vector<unsigned char> _data;
    std::vector<Mipmap> _mipmaps;
};

} // namespace eng

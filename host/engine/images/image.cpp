/*
 * Turns the bytes of an image file into pixels, or into compressed blocks that keep their GPU
 * format. Loading goes from a path to bytes, through at most one decompression layer, to a format
 * picked by signature tests. decode() then either hands over to a container reader that fills the
 * fields itself, or takes pixels from a decoder and stores them with setPixels(). The PVR and ETC1
 * readers write size, format, data and levels only after their checks have passed, and clear()
 * resets the fields that a given path leaves alone. ETC1 data can be turned into pixels, and
 * pixels encoded as a PKM file.
 */
#include "engine/images/image.h"

#include "engine/core/log.h"
#include "engine/core/texture_support.h"
#include "engine/files/file_io.h"
#include "engine/files/file_utils.h"
#include "engine/files/zip_utils.h"
#include "engine/images/decoders.h"

#include <android/ETC1/etc1.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace eng {
namespace {

constexpr std::size_t kPtxHeader = 12;
constexpr std::size_t kPvrHeader = 52;
// A side of 16384 halves down to 1 in 15 levels, so 16 holds a full chain. Sides stop shrinking at
// 1, so without a cap surplus data would go on yielding 1 × 1 levels.
constexpr std::size_t kMaxMipmaps = 16;

// Atomic because one thread may decode while another changes the setting.
constinit std::atomic<PixelFormat> defaultJpegFormat = PixelFormat::RGB888;

// The caller must have checked that four bytes exist at `offset`. Starting from the last byte
// makes the result independent of the machine's byte order: 10 02 00 00 gives 0x210, which is 528.
std::uint32_t littleEndian32(std::string_view data, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = 4; index-- > 0;) {
        // Without the cast, a byte of 0x80 or more could be a negative char and set all the higher
        // bits.
        value = (value << 8) | static_cast<unsigned char>(data[offset + index]);
    }
    return value;
}

// Colour times alpha, rounded, for the channels before the alpha of each pixel.
void premultiply(std::vector<unsigned char>& bytes, std::size_t channels) {
    for (std::size_t pixel = 0; pixel + channels <= bytes.size(); pixel += channels) {
        const unsigned int alpha = bytes[pixel + channels - 1];
        for (std::size_t channel = 0; channel + 1 < channels; ++channel) {
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101,
            // where plain division would give 100.
            bytes[pixel + channel] = static_cast<unsigned char>((bytes[pixel + channel] * alpha + 127) / 255);
        }
    }
}

// `code` is matched with the low byte of the header's flags. `withAlpha` is taken when the
// header's alpha mask is not zero; it differs from `format` only for the PVRTC types.
struct PvrFormat {
    unsigned int code;
    PixelFormat format;
    PixelFormat withAlpha;
    unsigned int bitsPerPixel;
};

// Pixel types of the version 2 header.
constexpr PvrFormat kPvrFormats[] = {
    {0x10, PixelFormat::RGBA4444, PixelFormat::RGBA4444, 16},
    {0x11, PixelFormat::RGB5A1, PixelFormat::RGB5A1, 16},
    {0x12, PixelFormat::RGBA8888, PixelFormat::RGBA8888, 32},
    {0x13, PixelFormat::RGB565, PixelFormat::RGB565, 16},
    {0x15, PixelFormat::RGB888, PixelFormat::RGB888, 24},
    {0x16, PixelFormat::I8, PixelFormat::I8, 8},
    {0x17, PixelFormat::AI88, PixelFormat::AI88, 16},
    {0x18, PixelFormat::PVRTC2, PixelFormat::PVRTC2A, 2},
    {0x19, PixelFormat::PVRTC4, PixelFormat::PVRTC4A, 4},
    {0x1A, PixelFormat::BGRA8888, PixelFormat::BGRA8888, 32},
    {0x1B, PixelFormat::A8, PixelFormat::A8, 8},
};

void logFailure(const char* container, int code) {
    logAppError(std::string("cannot decode the ") + container + " image: " + std::to_string(code));
}

} // namespace

void Image::setDefaultJpegPixelFormat(PixelFormat format) {
    defaultJpegFormat = format == PixelFormat::RGB565 ? PixelFormat::RGB565 : PixelFormat::RGB888;
}

PixelFormat Image::getDefaultJpegPixelFormat() {
    return defaultJpegFormat;
}

bool Image::isPng(std::string_view data) {
    return data.starts_with("\x89PNG\r\n\x1a\n");
}

bool Image::isJpg(std::string_view data) {
    return data.starts_with("\xff\xd8");
}

// The JPEG begins right after the four-byte tag, which decode() cuts off before decoding.
bool Image::isFJpg(std::string_view data) {
    return data.size() > 3 && data.starts_with("FJPG") && isJpg(data.substr(4));
}

// Bytes 4 to 7 hold the RIFF length and are not compared.
bool Image::isWebp(std::string_view data) {
    return data.size() >= 12 && data.starts_with("RIFF") && data.substr(8, 4) == "WEBP";
}

// Version 2 has its mark at byte 44, version 3 at the start. The size test must come first, as
// substr() throws when it starts past the end.
bool Image::isPvr(std::string_view data) {
    return data.size() >= kPvrHeader && (data.substr(44, 4) == "PVR!" || data.starts_with("PVR\x03"));
}

// The library gets a bare pointer and cannot know the length, so a whole header must be there
// before it looks.
bool Image::isEtc(std::string_view data) {
    return data.size() >= ETC_PKM_HEADER_SIZE &&
           etc1_pkm_is_valid(reinterpret_cast<const etc1_byte*>(data.data())) != 0;
}

// Only the PVR behind the 12-byte prefix is tested; initWithPtxData() checks the sizes that the
// prefix holds.
bool Image::isPtx(std::string_view data) {
    return data.size() >= kPtxHeader && isPvr(data.substr(kPtxHeader));
}

bool Image::isRgd(std::string_view data) {
    return !data.empty() && isEtc(data.substr(1));
}

// The first match wins, so data with a PVR header at byte 12 is PTX whatever its first bytes look
// like. TGA has no test here and comes out as Unknown, as does a PVR without the PTX prefix.
ImageFormat Image::detectFormat(std::string_view data) {
    constexpr std::pair<bool (*)(std::string_view), ImageFormat> kTests[] = {
        {&isPtx, ImageFormat::Ptx}, {&isRgd, ImageFormat::Rgd},   {&isPng, ImageFormat::Png},
        {&isJpg, ImageFormat::Jpg}, {&isFJpg, ImageFormat::Fjpg}, {&isWebp, ImageFormat::Webp},
        {&isEtc, ImageFormat::Etc},
    };
    for (const auto& [passes, format] : kTests) {
        if (passes(data)) {
            return format;
        }
    }
    return ImageFormat::Unknown;
}

bool Image::initWithImageFile(const std::string& path) {
    const FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    const auto bytes = full.empty() ? std::nullopt : readFile(full);
    // When the file is not found or not read, initWithImageData() does not run and the image keeps
    // what it held before.
    if (!bytes || !initWithImageData(*bytes)) {
        return false;
    }
    // Set last, because initWithImageData() clears the path.
    _filePath = full;
    return true;
}

bool Image::initWithImageData(std::string_view data) {
    clear();
    std::optional<std::string> inflated;
    // Tells data without a wrapper from a wrapper that failed to inflate, since `inflated` is
    // empty in both cases. The second must fail and not be decoded as it stands.
    bool wrapped = true;
    if (ZipUtils::isQZZipBuffer(data)) {
        inflated = ZipUtils::inflateQZZBuffer(data);
    } else if (ZipUtils::isQZZipCBuffer(data)) {
        inflated = ZipUtils::inflateQZZCBuffer(data);
    } else if (ZipUtils::isPackedTextureData(data)) {
        inflated = ZipUtils::inflatePackedTextureData(data);
    } else if (ZipUtils::isGZipBuffer(data)) {
        inflated = ZipUtils::inflateGZipBuffer(data);
    } else {
        wrapped = false;
    }
    // The inflated bytes go straight to decode(), so a wrapper inside a wrapper is not opened.
    const bool decoded = wrapped ? inflated && decode(*inflated) : decode(data);
    if (!decoded) {
        // decode() may have set the file type or the append type before it failed.
        clear();
    }
    return decoded;
}

// Expects a cleared image. The containers return from inside the switch because their readers have
// filled the fields; the other formats leave it with `pixels` set, or empty on failure.
bool Image::decode(std::string_view data) {
    if (data.empty()) {
        return false;
    }
    const ImageFormat format = detectFormat(data);
    _fileType = static_cast<int>(format);
    std::optional<decoders::Pixels> pixels;
    switch (format) {
    case ImageFormat::Ptx:
        if (const int code = initWithPtxData(data); code != 0) {
            logFailure("PTX", code);
            return false;
        }
        return true;
    case ImageFormat::Rgd:
        if (const int code = initWithRgdData(data); code != 0) {
            logFailure("RGD", code);
            return false;
        }
        return true;
    case ImageFormat::Etc:
        _fileType = static_cast<int>(ImageFormat::Rgd);
        _appendType = 0;
        return initWithEtcData(data);
    case ImageFormat::Png:
        pixels = decoders::decodePng(data);
        break;
    case ImageFormat::Jpg:
        pixels = decoders::decodeJpeg(data, getDefaultJpegPixelFormat() == PixelFormat::RGB565);
        break;
    case ImageFormat::Fjpg:
        // Skips the tag and asks for RGB565 whatever the default JPEG format is.
        pixels = decoders::decodeJpeg(data.substr(4), true);
        break;
    case ImageFormat::Webp:
        pixels = decoders::decodeWebp(data);
        break;
    default:
        // TGA has no leading signature, so bytes that pass no test are tried as TGA. The file type
        // stays Unknown even when that works.
        pixels = decoders::decodeTga(data);
        break;
    }
    if (!pixels) {
        return false;
    }
    setPixels(pixels->width, pixels->height, pixels->format, std::move(pixels->bytes));
    return true;
}

// Takes straight alpha and premultiplies it for the two formats that decoders deliver with alpha.
// The flag is only ever raised here, so it must have been lowered by clear() before.
void Image::setPixels(int width, int height, PixelFormat format, std::vector<unsigned char> pixels) {
    if (format == PixelFormat::RGBA8888 || format == PixelFormat::AI88) {
        premultiply(pixels, format == PixelFormat::RGBA8888 ? 4 : 2);
        _premultiplied = true;
    }
    _width = width;
    _height = height;
    _pixelFormat = format;
    _data = std::move(pixels);
    // Has to follow the move into _data, whose size it reads.
    _mipmaps = {{0, _data.size()}};
}

bool Image::initWithRawData(std::vector<unsigned char> pixels, int width, int height) {
    clear();
    // The sign is tested before the casts to unsigned, and the side limit before the product,
    // which keeps the byte count at 2^30 or less.
    if (width <= 0 || height <= 0 || static_cast<unsigned>(width) > kMaxSide ||
        static_cast<unsigned>(height) > kMaxSide ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return false;
    }
    _width = width;
    _height = height;
    _pixelFormat = PixelFormat::RGBA8888;
    _premultiplied = true;
    _data = std::move(pixels);
    _mipmaps = {{0, _data.size()}};
    return true;
}

// The prefix holds three little-endian numbers: the offset, the real width and the real height.
// The PVR is read first because the real size is checked against the size it sets: 500 × 300 fits
// a 512 × 512 image, 600 × 300 does not.
int Image::initWithPtxData(std::string_view data) {
    if (data.empty()) {
        return kPtxNoData;
    }
    _width = 0;
    _height = 0;
    if (data.size() < kPtxHeader || !initWithPvrData(data.substr(kPtxHeader))) {
        return kPtxBadData;
    }
    // The real size is what the padded PVR image holds, so it is at least one pixel and at most its size.
    const std::uint32_t realWidth = littleEndian32(data, 4);
    const std::uint32_t realHeight = littleEndian32(data, 8);
    if (realWidth == 0 || realHeight == 0 || realWidth > static_cast<std::uint32_t>(_width) ||
        realHeight > static_cast<std::uint32_t>(_height)) {
        // The PVR's pixels are already in place at this point and must go.
        clear();
        return kPtxBadData;
    }
    _ptxOffset = static_cast<float>(littleEndian32(data, 0));
    _ptxRealSize = {static_cast<float>(realWidth), static_cast<float>(realHeight)};
    return 0;
}

// Reads a version 2 header: its own size at byte 0, height before width at 4 and 8, flags at 16,
// data length at 20, alpha mask at 40 and the mark at 44. No field changes until every check has
// passed.
bool Image::initWithPvrData(std::string_view data) {
    if (data.size() < kPvrHeader || littleEndian32(data, 0) != kPvrHeader || data.substr(44, 4) != "PVR!") {
        return false;
    }
    const std::uint32_t height = littleEndian32(data, 4);
    const std::uint32_t width = littleEndian32(data, 8);
    const std::uint32_t flags = littleEndian32(data, 16);
    const std::uint64_t dataLength = littleEndian32(data, 20);
    const bool alpha = littleEndian32(data, 40) != 0;
    const auto* format = std::ranges::find(kPvrFormats, flags & 0xffU, &PvrFormat::code);
    // The subtraction cannot wrap, because the data was found to hold a whole header above.
    if (format == std::end(kPvrFormats) || width == 0 || height == 0 || width > kMaxSide ||
        height > kMaxSide || dataLength > data.size() - kPvrHeader) {
        return false;
    }
    std::vector<Mipmap> mipmaps;
    std::uint64_t offset = 0;
    // Levels are counted by walking the data, each half the size of the one before but at least 1.
    // An 8 × 8 RGBA8888 image has levels of 256, 64, 16 and 4 bytes at offsets 0, 256, 320 and
    // 336. With a data length of 330 the third no longer fits, so two levels remain.
    for (std::uint64_t levelWidth = width, levelHeight = height; offset < dataLength;
         levelWidth = std::max<std::uint64_t>(levelWidth / 2, 1),
                       levelHeight = std::max<std::uint64_t>(levelHeight / 2, 1)) {
        const std::uint64_t length = levelLength(format->format, levelWidth, levelHeight);
        if (mipmaps.size() == kMaxMipmaps || length > dataLength - offset) {
            break;
        }
        mipmaps.push_back({offset, length});
        offset += length;
    }
    // Not even the full-size level fitted, or the data length was 0.
    if (mipmaps.empty()) {
        return false;
    }
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _pixelFormat = alpha ? format->withAlpha : format->format;
    // PVR data is not multiplied here; the flag records the global setting as it is at this
    // moment.
    _premultiplied = getPVRImagesHavePremultipliedAlpha();
    const auto* first = reinterpret_cast<const unsigned char*>(data.data()) + kPvrHeader;
    // `offset` is now the end of the last whole level, so a cut-off level is left out. The level
    // offsets count from the first byte after the header.
    _data.assign(first, first + offset);
    _mipmaps = std::move(mipmaps);
    return true;
}

int Image::initWithRgdData(std::string_view data) {
    if (data.empty()) {
        return kRgdNoData;
    }
    // The byte is or-ed in, so the result is right only while _appendType is 0, as clear() leaves
    // it.
    _appendType |= static_cast<unsigned char>(data[0]);
    return initWithEtcData(data.substr(1)) ? 0 : kRgdBadData;
}

// Serves both a plain PKM file and the part of an RGD container behind its first byte. Bytes after
// the encoded blocks are ignored.
bool Image::initWithEtcData(std::string_view data) {
    if (!isEtc(data)) {
        return false;
    }
    const auto* header = reinterpret_cast<const etc1_byte*>(data.data());
    const etc1_uint32 width = etc1_pkm_get_width(header);
    const etc1_uint32 height = etc1_pkm_get_height(header);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        return false;
    }
    // Sides are rounded up to whole 4 × 4 blocks of 8 bytes: 10 × 6 pixels take 3 × 2 blocks, 48
    // bytes.
    const std::size_t length = etc1_get_encoded_data_size(width, height);
    if (length > data.size() - ETC_PKM_HEADER_SIZE) {
        return false;
    }
    _width = static_cast<int>(width);
    _height = static_cast<int>(height);
    _pixelFormat = PixelFormat::ETC1;
    _data.assign(header + ETC_PKM_HEADER_SIZE, header + ETC_PKM_HEADER_SIZE + length);
    _mipmaps = {{0, length}};
    return true;
}

// On failure the ETC1 data stays as it was. On success the file type and append type stay, so an
// RGD image still tells how its alpha is laid out.
bool Image::decodeEtc1() {
    if (_pixelFormat != PixelFormat::ETC1) {
        return false;
    }
    const auto width = static_cast<etc1_uint32>(_width);
    const auto height = static_cast<etc1_uint32>(_height);
    std::vector<unsigned char> pixels(std::size_t{width} * height * 3);
    if (etc1_decode_image(_data.data(), pixels.data(), width, height, 3, width * 3) != 0) {
        return false;
    }
    setPixels(_width, _height, PixelFormat::RGB888, std::move(pixels));
    return true;
}

std::optional<std::string> Image::encodePkm() const {
    if (_width <= 0 || _height <= 0 || isCompressed()) {
        return std::nullopt;
    }
    const std::size_t count = std::size_t(_width) * std::size_t(_height);
    // Declared outside the switch because `source` may point into it until the encoder has run.
    std::vector<unsigned char> rgb;
    const unsigned char* source = _data.data();
    etc1_uint32 pixelSize = 3;
    switch (_pixelFormat) {
    case PixelFormat::RGB565:
        pixelSize = 2;
        break;
    case PixelFormat::RGB888:
        break;
    default:
        // The encoder takes 2 or 3 bytes a pixel: the others become RGB888, without their alpha.
        rgb.resize(count * 3);
        for (std::size_t pixel = 0; pixel < count; ++pixel) {
            const std::size_t channels = static_cast<std::size_t>(getBitsPerPixel() / 8);
            const unsigned char* from = &_data[pixel * channels];
            unsigned char* to = &rgb[pixel * 3];
            if (_pixelFormat == PixelFormat::I8 || _pixelFormat == PixelFormat::AI88 ||
                _pixelFormat == PixelFormat::A8) {
                // A8 has no colour, so it becomes black; the other two repeat their grey value.
                to[0] = to[1] = to[2] = _pixelFormat == PixelFormat::A8 ? 0 : from[0];
            } else if (_pixelFormat == PixelFormat::BGRA8888) {
                to[0] = from[2], to[1] = from[1], to[2] = from[0];
            } else if (channels >= 3) {
                // Premultiplied colour is copied as stored: 201 at alpha 128, held as 101, is
                // encoded as 101.
                std::memcpy(to, from, 3);
            } else {
                // Reached by RGBA4444 and RGB5A1, which have two bytes a pixel but are not in a
                // layout the encoder takes.
                return std::nullopt;
            }
        }
        source = rgb.data();
        break;
    }
    const auto width = static_cast<etc1_uint32>(_width);
    const auto height = static_cast<etc1_uint32>(_height);
    // For 10 × 6 pixels this is 16 + 48 = 64 bytes.
    std::string pkm(ETC_PKM_HEADER_SIZE + etc1_get_encoded_data_size(width, height), '\0');
    auto* out = reinterpret_cast<etc1_byte*>(pkm.data());
    etc1_pkm_format_header(out, width, height);
    if (etc1_encode_image(source, width, height, pixelSize, width * pixelSize, out + ETC_PKM_HEADER_SIZE) !=
        0) {
        return std::nullopt;
    }
    return pkm;
}

// Encoding comes first, so an image that cannot be encoded does not touch the file.
bool Image::savePkm(const std::string& path) const {
    const auto pkm = encodePkm();
    return pkm && writeAtomically(path, [&](const PieceSink& write) { return write(*pkm); });
}

// There is no default case, which lets the compiler warn when a new format is not listed.
unsigned bitsPerPixel(PixelFormat format) {
    switch (format) {
    case PixelFormat::BGRA8888:
    case PixelFormat::RGBA8888:
        return 32;
    case PixelFormat::RGB888:
        return 24;
    case PixelFormat::RGB565:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
    case PixelFormat::AI88:
        return 16;
    case PixelFormat::A8:
    case PixelFormat::I8:
        return 8;
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A:
    case PixelFormat::ETC1:
        return 4;
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
        return 2;
    case PixelFormat::None:
        break;
    }
    return 0;
}

// For PVRTC4, 4 × 4 pixels would be one block but count as 2 × 2, so 32 bytes; ETC1 has no such
// minimum and takes 8.
std::uint64_t levelLength(PixelFormat format, std::uint64_t width, std::uint64_t height) {
    switch (format) {
    case PixelFormat::ETC1:
        return ((width + 3) / 4) * ((height + 3) / 4) * 8;
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A:
        return std::max<std::uint64_t>((width + 3) / 4, 2) * std::max<std::uint64_t>((height + 3) / 4, 2) * 8;
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
        return std::max<std::uint64_t>((width + 7) / 8, 2) * std::max<std::uint64_t>((height + 3) / 4, 2) * 8;
    default:
        // A level of 16384 × 16384 at 32 bits has 2^33 bits, more than 32-bit arithmetic holds.
        return width * height * bitsPerPixel(format) / 8;
    }
}

// Looks at the pixel format alone. An RGD image is ETC1 and gives false even when its append type
// says that alpha is stored beside the colour.
bool Image::hasAlpha() const {
    switch (_pixelFormat) {
    case PixelFormat::BGRA8888:
    case PixelFormat::RGBA8888:
    case PixelFormat::RGBA4444:
    case PixelFormat::RGB5A1:
    case PixelFormat::A8:
    case PixelFormat::AI88:
    case PixelFormat::PVRTC4A:
    case PixelFormat::PVRTC2A:
        return true;
    default:
        return false;
    }
}

bool Image::hasPremultipliedAlpha() const {
    return _premultiplied;
}

bool Image::isCompressed() const {
    switch (_pixelFormat) {
    case PixelFormat::PVRTC4:
    case PixelFormat::PVRTC4A:
    case PixelFormat::PVRTC2:
    case PixelFormat::PVRTC2A:
    case PixelFormat::ETC1:
        return true;
    default:
        return false;
    }
}

// A new field must be reset here too, or its value would carry over when an image object is loaded
// again.
void Image::clear() {
    _width = 0;
    _height = 0;
    _pixelFormat = PixelFormat::None;
    _premultiplied = false;
    _fileType = static_cast<int>(ImageFormat::Unknown);
    _appendType = 0;
    _ptxRealSize = {};
    _ptxOffset = 0;
    _filePath.clear();
    _data.clear();
    _mipmaps.clear();
}

} // namespace eng

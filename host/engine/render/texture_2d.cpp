/*
 * Turns pixel data or a loaded image into a GL texture and keeps the sizes that go with it. The
 * init methods check that GL takes the format and meet in upload(), which checks the length, makes
 * a new GL texture and replaces the old one only when GL reports no error. initWithImage() may
 * convert the pixels to a default format first, and adjusts the sizes afterwards for two kinds of
 * image file. Uploading and deleting need the thread that holds the GL context; the count of live
 * objects is atomic.
 */
#include "engine/render/texture_2d.h"

#include "engine/core/texture_support.h"
#include "engine/render/gl_extensions.h"

#include <GLES2/gl2ext.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// Counts Texture2D objects, not GL textures: one whose upload failed still counts until it is
// destroyed.
std::atomic<long> liveTextures = 0;

// Larger sides than any GL of a phone takes; also keeps the byte count far from overflow.
constexpr int kMaximumSide = 16384;

} // namespace

Texture2D::Texture2D() {
    ++liveTextures;
}

Texture2D::~Texture2D() {
    --liveTextures;
    // Zero is no texture's name in GL, so an object without an upload has nothing to delete.
    if (_name) {
        glDeleteTextures(1, &_name);
    }
}

// Returns 0 for sides out of range, which upload() takes as a refusal. At the largest sides, four
// bytes a pixel make 16384 * 16384 * 4 = 1,073,741,824 bytes, which still fits the GLsizei that
// upload() casts to.
std::size_t Texture2D::getDataLength(PixelFormat format, int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > kMaximumSide || pixelsHigh > kMaximumSide) {
        return 0;
    }
    return static_cast<std::size_t>(
        levelLength(format, static_cast<std::uint64_t>(pixelsWide), static_cast<std::uint64_t>(pixelsHigh)));
}

namespace {

// GL's name of a compressed format that this GPU takes; nothing for any other.
std::optional<GLenum> compressedFormat(PixelFormat format) {
    constexpr GLenum kPvrtcRgb4 = 0x8C00, kPvrtcRgb2 = 0x8C01, kPvrtcRgba4 = 0x8C02, kPvrtcRgba2 = 0x8C03;
    // The answer depends on the GPU as well as the format: the same ETC1 data has a GL name on one
    // device and none on another.
    switch (format) {
    case PixelFormat::ETC1:
        return supportsETC1() ? std::optional<GLenum>(GL_ETC1_RGB8_OES) : std::nullopt;
    case PixelFormat::PVRTC4:
        return supportsPVRTC() ? std::optional<GLenum>(kPvrtcRgb4) : std::nullopt;
    case PixelFormat::PVRTC2:
        return supportsPVRTC() ? std::optional<GLenum>(kPvrtcRgb2) : std::nullopt;
    case PixelFormat::PVRTC4A:
        return supportsPVRTC() ? std::optional<GLenum>(kPvrtcRgba4) : std::nullopt;
    case PixelFormat::PVRTC2A:
        return supportsPVRTC() ? std::optional<GLenum>(kPvrtcRgba2) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// GL's layout and type of an uncompressed format; nothing for one that GL ES 2 cannot take as it is.
std::optional<std::pair<GLenum, GLenum>> uploadFormat(PixelFormat format) {
    // GL ES 2 wants the internal format equal to the layout, so one value serves for both in
    // upload(). The result also tells initWithData() and initWithImage() whether a format can be
    // uploaded uncompressed at all.
    switch (format) {
    case PixelFormat::RGBA8888:
        return std::pair{GL_RGBA, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB888:
        return std::pair{GL_RGB, GL_UNSIGNED_BYTE};
    case PixelFormat::RGB565:
        return std::pair{GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case PixelFormat::RGBA4444:
        return std::pair{GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case PixelFormat::RGB5A1:
        return std::pair{GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    case PixelFormat::A8:
        return std::pair{GL_ALPHA, GL_UNSIGNED_BYTE};
    case PixelFormat::I8:
        return std::pair{GL_LUMINANCE, GL_UNSIGNED_BYTE};
    case PixelFormat::AI88:
        return std::pair{GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
    default:
        return std::nullopt;
    }
}

// Appends the word in the machine's own byte order, because GL reads packed 16-bit pixels as
// native shorts. On a little-endian CPU, 0xF804 is stored as 04 F8.
void put16(std::vector<unsigned char>& out, unsigned int value) {
    const auto word = static_cast<std::uint16_t>(value);
    unsigned char bytes[2];
    std::memcpy(bytes, &word, 2);
    out.insert(out.end(), bytes, bytes + 2);
}

// RGBA8888 or AI88 pixels in another format: channels cut to their bits, grey as the luminance.
std::vector<unsigned char> convertPixels(const std::vector<unsigned char>& data, PixelFormat from,
                                         PixelFormat to) {
    const std::size_t channels = from == PixelFormat::AI88 ? 2 : 4;
    std::vector<unsigned char> out;
    // 400 bytes of RGBA8888 are 100 pixels; at 16 bits each they reserve 200 bytes.
    out.reserve(data.size() / channels * bitsPerPixel(to) / 8);
    // The condition leaves out an incomplete pixel at the end, so no read passes the data.
    for (std::size_t pixel = 0; pixel + channels <= data.size(); pixel += channels) {
        const unsigned int r = data[pixel];
        const unsigned int g = channels == 4 ? data[pixel + 1] : r;
        const unsigned int b = channels == 4 ? data[pixel + 2] : r;
        // Alpha is the last channel of both sources: byte 1 of AI88, byte 3 of RGBA8888.
        const unsigned int a = data[pixel + channels - 1];
        // The weights add up to 1000 and the 500 rounds to nearest. Pure red of 255 gives 76745 /
        // 1000 = 76, and a grey source keeps its value, since r, g and b are then equal.
        const auto grey = static_cast<unsigned char>((r * 299 + g * 587 + b * 114 + 500) / 1000);
        switch (to) {
        case PixelFormat::RGBA8888:
            out.insert(out.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                   static_cast<unsigned char>(b), static_cast<unsigned char>(a)});
            break;
        case PixelFormat::RGB888:
            out.insert(out.end(), {static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                                   static_cast<unsigned char>(b)});
            break;
        case PixelFormat::RGB565:
            // Red takes the top five bits, green six, blue five: (255, 128, 0) becomes 31 << 11 |
            // 32 << 5 = 0xFC00.
            put16(out, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            break;
        case PixelFormat::RGBA4444:
            // Each channel keeps its upper four bits: (255, 128, 0, 64) becomes 0xF804.
            put16(out, ((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
            break;
        case PixelFormat::RGB5A1:
            // Alpha keeps a single bit: 128 and above is opaque, 127 and below is transparent.
            put16(out, ((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a >> 7));
            break;
        case PixelFormat::A8:
            out.push_back(static_cast<unsigned char>(a));
            break;
        case PixelFormat::I8:
            out.push_back(grey);
            break;
        default:
            // This is AI88, the one format of uploadFormat() without a case above; luminance comes
            // before alpha. A new uncompressed format there needs its own case here.
            out.insert(out.end(), {grey, static_cast<unsigned char>(a)});
            break;
        }
    }
    return out;
}

} // namespace

bool Texture2D::initWithData(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize) {
    // The format check must stay ahead of upload(), which dereferences uploadFormat() without
    // testing it.
    return uploadFormat(format) && upload(data, length, format, pixelsWide, pixelsHigh, contentSize);
}

bool Texture2D::initWithETC1(const void* data, std::size_t length, int pixelsWide, int pixelsHigh) {
    return initWithCompressed(data, length, PixelFormat::ETC1, pixelsWide, pixelsHigh);
}

bool Texture2D::initWithCompressed(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                                   int pixelsHigh) {
    // Refuses a format that the GPU lacks before any GL call is made. The content size is the full
    // pixel size.
    return compressedFormat(format) &&
           upload(data, length, format, pixelsWide, pixelsHigh,
                  {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)});
}

bool Texture2D::initWithImage(Image& image) {
    // Without ETC1 support the image is decoded in place. The size, data and format are read only
    // after this, since decoding may change them.
    if (image.getPixelFormat() == PixelFormat::ETC1 && !supportsETC1() && !image.decodeEtc1()) {
        return false;
    }
    const int wide = image.getWidth();
    const int high = image.getHeight();
    const std::vector<unsigned char>* data = &image.getData();
    PixelFormat format = image.getPixelFormat();
    // Decoded pixels with alpha take the default format for them, when one is set.
    std::vector<unsigned char> converted;
    const PixelFormat alphaFormat = getDefaultAlphaPixelFormat();
    // A default that uploadFormat() does not know counts as none set, and the pixels go up as they
    // are. Equal formats skip a needless copy.
    if ((format == PixelFormat::RGBA8888 || format == PixelFormat::AI88) && uploadFormat(alphaFormat) &&
        alphaFormat != format) {
        converted = convertPixels(*data, format, alphaFormat);
        // The pointer now refers to the local vector, which must outlive the upload below; hence
        // its declaration outside this block.
        data = &converted;
        format = alphaFormat;
    }
    // Of compressed data only the first level.
    const bool uploaded = image.isCompressed()
                              ? initWithCompressed(data->data(), data->size(), format, wide, high)
                              : initWithData(data->data(), data->size(), format, wide, high,
                                             {static_cast<float>(wide), static_cast<float>(high)});
    if (!uploaded) {
        return false;
    }
    // Set only after a successful upload, so a failed one leaves the flags describing the earlier
    // texture.
    _premultipliedAlpha = image.hasPremultipliedAlpha();
    _appendType = kPlain;
    if (image.getFileType() == static_cast<int>(ImageFormat::Ptx)) {
        // Replaces the sizes that upload() stored: the pixel and content sizes become the image's
        // real ones, while the content rectangle keeps the uploaded size, shifted by the offset on
        // both axes.
        const Size real = image.getPTXRealSize();
        _pixelsWide = static_cast<int>(real.width);
        _pixelsHigh = static_cast<int>(real.height);
        _contentSize = real;
        const float offset = image.getPTXOffset();
        _actualContentRect = {{offset, offset}, {static_cast<float>(wide), static_cast<float>(high)}};
        // For this kind the shared PVR setting decides and overrides the image's own flag.
        _premultipliedAlpha = getPVRImagesHavePremultipliedAlpha();
    } else if (image.getFileType() == static_cast<int>(ImageFormat::Rgd)) {
        _appendType = image.getAppendType();
        // The content is only half of such a texture: 200 x 100 pixels side by side give a content
        // size of 100 x 100, and stacked 200 x 50. The pixel size stays 200 x 100.
        if (_appendType == kSideBySide) {
            _contentSize.width = static_cast<float>(wide) / 2;
        } else if (_appendType == kStacked) {
            _contentSize.height = static_cast<float>(high) / 2;
        }
        _actualContentRect = {{}, _contentSize};
    }
    return true;
}

bool Texture2D::upload(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                       int pixelsHigh, const Size& contentSize) {
    const std::size_t needed = getDataLength(format, pixelsWide, pixelsHigh);
    // Data longer than needed is accepted and the rest ignored; shorter data would let GL read
    // past its end.
    if (!data || needed == 0 || length < needed) {
        return false;
    }
    // The new texture gets a name of its own, so a failure leaves the old one and all fields
    // untouched.
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Rows are tightly packed. At GL's default alignment of 4, a row of three RGB888 pixels would
    // be read as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Older errors are not this upload's. GL keeps at most one of each kind.
    for (int kind = 0; kind < 8 && glGetError() != GL_NO_ERROR; ++kind) {
    }
    // Callers have checked the format, so one without a compressed name here has an uncompressed
    // layout.
    if (const std::optional<GLenum> compressed = compressedFormat(format)) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, *compressed, pixelsWide, pixelsHigh, 0,
                               static_cast<GLsizei>(needed), data);
    } else {
        const auto [layout, type] = *uploadFormat(format);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(layout), pixelsWide, pixelsHigh, 0, layout, type,
                     data);
    }
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return false;
    }
    if (_name) {
        glDeleteTextures(1, &_name);
    }
    _name = name;
    _format = format;
    _pixelsWide = pixelsWide;
    _pixelsHigh = pixelsHigh;
    _contentSize = contentSize;
    _actualContentRect = {{}, contentSize};
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this call
    // the texture would be incomplete and sample as black.
    setAntiAliasTexParameters();
    return true;
}

void Texture2D::setAntiAliasTexParameters() {
    if (!_name) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2 requires clamping for textures whose sides are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Changes the filters only; the wrap mode stays as upload() set it. A later upload brings linear
// filtering back.
void Texture2D::setAliasTexParameters() {
    if (!_name) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, _name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    // The eng:: is needed: inside the class the bare name would find this member instead of the
    // shared function.
    eng::setDefaultAlphaPixelFormat(static_cast<int>(format));
}

PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    // The stored number is cast unchecked, so callers must expect a value that names no uploadable
    // format, as initWithImage() does.
    return static_cast<PixelFormat>(eng::getDefaultAlphaPixelFormat());
}

long Texture2D::getLiveCount() {
    return liveTextures.load();
}

} // namespace eng

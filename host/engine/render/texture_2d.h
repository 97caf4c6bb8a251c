#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/images/image.h"

#include <GLES2/gl2.h>

#include <cstddef>

namespace eng {

// An image in GL memory. Main (GL) thread.
class ENG_EXPORT Texture2D : public Ref {
public:
    // Where a texture holds colour and alpha: 1 puts the alpha, as the red channel, in the right half
    // of the columns, 2 in the upper half of the rows; any other value is an ordinary texture.
    enum AppendType { kPlain = 0, kSideBySide = 1, kStacked = 2 };

    ~Texture2D() override;

    // Uploads rows from the top of the image (the first row at t = 0, which nodes show at the top),
    // tightly packed, 16-bit pixels in the machine's byte order: RGBA8888,
    // RGB888, RGB565, RGBA4444, RGB5A1, A8, I8 or AI88. False, leaving the texture as it was, for another
    // format, when `length` is short of the size or the size is not positive. `contentSize` is in pixels.
    bool initWithData(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                      int pixelsHigh, const Size& contentSize);
    // ETC1 blocks of 4x4 pixels, 8 bytes each; false as above, or when GL cannot take them.
    bool initWithETC1(const void* data, std::size_t length, int pixelsWide, int pixelsHigh);
    // One level of ETC1 or PVRTC data; false as above, or when GL cannot take that format.
    bool initWithCompressed(const void* data, std::size_t length, PixelFormat format, int pixelsWide,
                            int pixelsHigh);
    // The image's rows go up in the order the image holds them, from the top: in a texture made from
    // an image, texture coordinate t = 0 is the image's top row and t = 1 its bottom. ETC1 data that GL
    // cannot take is decoded to pixels in the image first. A PTX image reports its real size as its
    // size in pixels and its content size, its actual content at (offset, offset) with the PVR image's
    // own size, and is premultiplied as the PVR setting says; an RGD image with alpha beside or above
    // its colour reports half its width or height. False, leaving the texture as it was, for an empty
    // image or data that GL cannot take.
    bool initWithImage(Image& image);

    // Zero before a successful init.
    GLuint getName() const { return _name; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    PixelFormat getPixelFormat() const { return _format; }
    // The part of the pixels that the image fills; points, at one pixel to a point.
    Size getContentSize() const { return _contentSize; }
    Size getContentSizeInPixels() const { return _contentSize; }
    // Colour channels already multiplied by alpha; true unless the image says otherwise.
    bool hasPremultipliedAlpha() const { return _premultipliedAlpha; }
    void setPremultipliedAlpha(bool premultiplied) { _premultipliedAlpha = premultiplied; }
    int getAppendType() const { return _appendType; }
    void setAppendType(int type) { _appendType = type; }
    // Pixels: the rectangle of the image that is not transparent padding. The whole content at first.
    Rect getActualContentRect() const { return _actualContentRect; }
    void setActualContentRect(const Rect& rect) { _actualContentRect = rect; }
    unsigned getBitsPerPixel() const { return bitsPerPixel(_format); }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // Bytes of a whole image: the size rounded up to ETC1's blocks for that format.
    static std::size_t getDataLength(PixelFormat format, int pixelsWide, int pixelsHigh);
    // The format of new textures whose images have alpha; None, at first, keeps the image's. Decoded
    // pixels with alpha (RGBA8888, AI88) are converted to it when they are uploaded, if it is one of the
    // formats that initWithData() takes; compressed data keeps its own. The same setting as in the
    // texture support.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    // Textures alive now.
    static long getLiveCount();

    Texture2D();

private:
    bool upload(const void* data, std::size_t length, PixelFormat format, int pixelsWide, int pixelsHigh,
                const Size& contentSize);

    GLuint _name = 0;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    PixelFormat _format = PixelFormat::None;
    Size _contentSize;
    Rect _actualContentRect;
    int _appendType = kPlain;
    bool _premultipliedAlpha = true;
};

} // namespace eng

#include "ui/core/oper_pixel.h"

namespace {

// The four bytes of the pixel, or null.
unsigned char* pixelOf(eng::Image* image, int x, int y) {
    if (!image || image->getPixelFormat() != eng::PixelFormat::RGBA8888 || x < 0 || y < 0 ||
        x >= image->getWidth() || y >= image->getHeight()) {
        return nullptr;
    }
    const std::span<unsigned char> data = image->getMutableData();
    const std::size_t offset = (static_cast<std::size_t>(x) +
                                static_cast<std::size_t>(y) * static_cast<std::size_t>(image->getWidth())) *
                               4;
    return offset + 4 <= data.size() ? data.data() + offset : nullptr;
}

void setChannel(eng::Image* image, int x, int y, int channel, unsigned char value) {
    if (unsigned char* pixel = pixelOf(image, x, y)) {
        pixel[channel] = value;
    }
}

unsigned char getChannel(eng::Image* image, int x, int y, int channel) {
    const unsigned char* pixel = pixelOf(image, x, y);
    return pixel ? pixel[channel] : 0;
}

} // namespace

void OperPixel::setPixel(eng::Image* image, int x, int y, const eng::Color4B& color) {
    if (unsigned char* pixel = pixelOf(image, x, y)) {
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        pixel[3] = color.a;
    }
}

void OperPixel::setPixelR(eng::Image* image, int x, int y, unsigned char value) {
    setChannel(image, x, y, 0, value);
}

void OperPixel::setPixelG(eng::Image* image, int x, int y, unsigned char value) {
    setChannel(image, x, y, 1, value);
}

void OperPixel::setPixelB(eng::Image* image, int x, int y, unsigned char value) {
    setChannel(image, x, y, 2, value);
}

void OperPixel::setPixelA(eng::Image* image, int x, int y, unsigned char value) {
    setChannel(image, x, y, 3, value);
}

eng::Color4B OperPixel::getPixel(eng::Image* image, int x, int y) {
    const unsigned char* pixel = pixelOf(image, x, y);
    return pixel ? eng::Color4B{pixel[0], pixel[1], pixel[2], pixel[3]} : eng::Color4B{0, 0, 0, 0};
}

unsigned char OperPixel::getPixelR(eng::Image* image, int x, int y) {
    return getChannel(image, x, y, 0);
}

unsigned char OperPixel::getPixelG(eng::Image* image, int x, int y) {
    return getChannel(image, x, y, 1);
}

unsigned char OperPixel::getPixelB(eng::Image* image, int x, int y) {
    return getChannel(image, x, y, 2);
}

unsigned char OperPixel::getPixelA(eng::Image* image, int x, int y) {
    return getChannel(image, x, y, 3);
}

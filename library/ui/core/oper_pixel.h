#pragma once

#include "engine/core/color.h"
#include "engine/images/image.h"

// Single pixels and channels of an RGBA8888 image, pixel (x, y) at byte (x + y × width) × 4, rows
// from the top. A null image, another format or a pixel outside the image reads as zero and takes no
// write.
class OperPixel {
public:
    static void setPixel(eng::Image* image, int x, int y, const eng::Color4B& color);
    static void setPixelR(eng::Image* image, int x, int y, unsigned char value);
    static void setPixelG(eng::Image* image, int x, int y, unsigned char value);
    static void setPixelB(eng::Image* image, int x, int y, unsigned char value);
    static void setPixelA(eng::Image* image, int x, int y, unsigned char value);
    static eng::Color4B getPixel(eng::Image* image, int x, int y);
    static unsigned char getPixelR(eng::Image* image, int x, int y);
    static unsigned char getPixelG(eng::Image* image, int x, int y);
    static unsigned char getPixelB(eng::Image* image, int x, int y);
    static unsigned char getPixelA(eng::Image* image, int x, int y);
};

/*
 * Rasterises shapes, given as signed distance functions, into an image of float pixels. A combined
 * shape is a closure that owns its parts and computes nothing until Canvas::fill asks for the
 * distance at a pixel centre. That distance becomes a coverage, the paint supplies a straight
 * colour, and blend lays both over the premultiplied pixel. Reading through at undoes the
 * premultiplication, which draw and bytes rely on. Later calls paint over earlier ones, so their
 * order is the depth of the picture.
 */
#include "canvas.h"

#include "engine/images/png_writer.h"

#include <algorithm>
#include <cmath>

namespace art {
namespace {

float clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

std::uint8_t toByte(float channel) {
    // Rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255));
}

} // namespace

Colour rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, 1};
}

Colour mix(const Colour& from, const Colour& to, float t) {
    t = clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Shape circle(float x, float y, float radius) {
    return [=](float px, float py) { return std::hypot(px - x, py - y) - radius; };
}

Shape ellipse(float x, float y, float radiusX, float radiusY) {
    // Scaled by the smaller radius: close enough to the true distance near the edge.
    return [=](float px, float py) {
        // Dividing by the radii turns the edge into a circle of radius 1, so neither radius may be
        // 0.
        const float dx = (px - x) / radiusX;
        const float dy = (py - y) / radiusY;
        return (std::hypot(dx, dy) - 1) * std::min(radiusX, radiusY);
    };
}

Shape roundedBox(float left, float bottom, float right, float top, float radius) {
    // The box is shrunk by the radius, measured with sharp corners and grown again at the end. For
    // a box from 0 to 10 both ways with radius 2, halfWidth is 3; the point (10, 5) gives dx 2 and
    // dy -3, so 2 + 0 - 2 = 0, on the edge.
    const float halfWidth = (right - left) / 2 - radius;
    const float halfHeight = (top - bottom) / 2 - radius;
    const float middleX = (left + right) / 2;
    const float middleY = (bottom + top) / 2;
    return [=](float px, float py) {
        const float dx = std::abs(px - middleX) - halfWidth;
        const float dy = std::abs(py - middleY) - halfHeight;
        const float outside = std::hypot(std::max(dx, 0.0F), std::max(dy, 0.0F));
        return outside + std::min(std::max(dx, dy), 0.0F) - radius;
    };
}

Shape capsule(float x0, float y0, float x1, float y1, float radius) {
    return [=](float px, float py) {
        const float dx = x1 - x0;
        const float dy = y1 - y0;
        // This is the squared length, so the division below gives the share of the way along the
        // segment. When both ends meet, t is 0 and the shape is a circle.
        const float length = dx * dx + dy * dy;
        const float t = length > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / length) : 0;
        return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - radius;
    };
}

Shape below(std::function<float(float x)> top) {
    return [top = std::move(top)](float px, float py) { return py - top(px); };
}

Shape outline(Shape shape, float width) {
    return [shape = std::move(shape), width](float px, float py) {
        const float distance = shape(px, py);
        // The band lies inside the edge: with width 4, a distance of -2 stays -2, while -5 becomes
        // 1 and is outside again.
        return std::max(distance, -distance - width);
    };
}

Shape unite(Shape first, Shape second) {
    return [first = std::move(first), second = std::move(second)](float px, float py) {
        return std::min(first(px, py), second(px, py));
    };
}

Shape subtract(Shape shape, Shape taken) {
    return [shape = std::move(shape), taken = std::move(taken)](float px, float py) {
        // Negating a distance swaps inside and outside, so this keeps the points in `shape` that
        // are not in `taken`.
        return std::max(shape(px, py), -taken(px, py));
    };
}

Shape intersect(Shape first, Shape second) {
    return [first = std::move(first), second = std::move(second)](float px, float py) {
        return std::max(first(px, py), second(px, py));
    };
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<std::size_t>(width) * height, Colour{0, 0, 0, 0}) {}

void Canvas::fill(const Shape& shape, const Paint& paint, float softness) {
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const float px = static_cast<float>(x) + 0.5F;
            const float py = static_cast<float>(y) + 0.5F;
            // At softness 1 a distance of -0.5 covers the pixel fully, 0 by half and 0.5 not at
            // all; at softness 3 the same fall runs from -1.5 to 1.5.
            const float coverage = clamp01(0.5F - shape(px, py) / softness);
            if (coverage > 0) {
                blend(x, y, paint(px, py), coverage);
            }
        }
    }
}

void Canvas::fill(const Shape& shape, const Colour& colour, float softness) {
    fill(
        shape, [&](float, float) { return colour; }, softness);
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int row = 0; row < other._height; ++row) {
        for (int column = 0; column < other._width; ++column) {
            // Clips pixel by pixel, since blend does not check its coordinates; x and y may
            // therefore be negative.
            if (x + column >= 0 && x + column < _width && y + row >= 0 && y + row < _height) {
                blend(x + column, y + row, other.at(column, row), 1);
            }
        }
    }
}

Colour Canvas::at(int x, int y) const {
    const Colour& pixel = _pixels[static_cast<std::size_t>(y) * _width + x];
    // An empty pixel has no colour to recover, and the division below needs an alpha above 0.
    if (pixel.a <= 0) {
        return {0, 0, 0, 0};
    }
    return {pixel.r / pixel.a, pixel.g / pixel.a, pixel.b / pixel.a, pixel.a};
}

void Canvas::blend(int x, int y, const Colour& colour, float coverage) {
    Colour& pixel = _pixels[static_cast<std::size_t>(y) * _width + x];
    // Storing colour times alpha makes layering a plain weighted sum. White at alpha 0.5 over an
    // empty pixel stores 0.5 in all four channels, which at turns back into white at alpha 0.5.
    const float alpha = clamp01(colour.a) * coverage;
    pixel.r = colour.r * alpha + pixel.r * (1 - alpha);
    pixel.g = colour.g * alpha + pixel.g * (1 - alpha);
    pixel.b = colour.b * alpha + pixel.b * (1 - alpha);
    pixel.a = alpha + pixel.a * (1 - alpha);
}

std::vector<std::uint8_t> Canvas::bytes() const {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(_pixels.size() * 4);
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            const Colour pixel = at(x, y);
            for (const float channel : {pixel.r, pixel.g, pixel.b, pixel.a}) {
                rgba.push_back(toByte(channel));
            }
        }
    }
    return rgba;
}

bool Canvas::save(const std::string& path) const {
    return eng::writePng(path, _width, _height, bytes());
}

void fillOutlined(Canvas& canvas, const std::vector<Figure>& figures, const Colour& ink, float width) {
    if (figures.empty()) {
        return;
    }
    Shape silhouette = figures.front().shape;
    for (const Figure& figure : figures) {
        silhouette = unite(silhouette, figure.shape);
    }
    // Taking the width off the distance grows the union outwards. The ink fills the whole
    // silhouette first and the parts go over it, so opaque parts leave it showing as a rim around
    // the figure, not as lines between them.
    canvas.fill([&](float x, float y) { return silhouette(x, y) - width; }, ink);
    for (const Figure& figure : figures) {
        canvas.fill(figure.shape, figure.paint);
    }
}

} // namespace art

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// A colour with straight alpha, each channel from 0 to 1.
struct Colour {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 1;

    Colour withAlpha(float alpha) const { return {r, g, b, alpha}; }
};

// 0 to 255 for each channel, with full alpha.
Colour rgb(int r, int g, int b);
// From `from` at 0 to `to` at 1; t is clamped.
Colour mix(const Colour& from, const Colour& to, float t);

// The signed distance in pixels from a point to the edge of a shape: negative inside.
using Shape = std::function<float(float x, float y)>;
// The colour of a shape at a point.
using Paint = std::function<Colour(float x, float y)>;

Shape circle(float x, float y, float radius);
Shape ellipse(float x, float y, float radiusX, float radiusY);
// The rectangle from (left, bottom) to (right, top), its corners rounded by `radius`.
Shape roundedBox(float left, float bottom, float right, float top, float radius);
// The points within `radius` of the segment from (x0, y0) to (x1, y1).
Shape capsule(float x0, float y0, float x1, float y1, float radius);
// The points below the curve y = top(x); the curve should be gentle for the distance to hold.
Shape below(std::function<float(float x)> top);
// The ring of that width around the edge of a shape, its inner part included.
Shape outline(Shape shape, float width);
Shape unite(Shape first, Shape second);
Shape subtract(Shape shape, Shape taken);
Shape intersect(Shape first, Shape second);

// One part of a figure.
struct Figure {
    Shape shape;
    Paint paint;
};

class Canvas;
// Paints the parts from the back to the front, all of them inside one outline of `ink`, `width` pixels
// wide around their union.
void fillOutlined(Canvas& canvas, const std::vector<Figure>& figures, const Colour& ink, float width);

// An image drawn with smooth edges: each shape covers a pixel in proportion to its distance from the
// pixel's centre. Coordinates are in pixels, x to the right and y up from the lower left corner.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    // Paints the shape over what is there; `softness` widens its edge to that many pixels.
    void fill(const Shape& shape, const Paint& paint, float softness = 1);
    void fill(const Shape& shape, const Colour& colour, float softness = 1);
    // Places another canvas with its lower left corner at (x, y), over what is there.
    void draw(const Canvas& other, int x, int y);

    Colour at(int x, int y) const;
    // RGBA bytes with straight alpha, bottom row first.
    std::vector<std::uint8_t> bytes() const;
    // False when the file cannot be written; an existing file is kept then.
    bool save(const std::string& path) const;

private:
    void blend(int x, int y, const Colour& colour, float coverage);

    int _width;
    int _height;
    // Premultiplied, bottom row first.
    std::vector<Colour> _pixels;
};

} // namespace art

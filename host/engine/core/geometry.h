#pragma once

// Points, unless a name says pixels. The y axis points up.
namespace eng {

// The whole part of a measure from 1 to `most`; 0 for one below 1, past `most` or no number, so that
// what a script gives never reaches an integer conversion out of its range.
inline int wholeUpTo(double measure, int most) {
    return measure >= 1 && measure < most + 1.0 ? static_cast<int>(measure) : 0;
}

// The whole part of a measure from -`most` to `most`; 0 for one past them or no number.
inline int wholeWithin(double measure, int most) {
    return measure > -(most + 1.0) && measure < most + 1.0 ? static_cast<int>(measure) : 0;
}

struct Point {
    bool operator==(const Point&) const = default;

    float x = 0;
    float y = 0;
};

struct Size {
    bool operator==(const Size&) const = default;

    float width = 0;
    float height = 0;
};

// Three coordinates, or three angles about the axes.
struct Vec3 {
    bool operator==(const Vec3&) const = default;

    float x = 0;
    float y = 0;
    float z = 0;
};

struct Rect {
    bool operator==(const Rect&) const = default;
    // Each side times its ratio, about the same centre.
    Rect scaledAboutCentre(float ratioX, float ratioY) const {
        return {{origin.x - (ratioX - 1) / 2 * size.width, origin.y - (ratioY - 1) / 2 * size.height},
                {ratioX * size.width, ratioY * size.height}};
    }
    // Edges included.
    bool containsPoint(const Point& point) const {
        return point.x >= origin.x && point.x <= origin.x + size.width && point.y >= origin.y &&
               point.y <= origin.y + size.height;
    }

    Point origin;
    Size size;
};

} // namespace eng

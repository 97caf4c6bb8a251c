#pragma once

#include "engine/core/geometry.h"

namespace eng {

// A two-dimensional affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    bool operator==(const AffineTransform&) const = default;

    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // First this, then `outer`.
    constexpr AffineTransform then(const AffineTransform& outer) const {
        return {outer.a * a + outer.c * b,
                outer.b * a + outer.d * b,
                outer.a * c + outer.c * d,
                outer.b * c + outer.d * d,
                outer.a * tx + outer.c * ty + outer.tx,
                outer.b * tx + outer.d * ty + outer.ty};
    }
    // The identity for a map that cannot be inverted.
    AffineTransform inverted() const;
    // The smallest upright rectangle that holds the rectangle's image.
    Rect apply(const Rect& rect) const;

    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;
};

} // namespace eng

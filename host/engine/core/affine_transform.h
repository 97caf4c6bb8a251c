#pragma once

#include "engine/core/geometry.h"

namespace eng {

// An affine map of space, drawn as seen along z with the depth dropped:
//   x' = a·x + c·y + xz·z + tx
//   y' = b·x + d·y + yz·z + ty
//   z' = zx·x + zy·y + zz·z + tz
// Points of the plane lie at z = 0. A flat map, the usual kind, leaves z alone; a node turned about x or
// y tilts its content out of the plane, and what lies above it turns that depth back into x and y.
struct AffineTransform {
    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    bool operator==(const AffineTransform&) const = default;

    // The image of a point of the plane, seen along z.
    constexpr Point apply(Point point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // First this, then `outer`.
    constexpr AffineTransform then(const AffineTransform& outer) const {
        return {outer.a * a + outer.c * b + outer.xz * zx,
                outer.b * a + outer.d * b + outer.yz * zx,
                outer.a * c + outer.c * d + outer.xz * zy,
                outer.b * c + outer.d * d + outer.yz * zy,
                outer.a * tx + outer.c * ty + outer.xz * tz + outer.tx,
                outer.b * tx + outer.d * ty + outer.yz * tz + outer.ty,
                outer.a * xz + outer.c * yz + outer.xz * zz,
                outer.b * xz + outer.d * yz + outer.yz * zz,
                outer.zx * a + outer.zy * b + outer.zz * zx,
                outer.zx * c + outer.zy * d + outer.zz * zy,
                outer.zx * xz + outer.zy * yz + outer.zz * zz,
                outer.zx * tx + outer.zy * ty + outer.zz * tz + outer.tz};
    }
    // The flat map that takes a point seen in the image back to the point of the plane under it; the
    // identity for a map that cannot be inverted, as one turned edge-on.
    AffineTransform inverted() const;
    // The smallest upright rectangle that holds the rectangle's image.
    Rect apply(const Rect& rect) const;

    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;
    float xz = 0;
    float yz = 0;
    float zx = 0;
    float zy = 0;
    float zz = 1;
    float tz = 0;
};

} // namespace eng

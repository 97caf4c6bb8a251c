/*
 * Inverts a map by its flat part and finds the bounds of a rectangle's image, both without reading
 * the depth terms.
 */
#include "engine/core/affine_transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    if (determinant == 0 || !std::isfinite(determinant)) {
        return identity();
    }
    const float scale = 1 / determinant;
    // The depth terms keep their defaults, so the result is flat: a = d = 2 with tx = 6 gives a =
    // d = 0.5 and tx = -3.
    return {
        scale * d, -scale * b, -scale * c, scale * a, scale * (c * ty - d * tx), scale * (b * tx - a * ty)};
}

Rect AffineTransform::apply(const Rect& rect) const {
    const float left = rect.origin.x;
    const float bottom = rect.origin.y;
    const float right = left + rect.size.width;
    const float top = bottom + rect.size.height;
    const Point corners[] = {apply(Point{left, bottom}), apply(Point{right, bottom}), apply(Point{left, top}),
                             apply(Point{right, top})};
    // Starting from a corner, not zero, keeps the origin from stretching the bounds.
    Point low = corners[0];
    Point high = corners[0];
    for (const Point& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

} // namespace eng

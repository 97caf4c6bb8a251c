#include "engine/core/rect_intersection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace eng {

namespace {

enum Corner : std::size_t { kBottomLeft, kTopLeft, kTopRight, kBottomRight, kCorners };

std::array<Point, kCorners> cornersOf(const Rect& rect) {
    const float right = rect.origin.x + rect.size.width;
    const float top = rect.origin.y + rect.size.height;
    return {{{rect.origin.x, rect.origin.y}, {rect.origin.x, top}, {right, top}, {right, rect.origin.y}}};
}

// Which corners of `rect` lie in `other`, in corner order.
std::array<bool, kCorners> cornersInside(const Rect& rect, const Rect& other) {
    const std::array<Point, kCorners> corners = cornersOf(rect);
    std::array<bool, kCorners> inside{};
    for (std::size_t corner = 0; corner < kCorners; ++corner) {
        inside[corner] = other.containsPoint(corners[corner]);
    }
    return inside;
}

// Touching edges count as meeting.
bool meets(const Rect& a, const Rect& b) {
    return a.origin.x <= b.origin.x + b.size.width && b.origin.x <= a.origin.x + a.size.width &&
           a.origin.y <= b.origin.y + b.size.height && b.origin.y <= a.origin.y + a.size.height;
}

} // namespace

std::vector<Point> interPointInRect(const Rect& rect, const Rect& other) {
    const std::array<Point, kCorners> corners = cornersOf(rect);
    const std::array<bool, kCorners> inside = cornersInside(rect, other);
    std::vector<Point> points;
    for (std::size_t corner = 0; corner < kCorners; ++corner) {
        if (inside[corner]) {
            points.push_back(corners[corner]);
        }
    }
    return points;
}

Rect intersectWithRect(const Rect& rect, const Rect& other, bool swapped) {
    const std::array<Point, kCorners> corners = cornersOf(rect);
    const std::array<bool, kCorners> inside = cornersInside(rect, other);
    std::array<std::size_t, kCorners> found{};
    std::size_t count = 0;
    for (std::size_t corner = 0; corner < kCorners; ++corner) {
        if (inside[corner]) {
            found[count++] = corner;
        }
    }
    const float minX = rect.origin.x;
    const float minY = rect.origin.y;
    const float maxX = minX + rect.size.width;
    const float maxY = minY + rect.size.height;
    const float otherMinX = other.origin.x;
    const float otherMinY = other.origin.y;
    const float otherMaxX = otherMinX + other.size.width;
    const float otherMaxY = otherMinY + other.size.height;

    switch (count) {
    case 0:
        if (!meets(rect, other)) {
            return {};
        }
        if (!swapped) {
            return intersectWithRect(other, rect, true);
        }
        {
            const float x = std::max(minX, otherMinX);
            const float y = std::max(minY, otherMinY);
            return {{x, y}, {std::min(maxX, otherMaxX) - x, std::min(maxY, otherMaxY) - y}};
        }
    case 1: {
        // The overlap runs from p to the other's corner facing it, which always lies in this rectangle.
        // The first of the other's corners inside this one is not that corner when the two share a
        // corner or an edge through p (it may be p itself), and would give a rectangle short of the
        // overlap, so the facing corner is taken.
        const Point p = corners[found[0]];
        const Point q = cornersOf(other)[(found[0] + 2) % kCorners];
        return {{std::min(p.x, q.x), std::min(p.y, q.y)}, {std::abs(p.x - q.x), std::abs(p.y - q.y)}};
    }
    case 2: {
        const std::size_t first = found[0];
        const std::size_t second = found[1];
        if (first == kBottomLeft && second == kTopLeft) {
            return {{minX, minY}, {std::abs(otherMaxX - minX), rect.size.height}};
        }
        if (first == kTopLeft && second == kTopRight) {
            return {{minX, otherMinY}, {rect.size.width, std::abs(maxY - otherMinY)}};
        }
        if (first == kTopRight && second == kBottomRight) {
            return {{otherMinX, minY}, {std::abs(maxX - otherMinX), rect.size.height}};
        }
        if (first == kBottomLeft && second == kBottomRight) {
            return {{minX, minY}, {rect.size.width, std::abs(otherMaxY - minY)}};
        }
        return {};
    }
    case kCorners:
        return rect;
    default:
        return {};
    }
}

} // namespace eng

/*
 * Compares two rectangle functions with known results: one lists the corners of the first
 * rectangle that lie in the second, the other gives their overlap. Hand-picked cases cover each
 * way two rectangles can meet, then many random pairs are checked against a simple overlap worked
 * out from the edges. Edges count as inside throughout.
 */
#include "engine/core/rect_intersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <vector>

namespace eng {

// Lies in the namespace of Rect because the test library finds it through the argument's type.
// Failures then show numbers in place of raw bytes.
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", "
         << rect.size.height << ")";
}

} // namespace eng

namespace {

using eng::Point;
using eng::Rect;

// The overlap by its edges, for comparison.
Rect plainOverlap(const Rect& a, const Rect& b) {
    const float left = std::max(a.origin.x, b.origin.x);
    const float bottom = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Strict comparisons keep rectangles that only touch: their overlap has a side of 0 but a real
    // position. Only those apart give the zero rectangle.
    if (right < left || top < bottom) {
        return {};
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

TEST(RectCorners, AreTheOnesInsideInTheirOrder) {
    // The order is bottom left, top left, top right, bottom right. A corner on the other's edge
    // counts, so even a point of size 0 at (10, 10) finds one.
    const Rect a{{0, 0}, {10, 10}};
    struct Case {
        Rect other;
        std::vector<Point> corners;
    };
    for (const Case& c : {
             Case{{{5, 5}, {10, 10}}, {{10, 10}}},
             Case{{{-5, -5}, {30, 30}}, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}},
             Case{{{-5, -1}, {10, 20}}, {{0, 0}, {0, 10}}},
             Case{{{5, -1}, {10, 20}}, {{10, 10}, {10, 0}}},
             Case{{{10, 10}, {0, 0}}, {{10, 10}}},
             Case{{{2, 2}, {3, 3}}, {}},
             Case{{{20, 20}, {5, 5}}, {}},
         }) {
        EXPECT_EQ(eng::interPointInRect(a, c.other), c.corners);
    }
}

TEST(RectIntersections, GiveTheOverlapWithFlushEdges) {
    const Rect a{{0, 0}, {10, 10}};
    struct Case {
        Rect other, overlap;
    };
    for (const Case& c : {
             Case{{{5, 5}, {10, 10}}, {{5, 5}, {5, 5}}},
             Case{{{10, 0}, {10, 10}}, {{10, 0}, {0, 10}}},
             Case{{{20, 20}, {5, 5}}, {}},
             Case{{{2, 2}, {3, 3}}, {{2, 2}, {3, 3}}},
             Case{{{-5, 4}, {20, 2}}, {{0, 4}, {10, 2}}},
             Case{{{-5, -5}, {30, 30}}, a},
             // Each edge covered; the other across one side only.
             Case{{{-5, -1}, {10, 20}}, {{0, 0}, {5, 10}}},
             Case{{{-1, 6}, {20, 10}}, {{0, 6}, {10, 4}}},
             Case{{{7, -1}, {10, 20}}, {{7, 0}, {3, 10}}},
             Case{{{-1, -6}, {20, 10}}, {{0, 0}, {10, 4}}},
             // A corner in common: the other's first corner inside is the shared one.
             Case{{{0, 0}, {5, 5}}, {{0, 0}, {5, 5}}},
             Case{{{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}},
             // Touching at a corner only, and a line and a point inside.
             Case{{{10, 10}, {4, 4}}, {{10, 10}, {0, 0}}},
             Case{{{0, 3}, {0, 4}}, {{0, 3}, {0, 4}}},
             Case{{{4, 4}, {0, 0}}, {{4, 4}, {0, 0}}},
         }) {
        // The overlap must not depend on which rectangle comes first, so each case also runs the
        // other way round.
        EXPECT_EQ(eng::intersectWithRect(a, c.other, false), c.overlap);
        EXPECT_EQ(eng::intersectWithRect(c.other, a, false), c.overlap);
    }
}

// On a coarse grid, so that edges and corners meet often, and with sizes of 0.
TEST(RectIntersections, MatchTheOverlapOfManyRectangles) {
    // A fixed seed keeps the pairs the same from run to run, so the round printed on failure leads
    // back to its pair.
    std::mt19937 random(16);
    std::uniform_int_distribution<int> coordinate(-4, 4);
    std::uniform_int_distribution<int> extent(0, 4);
    const auto anyRect = [&](float unit) {
        // Braces evaluate from left to right, so the draws keep a fixed order, which plain call
        // arguments would not promise.
        return Rect{{coordinate(random) * unit, coordinate(random) * unit},
                    {extent(random) * unit, extent(random) * unit}};
    };
    for (int round = 0; round < 200000; ++round) {
        // Units of 1 and of a quarter keep exact sums; a third makes them round.
        const float unit = round % 3 == 0 ? 1.0F : round % 3 == 1 ? 0.25F : 1.0F / 3;
        // Both rectangles use the same unit; with different ones their edges would seldom meet.
        const Rect a = anyRect(unit);
        const Rect b = anyRect(unit);
        const Rect expected = plainOverlap(a, b);
        const Rect found = eng::intersectWithRect(a, b, false);
        ASSERT_FLOAT_EQ(found.origin.x, expected.origin.x) << round;
        ASSERT_FLOAT_EQ(found.origin.y, expected.origin.y) << round;
        // A size is the difference of two rounded edges, so where 0 is expected a tiny rest may
        // remain. That calls for an absolute tolerance, as one relative to 0 would allow almost
        // nothing.
        ASSERT_NEAR(found.size.width, expected.size.width, 1e-5) << round;
        ASSERT_NEAR(found.size.height, expected.size.height, 1e-5) << round;
    }
}

} // namespace

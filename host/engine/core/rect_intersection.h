#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"

#include <vector>

namespace eng {

// The corners of `rect` that lie in `other`, edges included, in the order (minX, minY), (minX, maxY),
// (maxX, maxY), (maxX, minY).
ENG_EXPORT std::vector<Point> interPointInRect(const Rect& rect, const Rect& other);

// The overlap of two rectangles of sizes of 0 or more, worked out from the corners that each has inside
// the other. Rectangles that only touch give the shared edge or corner, of zero width or height;
// rectangles that do not meet give the zero rectangle. Callers pass false for `swapped`, which is true
// when the operation calls itself with the two exchanged.
ENG_EXPORT Rect intersectWithRect(const Rect& rect, const Rect& other, bool swapped);

} // namespace eng

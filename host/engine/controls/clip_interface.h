#pragma once

#include "engine/core/export.h"
#include "engine/core/geometry.h"

namespace eng {

class Node;

// What a node that clips its children keeps for the clipping nodes below it: they cut their own
// rectangle to the nearest enclosing one. Main thread.
class ENG_EXPORT ClipInterface {
public:
    // The first of the node and its ancestors, the node first, that clips; or null.
    static ClipInterface* isInClipContainer(Node* node);
    // At a visit: the clip rectangle is the view's world rectangle, cut while clipping is on to that of
    // the clip found from `parent` up, which is kept. Answers drawable: whether anything is left of it.
    bool updateClipRect(const Rect& view, Node* parent);

    // Whether the rectangle is cut to the enclosing clip's.
    bool clippingOn = false;
    // False when the last clip rectangle was empty: the children were then not visited.
    bool drawable = true;
    // World points, as of the last visit.
    Rect clipRect;
    // The nearest clip above, as found at the last visit; not retained.
    ClipInterface* enclosingClip = nullptr;

protected:
    ~ClipInterface() = default;
};

} // namespace eng

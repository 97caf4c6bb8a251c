/*
 * Finds the nearest clipping ancestor and narrows a node's world rectangle to it. The ancestor's
 * own clipRect is used as it stands, so ancestors must be updated before their descendants in a
 * visit.
 */
#include "engine/controls/clip_interface.h"

#include "engine/core/rect_intersection.h"
#include "engine/scene/node.h"

namespace eng {

ClipInterface* ClipInterface::isInClipContainer(Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* clip = dynamic_cast<ClipInterface*>(node)) {
            return clip;
        }
    }
    return nullptr;
}

bool ClipInterface::updateClipRect(const Rect& view, Node* parent) {
    clipRect = view;
    // With clipping off this stays null and clipRect remains the whole view.
    enclosingClip = clippingOn ? isInClipContainer(parent) : nullptr;
    if (enclosingClip) {
        clipRect = intersectWithRect(clipRect, enclosingClip->clipRect, false);
    }
    drawable = clipRect.size.width != 0 && clipRect.size.height != 0;
    return drawable;
}

} // namespace eng

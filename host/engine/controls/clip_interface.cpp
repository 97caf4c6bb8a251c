#include "engine/controls/clip_interface.h"

#include "engine/scene/node.h"

#include <algorithm>

namespace eng {

Rect intersectWithRect(const Rect& a, const Rect& b) {
    const float left = std::max(a.origin.x, b.origin.x);
    const float bottom = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (right < left || top < bottom) {
        return {};
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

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
    enclosingClip = clippingOn ? isInClipContainer(parent) : nullptr;
    if (enclosingClip) {
        clipRect = intersectWithRect(clipRect, enclosingClip->clipRect);
    }
    drawable = clipRect.size.width != 0 && clipRect.size.height != 0;
    return drawable;
}

} // namespace eng

#pragma once

#include "engine/scene/node.h"

namespace support {

// A plain autoreleased node of that size and anchor, for boxes to lay out.
inline eng::Node* block(float width, float height, eng::Point anchor = {}) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({width, height});
    node->setAnchorPoint(anchor);
    return node;
}

} // namespace support

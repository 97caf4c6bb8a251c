#include "ui/lists/qz_ui_scroll_interface.h"

#include "engine/input/touch.h"
#include "ui/core/qz_ui_component.h"

#include <cmath>

ChildDragStep childDragStep(int type, QZUIComponent* child, eng::Touch* touch, float threshold) {
    if (!touch || !child) {
        return ChildDragStep::None;
    }
    switch (type) {
    case 0:
        return ChildDragStep::Press;
    case 1: {
        const eng::Point start = child->getTouchStartPos();
        const eng::Point now = touch->getLocation();
        return std::hypot(now.x - start.x, now.y - start.y) > threshold ? ChildDragStep::Move
                                                                        : ChildDragStep::None;
    }
    case 2:
    case 3:
        return ChildDragStep::Release;
    default:
        return ChildDragStep::None;
    }
}

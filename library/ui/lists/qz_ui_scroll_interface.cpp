#include "ui/lists/qz_ui_scroll_interface.h"

#include "engine/input/touch.h"
#include "ui/core/qz_ui_component.h"

#include <cmath>

void QZUIScrollInterface::interceptWithThreshold(int type, QZUIComponent* child, eng::Touch* touch,
                                                 float threshold) {
    if (!touch || !child) {
        return;
    }
    switch (type) {
    case 0:
        handlePressLogic(touch);
        break;
    case 1: {
        const eng::Point start = child->getTouchStartPos();
        const eng::Point now = touch->getLocation();
        if (std::hypot(now.x - start.x, now.y - start.y) > threshold) {
            handleMoveLogic(touch);
        }
        break;
    }
    case 2:
    case 3:
        handleReleaseLogic(touch);
        break;
    default:
        break;
    }
}

#pragma once

class QZUIComponent;

namespace eng {
class Touch;
}

// How a scrolling container takes over a drag that began on a widget inside it: the widget keeps its
// touch and reports its phases upward, and the container runs its own scrolling on that touch.
class QZUIScrollInterface {
public:
    virtual ~QZUIScrollInterface() = default;

    // Starts the container's scrolling for a touch that a child claimed.
    virtual void handlePressLogic(eng::Touch* touch) = 0;
    // Moves the content with that touch.
    virtual void handleMoveLogic(eng::Touch* touch) = 0;
    // Ends the scrolling for that touch.
    virtual void handleReleaseLogic(eng::Touch* touch) = 0;
    // Picks, for one reported phase (0 press, 1 move, 2 release, 3 cancel), which of the three runs.
    virtual void interceptTouchEvent(int type, QZUIComponent* child, eng::Touch* touch) = 0;

protected:
    // The common choice: a press presses, a move further than the threshold (in points) from the child's
    // start moves, and a release or a cancel releases.
    void interceptWithThreshold(int type, QZUIComponent* child, eng::Touch* touch, float threshold);
};

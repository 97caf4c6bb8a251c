#pragma once

class QZUIComponent;

namespace eng {
class Touch;
}

// Which of a container's own press, move and release a phase of a child's touch runs.
enum class ChildDragStep { None, Press, Move, Release };

// The common rule of taking over a child's drag, for one reported phase (0 press, 1 move, 2 release,
// 3 cancel): a press presses, a move further than the threshold (points) from where the child's touch
// began moves, and a release or a cancel releases. Nothing without a touch or a child.
ChildDragStep childDragStep(int type, QZUIComponent* child, eng::Touch* touch, float threshold);

// Runs on the container the step that childDragStep picks: its handlePressLogic, handleMoveLogic or
// handleReleaseLogic with the touch.
template <class Container>
void routeChildTouch(Container& container, int type, QZUIComponent* child, eng::Touch* touch,
                     float threshold) {
    switch (childDragStep(type, child, touch, threshold)) {
    case ChildDragStep::Press:
        container.handlePressLogic(touch);
        break;
    case ChildDragStep::Move:
        container.handleMoveLogic(touch);
        break;
    case ChildDragStep::Release:
        container.handleReleaseLogic(touch);
        break;
    case ChildDragStep::None:
        break;
    }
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
};

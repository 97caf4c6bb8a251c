/*
 * Runs the two actions that move a progress bar's value over time, one linear and one eased, and
 * compares the values after chosen steps. Actions are started on a target and stepped by hand,
 * without a scheduler, so elapsed time is the sum of the steps. The checks also cover reversing,
 * cloning, a target that is no progress bar, and use from scripts.
 */
#include "ui/lists/qz_progress_actions.h"

#include "engine/scene/color_node.h"
#include "tests/support/lua_run.h"
#include "ui/lists/qz_progress_bar.h"

#include <gtest/gtest.h>

namespace {

// A sprite bar: it has no minimum of its own after a layout, and takes any value up to 100.
eng::RefPtr<QZProgressBar> bar() {
    return QZProgressBar::create(eng::autoreleased(eng::makeRef<eng::Sprite>()),
                                 eng::autoreleased(eng::makeRef<eng::Sprite>()));
}

// The values of the bar after each of the steps, in seconds.
std::vector<float> run(eng::ActionInterval* action, QZProgressBar* target,
                       std::initializer_list<float> steps) {
    // Holds the action for the whole run, because the caller passes a bare pointer and keeps no
    // reference.
    const eng::RefPtr<eng::ActionInterval> held(action);
    std::vector<float> values;
    action->startWithTarget(target);
    // The first step counts in full: a single step of 1 finishes an action of 1 second, and a step
    // of 0 shows the starting value.
    for (const float step : steps) {
        action->step(step);
        values.push_back(target->getValue());
    }
    return values;
}

TEST(ProgressActions, MoveInAStraightLineOrEasedAndTheEasedOneEndsShort) {
    const auto target = bar();
    // Halfway through, the value is 20 + 0.5 * 80 = 60.
    EXPECT_EQ(run(QZProgressMoveTo::create(2, 20, 100), target.get(), {0, 1, 1}),
              (std::vector<float>{20, 60, 100}));
    // The easing curve starts at 2^-11 and ends at 1 - 2^-11 instead of 0 and 1, so the bar begins
    // just above 0 and stops just below 100. Code that waits for exactly 100 must not rely on it.
    EXPECT_EQ(run(QZProgressEaseExponentialInOut::create(2, 0, 100), target.get(), {0, 1, 1}),
              (std::vector<float>{100 * 0.00048828125F, 50, 100 * 0.99951171875F}));
    // Each step is clamped by the bar.
    EXPECT_EQ(run(QZProgressMoveTo::create(1, 50, 300), target.get(), {1}), (std::vector<float>{100}));
    // A negative duration yields no action.
    EXPECT_EQ(QZProgressMoveTo::create(-1, 0, 1), nullptr);
}

TEST(ProgressActions, AReverseRunsBackOverTheSameTimeAndACloneAlike) {
    const eng::RefPtr<QZProgressMoveTo> forth = QZProgressMoveTo::create(3, 20, 80);
    const eng::RefPtr<eng::ActionInterval> back = forth->reverse();
    // The reverse has to be the same kind of action with its ends swapped, not a generic wrapper,
    // as the cast shows.
    auto* reversed = dynamic_cast<QZProgressMoveTo*>(back.get());
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getDuration(), 3);
    EXPECT_EQ(reversed->getFrom(), 80);
    EXPECT_EQ(reversed->getTo(), 20);
    // The clone must keep the eased class; a copy of the linear kind would move differently.
    const eng::RefPtr<eng::ActionInterval> eased = QZProgressEaseExponentialInOut::create(3, 20, 80)->clone();
    auto* copy = dynamic_cast<QZProgressEaseExponentialInOut*>(eased.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getFrom(), 20);
    EXPECT_EQ(copy->getTo(), 80);
    EXPECT_EQ(copy->getDuration(), 3);
}

TEST(ProgressActions, LeaveANodeOfAnotherKindAlone) {
    const eng::RefPtr<eng::ColorNode> node = eng::ColorNode::create();
    const eng::RefPtr<QZProgressMoveTo> action = QZProgressMoveTo::create(1, 0, 50);
    action->startWithTarget(node.get());
    // The target is no progress bar, so there is no value to set, but time still passes and the
    // action ends.
    action->step(1);
    EXPECT_TRUE(action->isDone());
}

TEST(ProgressActions, ScriptsMakeAndRunThem) {
    // `update` takes a fraction of the duration, not seconds: 0.5 is the middle of the eased
    // action although it was set up anew to last 2 seconds. Halfway from 10 to 90 and from 100 to
    // 0 are both 50.
    EXPECT_EQ(support::runLua(R"(
        local bar = QZProgressBar:create(eng.Sprite:new(), eng.Sprite:new())
        local action = QZProgressMoveTo:create(1, 10, 90)
        action:startWithTarget(bar)
        action:update(0.5)
        local half = bar:getValue()
        local eased = QZProgressEaseExponentialInOut:create(1, 0, 100)
        eased:initWithDuration(2, 100, 0)
        eased:startWithTarget(bar)
        eased:update(0.5)
        return half .. " " .. bar:getValue() .. " " .. eased:getDuration()
    )"),
              "50 50 2");
}

} // namespace

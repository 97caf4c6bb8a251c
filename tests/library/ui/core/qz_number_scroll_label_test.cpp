/*
 * Drives a label that counts to a number by rolling its digits, one simulated frame at a time, and
 * checks numbers, digit positions and the end of the count. Setting a target fixes the step and
 * the step time, and the count moves once the label is scheduled and the scheduler is updated. A
 * digit that changes is replaced by a new label that rolls in while the old one leaves, so the
 * tests fetch the digit labels anew after each step. The label takes itself off the schedule when
 * the count is over.
 */
#include "ui/core/qz_number_scroll_label.h"

#include "engine/core/scheduler.h"
#include "engine/effects/effect_type.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace {

using support::runLua;

// The helpers advance only the scheduler, by 16 ms a frame, so nothing is drawn and the results
// don't depend on real time.
class NumberScrollLabels : public support::TouchScene {
protected:
    // A label of `count` digits 20x30 cells, at `number`, in the running scene, its first frame run: the
    // count that init starts has ended.
    eng::RefPtr<QZNumberScrollLabel> label(int number, int count, float height = 30, float scale = 1) {
        eng::RefPtr<QZNumberScrollLabel> made(QZNumberScrollLabel::create("", number, count, {20, 30}, '0'));
        made->setComponentScale(scale);
        made->setSingleComponentSize({20, height});
        director->getRunningScene()->addChild(made.get());
        frame();
        return made;
    }
    static void frame() { eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16)); }
    // The digits' texts from the left.
    static std::string digits(const QZNumberScrollLabel& label) {
        std::string text;
        const auto& labels = label.getDigitLabels();
        // Index 0 is the units digit, so the loop runs down. The test comes before the decrement,
        // which lets the unsigned index reach 0 without wrapping.
        for (auto place = labels.size(); place-- > 0;) {
            text += labels[place]->getString() + (place ? " " : "");
        }
        return text;
    }
    // Frames until the count ends (at most `limit`), with the numbers shown after each step.
    static std::vector<int> countSteps(QZNumberScrollLabel& label, int limit = 2000) {
        // Frames in which a roll is merely under way add nothing. The limit keeps a count that
        // never finishes from hanging the test.
        std::vector<int> shown;
        for (int frames = 0; frames < limit && label.isUpdateScheduled(); ++frames) {
            const int before = label.getDisplayedNumber();
            frame();
            if (label.getDisplayedNumber() != before) {
                shown.push_back(label.getDisplayedNumber());
            }
        }
        return shown;
    }
};

TEST_F(NumberScrollLabels, CountsUpInFifteenthsRollingTheChangedDigitsAndEndsUnscheduled) {
    const auto counter = label(0, 3);
    EXPECT_FALSE(counter->isUpdateScheduled());
    EXPECT_EQ(digits(*counter), "0 0 0");
    counter->setCountingNumber(100);
    // The step is 100 / 15 in whole numbers, and the step time is 0.8 s shared over the distance:
    // 0.8 / 100.
    EXPECT_EQ(counter->getStep(), 6);
    EXPECT_FLOAT_EQ(counter->getStepTime(), 0.008F);
    counter->scheduleUpdate();

    // The first step: the units digit rolls in from above while the old one leaves downwards; the
    // others stay the labels they were.
    const auto tens = counter->getDigitLabels()[1];
    const auto units = counter->getDigitLabels()[0];
    frame();
    EXPECT_EQ(counter->getDisplayedNumber(), 6);
    EXPECT_EQ(counter->getDigitLabels()[1], tens.get());
    EXPECT_NE(counter->getDigitLabels()[0], units.get());
    // The rest height is 15, half a cell, and the new digit starts one cell of 30 above it. The
    // fourth child is the old digit on its way out.
    EXPECT_FLOAT_EQ(counter->getDigitLabels()[0]->getPositionY(), 45);
    EXPECT_FLOAT_EQ(counter->getDigitLabels()[0]->getPositionX(), 50);
    EXPECT_EQ(counter->getChildrenCount(), 4);

    const std::vector<int> steps = countSteps(*counter);
    // The step to 6 is already done, so 12 to 96 makes 15 more, and the last step is cut from 102
    // to 100.
    ASSERT_EQ(steps.size(), 16U);
    EXPECT_EQ(steps[14], 96);
    EXPECT_EQ(steps.back(), 100);
    EXPECT_EQ(digits(*counter), "1 0 0");
    EXPECT_EQ(counter->getChildrenCount(), 3);
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0);
    for (const auto& digit : counter->getDigitLabels()) {
        EXPECT_FLOAT_EQ(digit->getPositionY(), 15);
    }

    // Down by ones, each new digit entering from below.
    counter->setCountingNumber(97);
    // 3 / 15 would be 0, so a step is at least one in the direction of the count. The time is 0.8
    // / 3. From 100 to 99 all three digits change, and each enters at 15 - 30 = -15.
    EXPECT_EQ(counter->getStep(), -1);
    EXPECT_NEAR(counter->getStepTime(), 0.2667F, 1e-4);
    counter->scheduleUpdate();
    frame();
    EXPECT_EQ(digits(*counter), "0 9 9");
    EXPECT_FLOAT_EQ(counter->getDigitLabels()[2]->getPositionY(), -15);
}

TEST_F(NumberScrollLabels, ARollThatEndsBesideItsRestHeightStillLetsTheCountGoOn) {
    // Cells 3 high at a scale of 0.3: a roll ends a rounding error away from the rest height.
    const auto counter = label(0, 1, 3, 0.3F);
    counter->setCountingNumber(5);
    counter->scheduleUpdate();
    const std::vector<int> steps = countSteps(*counter);
    // A roll that had to meet its rest height exactly would never finish here, and the count would
    // stay short of 5 until the frame limit.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(counter->isUpdateScheduled());
}

TEST_F(NumberScrollLabels, CountsAcrossTheWholeRangeOfInts) {
    const auto counter = label(INT_MIN, 12);
    // Each digit other than 0 carries the sign of the number, and places without a digit show 0.
    EXPECT_EQ(digits(*counter), "0 0 -2 -1 -4 -7 -4 -8 -3 -6 -4 -8");
    counter->setCountingNumber(INT_MAX);
    // The distance is 4294967295, more than an int holds, so it has to be worked out in a wider
    // type. It divides by 15 without a remainder, hence exactly 15 steps.
    EXPECT_EQ(counter->getStep(), 286331153);
    EXPECT_GT(counter->getStepTime(), 0);
    counter->scheduleUpdate();
    const std::vector<int> steps = countSteps(*counter);
    EXPECT_EQ(steps.size(), 15U);
    EXPECT_EQ(counter->getDisplayedNumber(), INT_MAX);
    EXPECT_EQ(digits(*counter), "0 0 2 1 4 7 4 8 3 6 4 7");
}

TEST_F(NumberScrollLabels, ShowsItsDigitsFromTheLeftAndTheirSignsWithNoMapAtAll) {
    const auto counter = label(42, 3);
    EXPECT_EQ(digits(*counter), "0 4 2");
    EXPECT_EQ(counter->getContentSize(), (eng::Size{60, 30}));
    EXPECT_FLOAT_EQ(counter->getDigitLabels()[2]->getPositionX(), 10);
    counter->initCountingNumber(-42);
    // Setting the number alone leaves the digit labels as they were; only the reload writes the
    // signs.
    EXPECT_EQ(digits(*counter), "0 4 2");
    counter->reloadAllComponents();
    EXPECT_EQ(digits(*counter), "0 -4 -2");
    // With no digits there is nothing to roll, and the shown number stays put even though a count
    // was asked for.
    counter->setComponentCount(0);
    counter->setCountingNumber(7);
    counter->scheduleUpdate();
    frame();
    EXPECT_EQ(counter->getDisplayedNumber(), -42);
}

TEST_F(NumberScrollLabels, TheGlowStaysOnTheDigitsThatRollIn) {
    const auto counter = label(1, 1);
    counter->setEffectEnable(true);
    counter->setEffectOutGlow(2, {255, 0, 0}, 1);
    counter->setCountingNumber(2);
    counter->scheduleUpdate();
    frame();
    ASSERT_EQ(counter->getDisplayedNumber(), 2);
    // The 2 is a new label, so the effect must be handed on to it when it rolls in.
    EXPECT_TRUE(counter->getDigitLabels()[0]->isEffectEnabled());
    counter->setEffectEnable(false);
    EXPECT_FALSE(counter->getDigitLabels()[0]->isEffectEnabled());
}

TEST_F(NumberScrollLabels, ScriptsCountAndHearTheEndOnceAStepTimeAfterTheLastRoll) {
    // The handler adds 10 for every argument it gets, so the plain counts below also prove that it
    // is called with none. The 48 is the character code of "0".
    EXPECT_EQ(runLua(R"(
        ends = 0
        local made = QZNumberScrollLabel:create("", 3, 2, {width = 20, height = 30}, "0")
        made:setSingleComponentSize({width = 20, height = 30})
        made:registerScrollEndFunc(function(...) ends = ends + 1 + select('#', ...) * 10 end)
        eng.Director:getInstance():getRunningScene():addChild(made)
        counter = made
        return made:getStartCharMap() .. ' ' .. made:getCountingNumber())"),
              "48 3");
    // The first frame ends the count that init started, with the handler already there.
    frame();
    frame();
    EXPECT_EQ(runLua("return ends"), "1");
    runLua("counter:setCountingNumber(5) counter:scheduleUpdate()");
    const auto* counter =
        dynamic_cast<QZNumberScrollLabel*>(director->getRunningScene()->getChildren()[0].get());
    ASSERT_NE(counter, nullptr);
    // From 3 to 5 the step time is 0.8 / 2 = 0.4 s. The label leaves the schedule first, and the
    // handler is still silent after 20 frames (320 ms) but has run after 30 (480 ms).
    for (int frames = 0; frames < 200 && counter->isUpdateScheduled(); ++frames) {
        frame();
    }
    EXPECT_EQ(runLua("return ends"), "1");
    // 0.4 s after the last roll.
    for (int frames = 0; frames < 20; ++frames) {
        frame();
    }
    EXPECT_EQ(runLua("return ends"), "1");
    for (int frames = 0; frames < 10; ++frames) {
        frame();
    }
    EXPECT_EQ(runLua("return ends"), "2");
    // Drops the script's reference, so the global doesn't keep the label alive after the test.
    runLua("counter = nil");
}

TEST_F(NumberScrollLabels, LabelsFromNewAreSafeToCall) {
    // The 65 is the character code of "A". The extra brackets around the last call turn even an
    // empty result into a single nil, because Lua's tostring raises an error when it gets no
    // argument.
    EXPECT_EQ(runLua(R"(
        local bare = QZNumberScrollLabel:new()
        bare:setCountingNumber(9)
        bare:update(0)
        bare:initAllComponents()
        bare:reloadAllComponents()
        bare:setEffectEnable(true)
        bare:update(0)
        local made = QZNumberScrollLabel:new("", 12, 2, {width = 10, height = 10}, "")
        made:setStartCharMap("A")
        made:initAllComponents()
        return made:getCountingNumber() .. ' ' .. made:getStartCharMap() .. ' ' .. made:getChildrenCount() .. ' ' ..
            tostring((QZNumberScrollLabel:new(1))))"),
              "12 65 2 nil");
}

} // namespace

/*
 * Checks a countdown text through its script calls: how it formats a number of seconds, when its
 * tick and end handlers run, and how it stops, restarts and ends. The fixture creates the counter
 * in Lua and adds it to the running scene. Its handlers append to the Lua global `heard`, which
 * the tests compare as one string, so the order of the calls counts as well as their number. Time
 * passes when a test updates the scheduler or calls the update callback itself, so nothing waits
 * for a real clock.
 */
#include "ui/text/qz_down_counter.h"

#include "engine/core/scheduler.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using support::runLua;

// A counter in the running scene, with handlers that write down what they hear into `heard`.
class DownCounter : public support::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        runLua("heard = ''");
    }
    void TearDown() override {
        // The script lets go of the counter before the scheduler is emptied and the scene goes, so
        // that neither the Lua global nor a scheduled update carries it into the next test.
        runLua("counter = nil collectgarbage()");
        eng::Scheduler::getInstance()->unscheduleAll();
        TouchScene::TearDown();
    }

    // The format is pasted into a single-quoted Lua string, so it must hold no quote or backslash.
    // An end handler called without an argument writes `end nil;`.
    static void make(const std::string& format, int seconds) {
        runLua("counter = QZDownCounter:create('" + format + "', {width = 0, height = 0}, {fontSize = 20}, " +
               std::to_string(seconds) + R"()
            counter:setTag(7)
            eng.Director:getInstance():getRunningScene():addChild(counter)
            counter:registerTickScriptFunc(function(map)
                heard = heard .. 'tick ' .. map.totalSecs .. ' ' .. map.tag .. ' ' .. tostring(map.self == counter) .. ';'
            end)
            counter:registerEndScriptFunc(function(map) heard = heard .. 'end ' .. tostring(map) .. ';' end))");
    }
    // One update per second, not one long update, so that each second gets its own tick.
    static void seconds(int count) {
        for (int second = 0; second < count; ++second) {
            eng::Scheduler::getInstance()->update(std::chrono::seconds(1));
        }
    }
    static std::string shown() { return runLua("return counter:getText()"); }
};

// 3725 is 1 * 3600 + 2 * 60 + 5, and 90061 is one day, one hour, one minute and one second. Days
// may take more than two digits, and a negative time reads as zero.
TEST_F(DownCounter, FormatsReplaceTheFirstOfEachPlaceholderAndNothingElse) {
    const struct {
        const char* format;
        long seconds;
        const char* shown;
    } cases[] = {
        {"%h:%m:%s", 3725, "01:02:05"},
        {"%h:%m:%s", 0, "00:00:00"},
        {"%d %h:%m:%s", 90061, "01 01:01:01"},
        {"%d days", 86400L * 123, "123 days"},
        {"%s and %s", 5, "05 and %s"},
        // Nothing of printf: these stay as they are.
        {"%n%x%p%%%5d", 3, "%n%x%p%%%5d"},
        {"%m%s", -5, "0000"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(runLua(std::string("return QZDownCounter:toFormatStringByTime('") + each.format + "', " +
                         std::to_string(each.seconds) + ")"),
                  each.shown)
            << each.format;
    }
}

TEST_F(DownCounter, CountsToZeroWithATickEachSecondAndEndsTheSecondAfter) {
    make("%m:%s", 2);
    EXPECT_EQ(shown(), "00:02");
    seconds(1);
    EXPECT_EQ(shown(), "00:01");
    seconds(1);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_EQ(runLua("return heard"), "tick 1 7 true;tick 0 7 true;");
    // Zero stays on show for a whole second: a count of 2 ticks at 1 and at 0, then ends on the
    // third update. Later updates must add neither a tick nor a second end.
    seconds(1);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_EQ(runLua("return heard"), "tick 1 7 true;tick 0 7 true;end nil;");
    seconds(3);
    EXPECT_EQ(runLua("return heard .. counter:getTotalSecond()"), "tick 1 7 true;tick 0 7 true;end nil;0");
}

// 1.6 rounds to 2, so 10 becomes 8; 0.4 rounds to 0, yet the tick is still heard. In the last part
// the total saturates at the top of its range, and an elapsed time of 1e30 takes off no more than
// 1e15 seconds.
TEST_F(DownCounter, ElapsedTimeIsRoundedAndANegativeTotalEndsAtOnce) {
    make("%s", 10);
    runLua("counter:updateDownCounterCallback(1.6)");
    EXPECT_EQ(shown(), "08");
    runLua("counter:updateDownCounterCallback(0.4)");
    EXPECT_EQ(shown(), "08");
    runLua("counter:setTotalSecond(-5)");
    EXPECT_EQ(shown(), "00");
    EXPECT_EQ(runLua("return heard .. counter:getTotalSecond()"), "tick 8 7 true;tick 8 7 true;end nil;0");

    // Whatever a script passes, the count stays a whole number of seconds, at most the largest one.
    EXPECT_EQ(runLua(R"(
        counter:setTotalSecond(2^63 - 1024)
        counter:updateDownCounterCallback(-1e30)
        local most = counter:getTotalSecond() == 2^63
        counter:updateDownCounterCallback(0/0)
        counter:updateDownCounterCallback(1e30)
        return tostring(most) .. ' ' .. tostring(counter:getTotalSecond() == 2^63 - 1e15))"),
              "true true");
}

TEST_F(DownCounter, StoppingHoldsTheCountAndStartingCountsOnFromThen) {
    make("%s", 5);
    runLua("counter:stopDownCounter()");
    seconds(2);
    EXPECT_EQ(shown(), "05");
    runLua("counter:startDownCounter() counter:setFormatString('left %s')");
    seconds(1);
    EXPECT_EQ(runLua("return counter:getText() .. '|' .. counter:getFormatString()"), "left 04|left %s");
}

TEST_F(DownCounter, AHandlerThatDestroysItsCounterEndsTheSecondSafely) {
    make("%s", 3);
    runLua(R"(
        counter:registerTickScriptFunc(function(map)
            map.self:removeFromParent()
            map.self:unregisterTickScriptFunc()
            counter = nil
            collectgarbage()
        end))");
    seconds(1);
    eng::drainAutoreleasePool();
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
    // The count was 3 and one second has passed, so three more reach the update on which a living
    // counter would write its end.
    seconds(3);
    EXPECT_EQ(runLua("return heard"), "");
}

TEST_F(DownCounter, ACounterMadeByNewIsSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local bare = QZDownCounter:new()
        bare:setTotalSecond(3)
        bare:updateDownCounterCallback(1)
        bare:startDownCounter()
        bare:registerEndScriptFunc(function() end)
        bare:setTotalSecond(-1)
        bare:stopDownCounter()
        return bare:getTotalSecond() .. bare:getFormatString() .. bare:getText())"),
              "0");
}

} // namespace

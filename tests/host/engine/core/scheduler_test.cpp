/*
 * Steps the shared scheduler in frames of 16 milliseconds and counts the callbacks. The tests
 * cover targets that go away or unschedule themselves while being called, the timing options, and
 * the same from Lua.
 */
#include "engine/core/scheduler.h"

#include "tests/support/lua_run.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using eng::Scheduler;
using support::runLua;

class Target : public eng::Ref {};

void frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Scheduler::getInstance()->update(16ms);
    }
}

TEST(Scheduler, ATargetMayUnscheduleOrDeleteItselfInItsCallback) {
    Scheduler* scheduler = Scheduler::getInstance();
    // Held by a plain pointer with a single reference, so the release in its callback destroys it
    // while the scheduler is still calling it.
    auto* doomed = new Target;
    const auto quitter = eng::makeRef<Target>();
    const auto bystander = eng::makeRef<Target>();
    int doomedRuns = 0;
    int doomedSecondRuns = 0;
    int quitterRuns = 0;
    int bystanderRuns = 0;
    scheduler->schedule(doomed, 1, [&](float) {
        ++doomedRuns;
        doomed->release();
    });
    scheduler->schedule(doomed, 2, [&](float) { ++doomedSecondRuns; });
    scheduler->schedule(quitter.get(), 1, [&](float) {
        ++quitterRuns;
        scheduler->unschedule(quitter.get(), 1);
    });
    scheduler->schedule(bystander.get(), 1, [&](float) { ++bystanderRuns; });
    frames(3);
    EXPECT_EQ(doomedRuns, 1);
    // The second callback of the destroyed target was due in the same frame, yet it must not run
    // even once.
    EXPECT_EQ(doomedSecondRuns, 0);
    EXPECT_EQ(quitterRuns, 1);
    EXPECT_EQ(bystanderRuns, 3);
    EXPECT_FALSE(scheduler->isScheduled(quitter.get(), 1));
}

// Six frames make 96 milliseconds. An interval of 0.032 is due every second frame, so 3 times. Two
// repeats come on top of the first run, which gives 3. A delay of 0.05 has not passed after 48
// milliseconds but has after 64, so frames 4, 5 and 6 run.
TEST(Scheduler, IntervalsRepeatsAndDelaysCountInWholeFrames) {
    Scheduler* scheduler = Scheduler::getInstance();
    const auto target = eng::makeRef<Target>();
    std::vector<float> everyOther;
    int repeated = 0;
    int delayed = 0;
    scheduler->schedule(target.get(), 1, [&](float elapsed) { everyOther.push_back(elapsed); },
                        {.interval = 0.032F});
    scheduler->schedule(target.get(), 2, [&](float) { ++repeated; }, {.repeats = 2});
    scheduler->schedule(target.get(), 3, [&](float) { ++delayed; }, {.delay = 0.05F});
    frames(6);
    EXPECT_EQ(everyOther.size(), 3U);
    // The callback gets the time since its last run, two frames, and not the length of one frame.
    EXPECT_FLOAT_EQ(everyOther[1], 0.032F);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(delayed, 3);
}

TEST(Scheduler, AScriptCallbackMayUnscheduleItself) {
    // The id is a global because the callback reads it later, when the call that returns it has
    // long finished.
    runLua(R"(
        local scheduler = eng.Scheduler:getInstance()
        runs = 0
        id = scheduler:schedule(function(elapsed) runs = runs + 1 scheduler:unschedule(id) end)
        kept = scheduler:schedule(function(elapsed) last = elapsed end, 0.032))");
    frames(4);
    // The elapsed time is a float widened to a Lua number, which is where the extra digits of
    // 0.032 come from.
    EXPECT_EQ(runLua("return runs .. ' ' .. last"), "1 0.032000001519918");
    // Unscheduling also frees the script function, so only the handler of the kept callback
    // remains.
    EXPECT_EQ(eng::LuaEngine::existing()->getHandlerCount(), 1);
}

} // namespace

#include "engine/actions/composite_actions.h"

#include "engine/actions/call_func.h"
#include "engine/actions/interval_actions.h"
#include "tests/host/engine/actions/action_frames.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using eng::makeRef;
using eng::Node;
using support::frames;
using support::Recorder;
using support::runningNode;
using testing::ElementsAre;
using testing::FloatNear;

TEST(Sequence, EachPartGetsItsOwnLastUpdateAlsoWhenAFramePassesSeveral) {
    const auto node = runningNode();
    std::vector<float> log;
    std::vector<std::string> order;
    const auto first = makeRef<Recorder>(0.1F, &log);
    const auto second = makeRef<Recorder>(0.2F, &log);
    auto* call =
        eng::CallFunc::create([&](Node*) { order.push_back("call at " + std::to_string(log.size())); });
    const auto last = makeRef<Recorder>(0, &log);
    node->runAction(eng::Sequence::create({first.get(), call, second.get(), last.get()}));
    frames(1, 50ms);
    EXPECT_THAT(log, ElementsAre(FloatNear(0.5F, 1e-6F)));
    // 0.15 s in all: the first ends, the call runs, and the second is a quarter through.
    frames(1, 100ms);
    EXPECT_THAT(log, ElementsAre(FloatNear(0.5F, 1e-6F), 1, FloatNear(0.25F, 1e-5F)));
    EXPECT_THAT(order, ElementsAre("call at 2"));
    frames(1, 5s);
    EXPECT_THAT(log, ElementsAre(FloatNear(0.5F, 1e-6F), 1, FloatNear(0.25F, 1e-5F), 1, 1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST(Sequence, MovesOneAfterAnotherAndReversesInTheOtherOrder) {
    const auto node = runningNode();
    auto* there = eng::Sequence::create({eng::MoveBy::create(1, {10, 0}), eng::MoveBy::create(1, {0, 10})});
    node->runAction(there);
    frames(1, 1500ms);
    EXPECT_EQ(node->getPosition().x, 10);
    EXPECT_EQ(node->getPosition().y, 5);
    frames(1, 500ms);
    node->runAction(there->reverse());
    frames(1, 500ms);
    EXPECT_EQ(node->getPosition().y, 5);
    frames(1, 1000ms);
    EXPECT_EQ(node->getPosition().x, 5);
    frames(1, 500ms);
    EXPECT_EQ(node->getPosition().x, 0);
    EXPECT_EQ(node->getPosition().y, 0);
    EXPECT_EQ(eng::Sequence::create({eng::MoveTo::create(1, {})})->reverse(), nullptr);
    EXPECT_THROW(eng::Sequence::create({nullptr}), std::invalid_argument);
}

TEST(Spawn, RunsItsPartsTogetherForTheLongestDuration) {
    const auto node = runningNode();
    std::vector<float> shortLog;
    std::vector<float> longLog;
    auto* both = eng::Spawn::create(
        {makeRef<Recorder>(0.1F, &shortLog).get(), makeRef<Recorder>(0.4F, &longLog).get()});
    EXPECT_EQ(both->getDuration(), 0.4F);
    node->runAction(both);
    frames(3, 100ms);
    EXPECT_THAT(shortLog, ElementsAre(1));
    EXPECT_THAT(longLog,
                ElementsAre(FloatNear(0.25F, 1e-6F), FloatNear(0.5F, 1e-6F), FloatNear(0.75F, 1e-6F)));
    frames(1, 100ms);
    EXPECT_THAT(longLog.back(), 1);
    EXPECT_FALSE(node->getNumberOfRunningActions());
}

TEST(Repeat, EachRoundStartsAfreshAndEndsAtOne) {
    const auto node = runningNode();
    std::vector<float> log;
    int calls = 0;
    node->runAction(eng::Repeat::create(makeRef<Recorder>(0.1F, &log).get(), 3));
    node->runAction(eng::Repeat::create(eng::CallFunc::create([&](Node*) { ++calls; }), 4));
    node->runAction(eng::Repeat::create(eng::CallFunc::create([&](Node*) { ++calls; }), 0));
    frames(1, 50ms);
    frames(1, 200ms);
    EXPECT_THAT(log, ElementsAre(FloatNear(0.5F, 1e-5F), 1, 1, FloatNear(0.5F, 1e-5F)));
    EXPECT_EQ(calls, 4);
    frames(1, 100ms);
    EXPECT_EQ(log.back(), 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST(RepeatForever, CarriesTheRestOfAFrameIntoTheNextRoundAndNeverEnds) {
    const auto node = runningNode();
    std::vector<float> log;
    auto* forever = eng::RepeatForever::create(makeRef<Recorder>(0.1F, &log).get());
    node->runAction(forever);
    frames(1, 250ms);
    EXPECT_THAT(log, ElementsAre(1, 1, FloatNear(0.5F, 1e-5F)));
    // A huge frame leaves out whole rounds, and ends where it should.
    log.clear();
    frames(1, 100000050us);
    EXPECT_LE(log.size(), 102U);
    EXPECT_NEAR(log.back(), 0.5F, 0.01F);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);

    // A blinking cursor: a blink repeated forever, stopped by its tag.
    auto* blink = eng::RepeatForever::create(eng::Blink::create(0.5F, 1));
    blink->setTag(1024);
    node->runAction(blink);
    frames(1, 100ms);
    EXPECT_FALSE(node->isVisible());
    node->stopActionByTag(1024);
    EXPECT_TRUE(node->isVisible());
}

} // namespace

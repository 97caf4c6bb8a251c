#include "engine/actions/action_manager.h"

#include "engine/actions/call_func.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/script/lua_convert.h"
#include "tests/host/engine/actions/action_frames.h"
#include "tests/support/lua_run.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using eng::makeRef;
using eng::Node;
using support::frames;
using support::Recorder;
using support::runLua;
using support::runningNode;
using testing::ElementsAre;

TEST(ActionInterval, GoesFromZeroToExactlyOneOverItsDuration) {
    const auto node = runningNode();
    const auto action = makeRef<Recorder>(0.05F);
    node->runAction(action.get());
    // Time counts from the manager's last tick: a first step of 0 s shows the start.
    frames(1, 0ms);
    frames(3, 20ms);
    EXPECT_THAT(action->progresses,
                ElementsAre(0, testing::FloatNear(0.4F, 1e-6F), testing::FloatNear(0.8F, 1e-6F), 1));
    EXPECT_TRUE(action->isDone());
    EXPECT_EQ(action->getTarget(), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST(ActionInterval, AZeroOrSkippedDurationEndsWithOneUpdateOfOne) {
    const auto node = runningNode();
    const auto instant = makeRef<Recorder>(0);
    const auto jumped = makeRef<Recorder>(0.01F);
    node->runAction(instant.get());
    node->runAction(jumped.get());
    frames(3, 500ms);
    EXPECT_THAT(instant->progresses, ElementsAre(1));
    EXPECT_THAT(jumped->progresses, ElementsAre(1));

    // A subclass that sets its duration itself keeps a sane one.
    Recorder unset(0);
    EXPECT_FALSE(unset.initWithDuration(-1));
    EXPECT_FALSE(unset.initWithDuration(std::nanf("")));
    EXPECT_EQ(unset.getDuration(), 0);
}

TEST(ActionManager, ActionsOfANodeOutsideTheRunningSceneStandStill) {
    const auto node = makeRef<Node>();
    const auto action = makeRef<Recorder>(0.1F);
    node->runAction(action.get());
    frames(3);
    EXPECT_TRUE(action->progresses.empty());
    node->onEnter();
    frames(1, 50ms);
    node->onExit();
    frames(3);
    EXPECT_THAT(action->progresses, ElementsAre(0.5F));
    node->onEnter();
    frames(1, 50ms);
    EXPECT_THAT(action->progresses, ElementsAre(0.5F, 1));
}

TEST(ActionManager, StopsByActionTagOrAllAndACleanedUpNodeLosesItsActions) {
    const auto parent = runningNode();
    const auto node = makeRef<Node>();
    parent->addChild(node.get());
    auto* zoom = eng::ScaleTo::create(1, 2);
    zoom->setTag(-859111423);
    node->runAction(zoom);
    node->runAction(eng::MoveBy::create(1, {10, 0}));
    EXPECT_EQ(node->getActionByTag(-859111423), zoom);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_THROW(node->runAction(zoom), std::invalid_argument);
    EXPECT_THROW(parent->runAction(zoom), std::invalid_argument);
    EXPECT_THROW(node->runAction(nullptr), std::invalid_argument);

    node->stopActionByTag(-859111423);
    EXPECT_EQ(node->getActionByTag(-859111423), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // A stopped action may run again, here on another node.
    parent->runAction(zoom);
    parent->stopAction(zoom);
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0);

    node->runAction(eng::MoveBy::create(1, {0, 10}));
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    frames(2);
    EXPECT_EQ(node->getPosition().x, 0);

    parent->runAction(eng::MoveBy::create(1, {10, 0}));
    parent->stopAllActions();
    EXPECT_EQ(parent->getNumberOfRunningActions(), 0);
}

TEST(ActionManager, ACallbackMayStopItsActionOrRemoveAndDestroyItsTarget) {
    const auto scene = runningNode();
    auto* doomed = new Node;
    scene->addChild(doomed);
    doomed->release();
    const auto bystander = makeRef<Node>();
    scene->addChild(bystander.get());

    int calls = 0;
    std::vector<float> after;
    doomed->runAction(eng::Sequence::create({
        eng::CallFunc::create([&](Node* target) {
            ++calls;
            target->removeFromParent(true);
        }),
        makeRef<Recorder>(0, &after).get(),
    }));
    eng::Sequence* quitter = eng::Sequence::create({
        eng::CallFunc::create([&](Node* target) {
            ++calls;
            target->stopAllActions();
        }),
        makeRef<Recorder>(0, &after).get(),
    });
    bystander->runAction(quitter);
    bystander->runAction(eng::MoveBy::create(0.1F, {10, 0}));
    frames(10);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(scene->getChildrenCount(), 1);
    EXPECT_EQ(quitter->getTarget(), nullptr);
    EXPECT_EQ(bystander->getPosition().x, 0);
}

TEST(ActionManager, AnActionStartedWhileTheManagerStepsWaitsForTheNextFrame) {
    const auto node = runningNode();
    const auto late = makeRef<Recorder>(0.1F);
    node->runAction(eng::CallFunc::create([&](Node* target) { target->runAction(late.get()); }));
    frames(1, 50ms);
    EXPECT_TRUE(late->progresses.empty());
    frames(1, 50ms);
    EXPECT_THAT(late->progresses, ElementsAre(0.5F));

    // After a restart has unscheduled everything, the next action schedules the manager again.
    eng::Scheduler::getInstance()->unscheduleAll();
    const auto after = makeRef<Recorder>(0.1F);
    node->runAction(after.get());
    frames(1, 100ms);
    EXPECT_THAT(after->progresses, ElementsAre(1));
}

TEST(ActionManager, ScriptsBuildAndRunActionsWithTheirOwnCallbacks) {
    const auto scene = runningNode();
    lua_State* state = eng::LuaEngine::getInstance()->getMainState();
    eng::push(state, scene.get());
    lua_setglobal(state, "scene");
    EXPECT_EQ(runLua(R"(
        node = eng.Node:create()
        scene:addChild(node)
        calls = {}
        local record = eng.CallFunc:create(function(target) calls[#calls + 1] = target == node end)
        local move = eng.MoveBy:create(0.1, {x = 10, y = 0})
        local each = eng.Sequence:create(move, eng.DelayTime:create(0.1), record)
        local listed = eng.Sequence:create({eng.ScaleTo:create(0.1, 2, 3), record:clone()})
        node:runAction(eng.Spawn:create(each, listed))
        local fade = node:runAction(eng.FadeOut:create(1))
        fade:setTag(5)
        return tostring(node:getActionByTag(5) == fade) .. " " .. node:getNumberOfRunningActions() .. " " ..
            tolua.type(each) .. string.format(" %g", each:getDuration())
    )"),
              "true 2 eng.Sequence 0.2");
    frames(20);
    EXPECT_EQ(runLua(R"(
        local position = node:getPosition()
        return table.concat({#calls, tostring(calls[1]), tostring(calls[2]), position.x, node:getScaleX(),
            node:getScaleY(), node:getNumberOfRunningActions()}, " ")
    )"),
              "2 true true 10 2 3 1");

    // A table with something else in it is a named error; arguments that do not fit give nothing.
    EXPECT_THAT(runLua("return eng.Sequence:create({eng.Node:create()})"),
                testing::HasSubstr("a table of eng.FiniteTimeAction"));
    EXPECT_EQ(runLua("return eng.Spawn:create(eng.DelayTime:create(1), nil)"), "nil");
    EXPECT_EQ(runLua("return eng.Repeat:create(eng.DelayTime:create(1), -1)"), "nil");
    EXPECT_EQ(runLua("return eng.MoveTo:create(1, {x = 1}):reverse()"), "nil");
    EXPECT_EQ(runLua("return tolua.type(eng.EaseIn:create(eng.MoveBy:create(1, {x = 1}), 3):reverse())"),
              "eng.EaseOut");
    EXPECT_EQ(runLua("return eng.Sequence:create({}):getDuration()"), "0");
}

} // namespace

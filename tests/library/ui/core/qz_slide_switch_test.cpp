/*
 * Checks a sliding on/off switch through Lua calls, simulated touches and C++ getters on the same
 * object. The fixture's script puts the switch in the running scene and logs its events to the
 * global `said`; SetUp then fetches the C++ pointer from that scene. A touch changes the state at
 * once, but the thumb travels only as `frames` steps the scheduler, so a test has to step it
 * before it reads an arrival. The last two tests build objects of their own in Lua.
 */
#include "ui/core/qz_slide_switch.h"

#include "engine/core/scheduler.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using support::runLua;
using GLView = eng::GLView;

class SlideSwitches : public support::TouchScene {
protected:
    // `switch`: on and off nodes of 50x30 side by side and a thumb of 40x30, at (100, 100) in the
    // running scene; `said` lists its value-changed events ("v") and its handler's calls ("on" or "off").
    void SetUp() override {
        TouchScene::SetUp();
        ASSERT_EQ(runLua(R"(
            local function node(width)
                local made = eng.Node:create()
                made:setContentSize({width = width, height = 30})
                return made
            end
            said = ''
            switch = QZSlideSwitch:create(node(50), node(50), node(40), 0)
            switch:setPosition(100, 100)
            switch:registerSwitchFunc(function(map)
                said = said .. (map.self:isOn() and 'on ' or 'off ')
            end)
            switch:registerControlEventHandler(function() said = said .. 'v ' end, 256)
            eng.Director:getInstance():getRunningScene():addChild(switch)
            local size = switch:getContentSize()
            return size.width .. 'x' .. size.height .. ' ' .. tostring(switch:isOn()))"),
                  "100x30 false");
        // Index 0 holds because the switch is the scene's first child. A wrong type gives null,
        // which the next line reports before a test can use it.
        slider = dynamic_cast<QZSlideSwitch*>(director->getRunningScene()->getChildren()[0].get());
        ASSERT_NE(slider, nullptr);
    }
    void TearDown() override {
        runLua("switch = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // Steps the scheduler by hand, 16 ms a frame; 15 frames make 240 ms, the time the tests allow
    // for a slide.
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
        }
    }
    float thumbX() const { return slider->getSlideSprite()->getSliderXPosition(); }

    // Owns nothing: usable only while the scene or Lua holds the switch.
    QZSlideSwitch* slider = nullptr;
};

TEST_F(SlideSwitches, ATapSlidesTheThumbToTheOtherStopAndTellsAtOnceAndOnArrival) {
    QZSlideSwitchSprite* sprite = slider->getSlideSprite();
    // The stops are for the thumb's centre: half its width of 40 from the left edge is 20, and the
    // same from the right edge at 100 is 80.
    EXPECT_EQ(sprite->getOnPosition(), 20);
    EXPECT_EQ(sprite->getOffPosition(), 80);
    EXPECT_EQ(sprite->getPosition(), (eng::Point{80, 15}));
    EXPECT_EQ(sprite->getContentSize(), (eng::Size{40, 30}));

    tap(130, 115);
    EXPECT_TRUE(slider->isOn());
    // No frame has run yet, so the event is in the log but the handler's 'on', which waits for the
    // arrival, is not.
    EXPECT_EQ(runLua("return said"), "v ");
    frames(7);
    EXPECT_GT(thumbX(), 20);
    EXPECT_LT(thumbX(), 80);
    frames(8);
    EXPECT_EQ(thumbX(), 20);
    EXPECT_EQ(runLua("return said"), "v on ");
    EXPECT_EQ(sprite->getPosition(), (eng::Point{20, 15}));
}

TEST_F(SlideSwitches, AfterADragTheHalfWhereTheFingerLiftsDecides) {
    // The thumb follows the finger, within its stops.
    touch(&GLView::handleTouchesBegin, 0, 180, 115);
    touch(&GLView::handleTouchesMove, 0, 150, 115);
    EXPECT_EQ(thumbX(), 50);
    touch(&GLView::handleTouchesMove, 0, 40, 115);
    EXPECT_EQ(thumbX(), 20);
    touch(&GLView::handleTouchesMove, 0, 150, 115);
    // 149 is 49 inside the switch, just left of its middle at 50, so it lies in the on half. The
    // drag below lifts at exactly 50 and gets off, which pins the border.
    touch(&GLView::handleTouchesEnd, 0, 149, 115);
    EXPECT_TRUE(slider->isOn());
    EXPECT_TRUE(slider->hasMoved());
    frames(15);
    EXPECT_EQ(thumbX(), 20);

    touch(&GLView::handleTouchesBegin, 0, 120, 115);
    touch(&GLView::handleTouchesMove, 0, 130, 115);
    touch(&GLView::handleTouchesEnd, 0, 150, 115);
    EXPECT_FALSE(slider->isOn());
    frames(15);
    EXPECT_EQ(thumbX(), 80);
    EXPECT_EQ(runLua("return said"), "v on v off ");

    // A cancelled drag decides the same way.
    touch(&GLView::handleTouchesBegin, 0, 180, 115);
    touch(&GLView::handleTouchesMove, 0, 130, 115);
    touch(&GLView::handleTouchesCancel, 0, 130, 115);
    EXPECT_TRUE(slider->isOn());
}

TEST_F(SlideSwitches, OutOfTheSceneAChangeMovesTheThumbAndTellsOnlyTheControl) {
    runLua("switch:removeFromParent()");
    // The global `switch` still holds the object here. The log gains 'v' without 'on', because the
    // handler is not called out of the scene, and the thumb is at its stop without a frame.
    EXPECT_EQ(runLua("switch:setOn(true, false) return tostring(switch:isOn()) .. ' ' .. said"), "true v ");
    EXPECT_EQ(thumbX(), 20);
    runLua("eng.Director:getInstance():getRunningScene():addChild(switch) switch:setOn(false, false)");
    // The first 'v' belongs to the change above. A change that does not slide calls the handler
    // before the event, the reverse of the tap's 'v on'.
    EXPECT_EQ(runLua("return said"), "v off v ");
}

TEST_F(SlideSwitches, SettersRetainWhatTheyStoreAndReleaseWhatTheyReplace) {
    const auto node = eng::makeRef<eng::Node>();
    const auto box = eng::makeRef<QZHBox>();
    using Store = void (*)(QZSlideSwitch&, eng::Node*);
    // Lambdas without captures become plain function pointers, so setters of different types fit
    // one loop. The fourth one's cast is right only for a QZHBox or null, hence the index check
    // below.
    const Store stores[] = {
        [](QZSlideSwitch& owner, eng::Node* stored) { owner.setOnNode(stored); },
        [](QZSlideSwitch& owner, eng::Node* stored) { owner.setOffNode(stored); },
        [](QZSlideSwitch& owner, eng::Node* stored) { owner.setThumbNode(stored); },
        [](QZSlideSwitch& owner, eng::Node* stored) { owner.setScrollBox(static_cast<QZHBox*>(stored)); },
        [](QZSlideSwitch& owner, eng::Node* stored) { owner.getSlideSprite()->setContentNode(stored); },
    };
    for (const Store store : stores) {
        eng::Node* held = node.get();
        if (store == stores[3]) {
            held = box.get();
        }
        // Compared with the count before, as the test holds a reference too. Storing the same node
        // twice must still add one, and storing null must give that one back.
        const int before = held->getReferenceCount();
        store(*slider, held);
        EXPECT_EQ(held->getReferenceCount(), before + 1);
        store(*slider, held);
        EXPECT_EQ(held->getReferenceCount(), before + 1);
        store(*slider, nullptr);
        EXPECT_EQ(held->getReferenceCount(), before);
    }
}

TEST_F(SlideSwitches, NodesThatCannotTakeTheirPlacesAreNotKept) {
    // Each would hold itself, or a node given twice or with another parent ends the building: a Lua
    // error, with nothing kept.
    EXPECT_EQ(runLua(R"(
        local function node() return eng.Node:create() end
        local owned = node()
        eng.Node:create():addChild(owned)
        local said = {}
        local bare = QZSlideSwitch:new()
        local shared = node()
        for _, nodes in ipairs({{bare, node(), node()}, {shared, shared, node()}, {node(), node(), owned}}) do
            local ok = pcall(bare.initWithSwitchNode, bare, nodes[1], nodes[2], nodes[3], 0)
            said[#said + 1] =
                tostring(ok) .. ' ' .. tostring(bare:getOnNode()) .. ' ' .. tostring(bare:getThumbNode())
        end
        local sprite = QZSlideSwitchSprite:new()
        for _, content in ipairs({sprite, owned}) do
            local ok = pcall(sprite.initWithNode, sprite, content, 0, 1)
            said[#said + 1] = tostring(ok) .. ' ' .. tostring(sprite:getContentNode())
        end
        return table.concat(said, ', '))"),
              "false nil nil, false nil nil, false nil nil, false nil, false nil");
}

TEST_F(SlideSwitches, AMissingNodeMakesNoSwitchAndOneFromNewIsSafeToCall) {
    // The doubled parentheses around initWithNode cut its results to exactly one value, since
    // tostring raises an error when it is given none.
    EXPECT_EQ(runLua(R"(
        local made = QZSlideSwitch:create(eng.Node:create(), eng.Node:create(), nil, 0)
        local bare = QZSlideSwitch:new()
        bare:setOn(true, true)
        bare:setOn(false, false)
        bare:executeScriptFunc()
        local sprite = QZSlideSwitchSprite:new()
        sprite:updateTweenAction(5, 'any')
        return tostring(made) .. ' ' .. tostring(bare:isOn()) .. ' ' .. sprite:getSliderXPosition() .. ' ' ..
            tostring((sprite:initWithNode(nil, 0, 1))))"),
              "nil false 0 nil");
}

} // namespace

/*
 * Drives a scrolling marquee through its script and C++ interfaces and checks where its item
 * stands after a counted number of frames. The fixture puts one marquee into the running scene;
 * its two script handlers append letters to the Lua global `said`, so the order of callbacks can
 * be read back as text. Time passes in fixed steps fed to the scheduler, so positions can be
 * worked out by hand. The script global and the C++ pointer `marquee` name the same object, and
 * the pointer owns nothing.
 */
#include "ui/lists/qz_marquee.h"

#include "engine/core/scheduler.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using support::runLua;

class Marquees : public support::TouchScene {
protected:
    // `marquee`: a view of 200x40 at 120 points a second in the running scene, whose handlers add to
    // `said` ("s" for the start one, "e" for the end one) and `item`, a node 50 wide.
    void SetUp() override {
        // The base comes first because the script below adds the marquee to the running scene.
        TouchScene::SetUp();
        ASSERT_EQ(runLua(R"(
            said = ''
            marquee = QZMarquee:create({width = 200, height = 40}, 120)
            marquee:registerScrollStartFunc(function(map) said = said .. 's' .. (map.self == marquee and '' or '?') end)
            marquee:registerScrollEndScriptFunc(function(map) said = said .. 'e ' end)
            item = eng.Node:create()
            item:setContentSize({width = 50, height = 20})
            eng.Director:getInstance():getRunningScene():addChild(marquee)
            return marquee:getScrollStartFunc() > 0 and marquee:getScrollEndScriptFunc() > 0)"),
                  "true");
        // The script reports just whether both handler ids are above 0, so the object itself is
        // fetched from the scene, as its first child.
        marquee = dynamic_cast<QZMarquee*>(director->getRunningScene()->getChildren()[0].get());
        ASSERT_NE(marquee, nullptr);
    }
    void TearDown() override {
        // Globals outlive a single runLua call, so they are cleared and collected before the base
        // takes its scene down.
        runLua("marquee = nil item = nil collectgarbage()");
        TouchScene::TearDown();
    }
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
        }
    }
    float itemX() const { return marquee->getItem()->getPositionX(); }

    QZMarquee* marquee = nullptr;
};

TEST_F(Marquees, AnItemRunsItsPassesTwoPointsAFrameAndBothHandlersHearEachEnd) {
    EXPECT_EQ(marquee->getContentSize(), (eng::Size{200, 40}));
    runLua("marquee:addItem(item, 3) marquee:startScroll()");
    // The item enters at 190. 120 points a second come to 2 points a frame at 60 frames a second,
    // hence 188 after one frame.
    EXPECT_EQ(itemX(), 190);
    frames(1);
    EXPECT_EQ(itemX(), 188);
    // A pass ends at the frame after the item has gone past its own width to the left: 190 to -52.
    frames(120);
    EXPECT_EQ(runLua("return said"), "");
    frames(1);
    // 121 frames bring the item to 190 - 242 = -52 with no handler called; the 122nd ends the
    // pass, calls both and puts the item at 200. The start handler is thus heard at the end of a
    // pass, not at startScroll.
    EXPECT_EQ(runLua("return said"), "se ");
    EXPECT_EQ(itemX(), 200);
    EXPECT_EQ(marquee->getPassCount(), 1);
    // Later passes begin at 200: 126 frames reach -52 and the 127th ends the pass.
    frames(127);
    EXPECT_EQ(runLua("return said"), "se se ");
    EXPECT_EQ(itemX(), 200);
    frames(127);
    EXPECT_EQ(runLua("return said"), "se se se ");
    EXPECT_FALSE(marquee->isScrolling());
    EXPECT_EQ(marquee->getPassCount(), 0);
    // After the last pass the item is not put back: 200 - 127 * 2 = -54.
    EXPECT_EQ(itemX(), -54);
}

TEST_F(Marquees, OnePassOrNoneStopsAtTheFirstEndAndStoppingKeepsTheCount) {
    for (const int repeats : {1, 0, -2}) {
        // removeItem(nil) takes out whichever item is held, so each round can add the same node
        // again.
        runLua("said = '' marquee:removeItem(nil) marquee:addItem(item, " + std::to_string(repeats) +
               ") marquee:startScroll()");
        frames(200);
        EXPECT_EQ(runLua("return said"), "se ") << repeats;
        EXPECT_FALSE(marquee->isScrolling());
    }
    runLua("said = '' marquee:addItem(item, 3) marquee:startScroll()");
    frames(122);
    runLua("marquee:stopScroll()");
    frames(50);
    EXPECT_EQ(marquee->getPassCount(), 1);
    EXPECT_EQ(itemX(), 200);
    runLua("marquee:startScroll()");
    // Two of the three passes are left, at 127 frames each from 200, so 300 frames cover both.
    frames(300);
    EXPECT_EQ(runLua("return said"), "se se se ");

    // Without an item, scrolling does nothing at all.
    runLua("said = '' marquee:removeItem(item) marquee:startScroll()");
    frames(300);
    EXPECT_EQ(runLua("return said"), "");
}

TEST_F(Marquees, TheItemIsHeldAndTheMarqueeOutlivesAHandlerThatDropsIt) {
    const auto node = eng::makeRef<eng::Node>();
    const int before = node->getReferenceCount();
    marquee->addItem(node.get(), 1);
    EXPECT_EQ(node->getReferenceCount(), before + 2); // the marquee and the layer
    // Leaving the parent gives up the layer's reference; the marquee's own lasts until removeItem.
    node->removeFromParent();
    EXPECT_EQ(node->getReferenceCount(), before + 1);
    marquee->removeItem(nullptr);
    EXPECT_EQ(node->getReferenceCount(), before);

    // The start handler lets the marquee go; the end handler still runs, with it.
    EXPECT_EQ(runLua(R"(
        marquee:registerScrollStartFunc(function(map)
            map.self:removeFromParent()
            marquee = nil
            collectgarbage()
        end)
        marquee:registerScrollEndScriptFunc(function(map) said = map.self:getName() end)
        marquee:setName('news')
        marquee:addItem(item, 1)
        marquee:startScroll()
        item = nil
        return 'ok')"),
              "ok");
    // The start handler drops the marquee while the frames run, so this non-owning pointer must
    // not be used afterwards.
    marquee = nullptr;
    frames(200);
    eng::drainAutoreleasePool();
    EXPECT_EQ(runLua("return said"), "news");
}

TEST_F(Marquees, APausedMarqueeStartsScrollingOnlyOnceResumed) {
    runLua("marquee:addItem(item, 1)");
    marquee->pause();
    marquee->startScroll();
    frames(3);
    EXPECT_EQ(itemX(), 190);
    marquee->resume();
    frames(3);
    // The start asked for during the pause is remembered: three frames after resuming, the item is
    // at 190 - 6.
    EXPECT_EQ(itemX(), 184);
}

TEST_F(Marquees, AnItemThatCannotJoinTheViewIsNotKept) {
    // The marquee itself, which would then hold itself, and a node of another parent.
    EXPECT_EQ(runLua(R"(
        local other = eng.Node:create()
        other:addChild(item)
        local kept = {}
        for _, node in ipairs({marquee, item}) do
            local ok = pcall(marquee.addItem, marquee, node, 2)
            kept[#kept + 1] = tostring(ok) .. ' ' .. marquee:getChildrenCount()
        end
        return table.concat(kept, ', '))"),
              "false 1, false 1");
    // A refused addItem changes nothing: the child count stays 1, no item is held, and the repeat
    // count is 0 rather than the 2 passed in.
    EXPECT_EQ(marquee->getItem(), nullptr);
    EXPECT_EQ(marquee->getRepeatCount(), 0);
}

TEST_F(Marquees, OneFromNewIsSafeToCallAndOnlyItsOwnHandlersRunByTheirIds) {
    // The bare marquee adds nothing to `said`. Of the three ids run at the end, just the end
    // handler's own one finds a function; an unknown id and 0 are ignored, which leaves a single
    // "e ".
    EXPECT_EQ(runLua(R"(
        local bare = QZMarquee:new()
        bare:addItem(eng.Node:create(), 2)
        bare:startScroll()
        bare:updatePos(0)
        bare:removeItem(nil)
        bare:unregisterSchedule()
        marquee:executeScriptFunc(marquee:getScrollEndScriptFunc())
        marquee:executeScriptFunc(marquee:getScrollStartFunc() + 1000)
        marquee:executeScriptFunc(0)
        return said)"),
              "e ");
}

} // namespace

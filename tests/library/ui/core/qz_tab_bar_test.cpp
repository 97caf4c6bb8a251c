/*
 * Checks a tab bar that lays its buttons out in a row or a column and keeps one of them current.
 * `place` puts a bar in the running scene, lays it out and hands the same object to Lua with a
 * handler that logs changes; tests then tap or set an index and read the log. setCurrentIndex and
 * getCurrentIndex count from 0, while their Lua-named twins and the handler's map count from 1.
 * The later tests let a bar die before its button, or during its own handler.
 */
#include "ui/core/qz_tab_bar.h"

#include "engine/core/ref.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_box.h"
#include "ui/core/qz_button.h"
#include "ui/core/qz_simple_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::runLua;

// A skinned button of a plain skin of 80 x 40.
QZButton* tab() {
    return QZButton::create(nullptr, support::plainSkin({80, 40}));
}

class TabBar : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        runLua("bar = nil changes = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // A bar of three skinned tabs at (100, 100), known to Lua as `bar`, whose change handler appends
    // "current,last,tag " to `changes`.
    QZTabBar* place() {
        QZTabBar* bar = QZTabBar::create({tab(), tab(), tab()}, QZTabBarHorizontal, false);
        bar->setPosition(100, 100);
        // The tag serves twice: the script below finds the bar by it, and the handler reports it
        // as the last number of an entry.
        bar->setTag(9);
        director->getRunningScene()->addChild(bar);
        // The box places its children when drawn.
        bar->getBox()->updateLayout();
        runLua(R"(
            changes = ''
            bar = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(9), 'QZTabBar')
            bar:registerChangeScriptFunc(function(map)
                changes = changes .. tostring(map.self == bar) .. ':' .. map.currentIndex .. ',' ..
                    map.lastIndex .. ',' .. map.tag .. ' '
            end))");
        return bar;
    }
    static eng::Node* button(QZTabBar* bar, int index) {
        return bar->getButtons().at(static_cast<std::size_t>(index));
    }
};

TEST_F(TabBar, LaysTheTabsOutInARowOrAColumnWithAGapOf3) {
    QZTabBar* bar = place();
    bar->getBox()->updateLayout();
    // Three tabs of 80 and two gaps of 3 make 246. Centres lie 83 apart, starting at half a tab,
    // 40.
    EXPECT_EQ(bar->getContentSize(), (eng::Size{246, 40}));
    EXPECT_EQ(bar->getMenuSize(), (eng::Size{246, 40}));
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(button(bar, index)->getPosition().x, 40 + 83 * index);
        EXPECT_EQ(button(bar, index)->getAnchorPoint(), (eng::Point{0.5F, 0.5F}));
        EXPECT_EQ(button(bar, index)->getTag(), index);
    }
    bar->setTabBarDirection(QZTabBarVertical);
    bar->getBox()->updateLayout();
    EXPECT_EQ(bar->getContentSize(), (eng::Size{80, 126}));
    // One child means that the change of direction left no second box beside the current one.
    EXPECT_EQ(bar->getChildrenCount(), 1);
    EXPECT_EQ(button(bar, 0)->getParent(), bar->getBox());
    EXPECT_GT(button(bar, 0)->getPosition().y, button(bar, 2)->getPosition().y);
    // The column fills from the top: its height is 3 * 40 + 2 * 3 = 126, and half a tab below that
    // is 106.
    EXPECT_EQ(button(bar, 0)->getPosition().y, 106);
    // Scripts get the tabs as a table, in their order, each under its own class.
    EXPECT_EQ(
        runLua(
            "local tabs = bar:getButtons() "
            "return type(tabs) .. #tabs .. tabs[3]:getTag() .. tostring(tabs[1].getSkinDispatchMap ~= nil)"),
        "table32true");
}

TEST_F(TabBar, TappingATabMakesItCurrentAndReportsFromOne) {
    QZTabBar* bar = place();
    // A last index of 0 means that no tab was current before, since reported indices start at 1.
    EXPECT_EQ(runLua("bar:setCurrentIndexLua(2, false) return changes"), "true:2,0,9 ");
    auto* second = dynamic_cast<QZButton*>(button(bar, 1));
    EXPECT_EQ(second->getCurrentState(), eng::Control::kHighlighted);
    EXPECT_TRUE(second->isStateLocked());
    // The current tab is locked: tapping it changes nothing.
    tap(100 + 123, 120);
    EXPECT_EQ(runLua("return changes"), "true:2,0,9 ");
    // The first tab's centre, 40 into the bar. The switch also has to unlock the second tab, or it
    // could never be tapped again.
    tap(100 + 40, 120);
    EXPECT_EQ(runLua("return changes"), "true:2,0,9 true:1,2,9 ");
    EXPECT_EQ(second->getCurrentState(), eng::Control::kNormal);
    EXPECT_FALSE(second->isStateLocked());
    // Read as 1, 2 and 0: current and last counted from 1, then the same current tab counted from
    // 0.
    EXPECT_EQ(runLua("return bar:getCurrentIndexLua() .. bar:getLastIndexLua() .. bar:getCurrentIndex()"),
              "120");
    // Again without force only locks it again; with force it reports a change to itself.
    runLua("changes = '' bar:setCurrentIndex(0, false) bar:setCurrentIndex(0, true)");
    EXPECT_EQ(runLua("return changes"), "true:1,1,9 ");
    // Out of range, nothing.
    runLua("bar:setCurrentIndexLua(0, true) bar:setCurrentIndex(3, true) bar:setCurrentIndex(-5, false)");
    EXPECT_EQ(runLua("return changes .. bar:getCurrentIndex()"), "true:1,1,9 0");
}

TEST_F(TabBar, NodesOfTheOtherKindAreLeftOut) {
    // Held by the test, so that a button the bar leaves out can still be asked for its parent
    // afterwards.
    eng::RefPtr<QZSimpleButton> simple = QZSimpleButton::create(eng::Node::create());
    eng::RefPtr<QZButton> first = tab();
    eng::RefPtr<QZButton> second = tab();
    eng::RefPtr<QZTabBar> bar = QZTabBar::create(
        {simple.get(), first.get(), nullptr, eng::Node::create(), second.get()}, QZTabBarHorizontal, false);
    ASSERT_EQ(bar->getButtons().size(), 2U);
    // Tags number the kept buttons without holes: `second` was fifth in the list but is the second
    // one kept.
    EXPECT_EQ(second->getTag(), 1);
    EXPECT_EQ(simple->getParent(), nullptr);
    // Buttons set afterwards are only stored; those of the other kind are not called.
    bar->setButtons({simple.get(), first.get()});
    bar->setCurrentIndex(0, false);
    bar->setCurrentIndex(1, false);
    // Here the index counts stored entries, including the one of the other kind, so `first` is
    // reached at 1 although its tag is 0.
    EXPECT_EQ(bar->getCurrentIndex(), 1);
    EXPECT_EQ(first->getCurrentState(), eng::Control::kHighlighted);
}

TEST_F(TabBar, ABarOfSimpleButtonsLocksThem) {
    eng::RefPtr<QZTabBar> bar = QZTabBar::create(QZTabBarVertical, true);
    EXPECT_TRUE(bar->getIsSimpleButton());
    EXPECT_EQ(bar->getBox(), nullptr);
    eng::RefPtr<QZSimpleButton> simple = QZSimpleButton::create(eng::Node::create());
    // The first create made neither box nor buttons; init fills the bar later, and drops the
    // skinned tab because the bar is one of simple buttons.
    bar->init({simple.get(), tab()}, QZTabBarVertical, true);
    ASSERT_EQ(bar->getButtons().size(), 1U);
    bar->setCurrentIndex(0, false);
    EXPECT_EQ(simple->getCurrentState(), eng::Control::kHighlighted);
}

TEST_F(TabBar, AHandlerThatDestroysItsBarEndsTheChangeSafely) {
    place();
    runLua(R"(
        bar:registerChangeScriptFunc(function()
            bar:removeFromParent()
            bar = nil
            collectgarbage()
        end))");
    tap(100 + 40, 120);
    // References still waiting in the pool could keep the bar alive, so it is emptied before the
    // scene and the listeners are counted.
    eng::drainAutoreleasePool();
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

TEST_F(TabBar, ATabThatOutlivesItsBarNoLongerReportsToIt) {
    // Also when the bar was given other buttons since.
    for (const bool setAnew : {false, true}) {
        eng::RefPtr<QZButton> kept = tab();
        QZTabBar* bar = QZTabBar::create({kept.get()}, QZTabBarHorizontal, false);
        if (setAnew) {
            // The bar's list now names another button, so a bar that let go only of the buttons in
            // that list would miss `kept`.
            bar->setButtons({tab()});
        }
        kept->removeFromParent();
        kept->setPosition(240, 160);
        director->getRunningScene()->addChild(kept.get());
        // The bar is in no scene, so draining the pool ends it while `kept` lives on. A button
        // still tied to a bar would come out of the tap highlighted and locked.
        eng::drainAutoreleasePool();
        tap(240, 160);
        EXPECT_EQ(kept->getCurrentState(), eng::Control::kNormal) << setAnew;
        EXPECT_FALSE(kept->isStateLocked()) << setAnew;
        // Clears the spot, so that the next pass taps its own button and not this one.
        kept->removeFromParent();
    }
}

TEST_F(TabBar, ABarMadeByNewIsSafeToCall) {
    // The answer reads as nil for the box, then 0 buttons, a menu width of 0 and a current index
    // of 0, which is none.
    EXPECT_EQ(runLua(R"(
        local bare = QZTabBar:new()
        bare:setCurrentIndexLua(1, true)
        bare:setTabBarDirection(1)
        bare:setItemByIndex(0, nil, 0)
        bare:switchTabBarCallback(bare, 32)
        bare:registerChangeScriptFunc(function() end)
        local size = bare:getMenuSize()
        return tostring(bare:getBox()) .. #bare:getButtons() .. size.width .. bare:getCurrentIndexLua())"),
              "nil000");
}

} // namespace

/*
 * Checks a tappable label that keeps one text label per control state and shows the one for its
 * current state. The fixture builds it in Lua and holds a plain pointer to the same object for the
 * C++ calls. A tap is heard in two ways, by a script handler that writes to the Lua global `taps`
 * and by a control target that counts in `upInside`, so tests can tell the two apart. Touches go
 * through the scene as begin, move, end or cancel, and zoom time passes when a test updates the
 * action manager.
 */
#include "ui/text/qz_link_label.h"

#include "engine/actions/action_manager.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runLua;

// The literal is too large for an int and is therefore unsigned; the cast turns it into the
// negative tag under which the zoom action is looked up.
constexpr int kZoomTag = static_cast<int>(0xCCCB0001);

// A link label of "Link" at (100, 100), with a handler that counts taps and a target of touch up inside.
class LinkLabel : public support::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        runLua(R"(
            taps = ''
            link = QZLinkLabel:create('Link', {width = 0, height = 0}, {fontSize = 20})
            link:setPosition(100, 100)
            eng.Director:getInstance():getRunningScene():addChild(link)
            link:registerScriptFunc(function(map) taps = taps .. tostring(map.self == link) .. ' ' end))");
        // The link label was the last child added, so it is at the back of the list. The pointer
        // holds no reference: it is good while the scene or the script keeps the label.
        link = dynamic_cast<QZLinkLabel*>(director->getRunningScene()->getChildren().back().get());
        ASSERT_NE(link, nullptr);
        link->addTargetWithActionForControlEvents(
            link, [this](eng::Control*, int event) { upInside += event == eng::Control::kTouchUpInside; },
            eng::Control::kTouchUpInside);
    }
    void TearDown() override {
        runLua("link = nil collectgarbage()");
        TouchScene::TearDown();
    }

    // Comparing the labels alone would not do, since a label can be the current one and still be
    // hidden.
    bool shows(int state) const {
        return link->getLabel() == link->getLabelForState(state) && link->getLabel()->isVisible();
    }

    QZLinkLabel* link = nullptr;
    int upInside = 0;
};

TEST_F(LinkLabel, PressingHighlightsDraggingOutRestoresAndReleasingInsideTaps) {
    link->setZoomOnTouchDown(true);
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    EXPECT_EQ(link->getState(), eng::Control::kHighlighted);
    EXPECT_TRUE(link->isHighlighted());
    EXPECT_TRUE(shows(eng::Control::kHighlighted));
    EXPECT_NE(link->getActionByTag(kZoomTag), nullptr);
    // Pressing starts a single zoom action. It needs 0.1 seconds to reach a scale of 1.1, and the
    // same time brings the scale back to 1 after the release.
    EXPECT_EQ(link->getNumberOfRunningActions(), 1);
    eng::ActionManager::getInstance()->update(0.1F);
    EXPECT_FLOAT_EQ(link->getScale(), 1.1F);

    touch(&GLView::handleTouchesMove, 0, 300, 300);
    EXPECT_EQ(link->getState(), eng::Control::kNormal);
    EXPECT_FALSE(link->isHighlighted());
    EXPECT_TRUE(shows(eng::Control::kNormal));
    // The finger comes back while it is still down, so the label lights up again and the release
    // counts as a tap. What matters is where the finger is let go, not whether it ever left.
    touch(&GLView::handleTouchesMove, 0, 101, 100);
    EXPECT_EQ(link->getState(), eng::Control::kHighlighted);
    touch(&GLView::handleTouchesEnd, 0, 101, 100);
    EXPECT_EQ(link->getState(), eng::Control::kNormal);
    eng::ActionManager::getInstance()->update(0.1F);
    EXPECT_FLOAT_EQ(link->getScale(), 1);
    EXPECT_EQ(runLua("return taps"), "true ");
    EXPECT_EQ(upInside, 1);

    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    // This release is outside with no move before it, so the end of the touch has to check the
    // position by itself.
    touch(&GLView::handleTouchesEnd, 0, 300, 300);
    EXPECT_EQ(runLua("return taps"), "true ");
    EXPECT_EQ(upInside, 1);
}

TEST_F(LinkLabel, ALockedLinkLabelClaimsTouchesOnItAndIgnoresThem) {
    eng::RefPtr<QZUIComponent> below = QZUIComponent::create();
    director->getRunningScene()->addChild(below.get(), -1);
    int heard = 0;
    // The component below shows which touches get past the link label. It hears the tap at (300,
    // 300), so its silence at (100, 100) means that the locked label claimed that touch.
    below->addTouchEventListener(below.get(), [&](QZUIComponent*, int type) { heard += type == 0; });
    below->setTouchEnabled(true);

    // The second argument locks the state, so the tap neither changes it nor reaches the handler.
    // The selected state has no label of its own here and shows the normal one.
    link->setCurrentState(eng::Control::kSelected, true);
    EXPECT_TRUE(shows(eng::Control::kNormal));
    tap(100, 100);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(link->getState(), eng::Control::kSelected);
    EXPECT_EQ(runLua("return taps"), "");
    tap(300, 300);
    EXPECT_EQ(heard, 1);

    // The tap rectangle, when there is one, says what falls on it.
    link->setTapRect({{250, 250}, {100, 100}});
    tap(300, 300);
    EXPECT_EQ(heard, 1);
    link->setTapRect({});

    link->setCurrentState(eng::Control::kNormal, false);
    tap(100, 100);
    EXPECT_EQ(runLua("return taps"), "true ");
}

TEST_F(LinkLabel, ADisabledLinkLabelStopsHighlightingWhileTheFingerMoves) {
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    ASSERT_TRUE(link->isHighlighted());
    // The label is disabled in the middle of a touch. The moves that follow stay inside it, yet
    // must not light it up again, and the cancel brings it back to normal without a tap.
    link->setEnabled(false);
    touch(&GLView::handleTouchesMove, 0, 101, 100);
    EXPECT_FALSE(link->isHighlighted());
    touch(&GLView::handleTouchesMove, 0, 102, 100);
    EXPECT_FALSE(link->isHighlighted());
    touch(&GLView::handleTouchesCancel, 0, 102, 100);
    EXPECT_EQ(link->getState(), eng::Control::kNormal);
    EXPECT_EQ(runLua("return taps"), "");
}

// States 1, 2 and 4 have labels and state 8 has none. `getLabelForState` then falls back to the
// normal label, but `getTextForState` does not and gives an empty text. Setting a text or colour
// for state 8 must not create a fourth child.
TEST_F(LinkLabel, EachStateHasItsLabelAndTheNormalOneStandsIn) {
    EXPECT_EQ(runLua(R"(
        link:setText('New')
        local texts = link:getTextForState(1) .. link:getTextForState(2) .. link:getTextForState(4)
        return texts .. '|' .. link:getText() .. '|' .. link:getTextForState(8) .. '|' ..
            tostring(link:getLabelForState(8) == link:getLabelForState(1)))"),
              "NewNewNew|New||true");
    // Per-state calls on a state without a label change nothing.
    runLua("link:setTextForState('x', 8) link:setColorForState({r = 1, g = 2, b = 3}, 8)");
    EXPECT_EQ(link->getChildrenCount(), 3);
    EXPECT_EQ(runLua("local c = link:getColorForState(8) return c.r .. c.g .. c.b"), "000");

    // A label set again for its own state stays alive and a child.
    QZLabel* normal = link->getLabelForState(eng::Control::kNormal);
    // The old and the new label are the same object here. Removing the old one before holding the
    // new would free it, and draining the pool brings out a release that was only put off.
    link->setLabelForState(normal, eng::Control::kNormal);
    eng::drainAutoreleasePool();
    EXPECT_EQ(normal->getParent(), link);
    EXPECT_EQ(link->getLabelForState(eng::Control::kNormal), normal);
    EXPECT_EQ(link->getChildrenCount(), 3);

    // Its size follows the label shown.
    link->setTextForState("A much longer text", eng::Control::kNormal);
    EXPECT_EQ(link->getContentSize(), normal->getBoundingBox().size);
}

// The edits to `record` show up in state 1 without being set again, so the link label hands out
// the record it keeps. The map shrinks from 3 labels to 1, while the children stay at 3: replacing
// the map removes no label from the scene.
TEST_F(LinkLabel, ScriptsKeepAttributesAndMapsByState) {
    EXPECT_EQ(runLua(R"(
        local record = link:getAttributesForState(1)
        record:setText('t')
        record:setDimensions({width = 5, height = 6})
        record:setStyle(qzTextStyle('f', 9, {r = 1, g = 1, b = 1}, false, false, 0, 0, false, 0, {r = 0, g = 0, b = 0}))
        link:setAttributesForState(record, 2)
        local kept = link:getAttributesForState(2)
        local first = link:getAttributesForState(1)
        local map = link:getLabelDispatchMap()
        local count = 0 for _ in pairs(map) do count = count + 1 end
        link:setLabelDispatchMap({[1] = map[1]})
        local after = 0 for _ in pairs(link:getLabelDispatchMap()) do after = after + 1 end
        return kept:getText() .. kept:getDimensions().height .. kept:getStyle().fontSize .. first:getText() ..
            count .. after .. link:getChildrenCount())"),
              "t69t313");

    // A label of the map that stands elsewhere stays there when its state gets another.
    eng::RefPtr<eng::Node> holder(eng::Node::create());
    eng::RefPtr<QZLabel> elsewhere(QZLabel::create("Elsewhere", {}, textStyle()));
    holder->addChild(elsewhere.get());
    // This label already has another parent when it enters the map. Giving the state a new label
    // may detach the old one only from the link label itself, never from `holder`.
    link->setLabelDispatchMap({{eng::Control::kDisabled, elsewhere}});
    link->setLabelForState(QZLabel::create("New", {}, textStyle()), eng::Control::kDisabled);
    EXPECT_EQ(elsewhere->getParent(), holder.get());
    EXPECT_EQ(link->getLabelForState(eng::Control::kDisabled)->getParent(), link);
}

TEST_F(LinkLabel, AScriptThatUnregistersItsHandlerHearsNoMoreTaps) {
    tap(100, 100);
    runLua("link:unregisterScriptFunc()");
    tap(100, 100);
    EXPECT_EQ(runLua("return taps"), "true ");
    // The script handler and the control target are separate: unregistering the first leaves the
    // second counting both taps.
    EXPECT_EQ(upInside, 2);
}

TEST_F(LinkLabel, AHandlerThatDestroysItsLinkLabelEndsTheTapSafely) {
    runLua(R"(
        link:registerScriptFunc(function()
            link:removeFromParent()
            link = nil
            collectgarbage()
        end))");
    // The handler is about to destroy the label, so the plain pointer is cleared first and no
    // later code can follow it.
    link = nullptr;
    tap(100, 100);
    eng::drainAutoreleasePool();
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
    // The touch listener has to go together with the label, or the next touch would be sent to an
    // object that is gone.
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

// `new` makes no labels, so there is nowhere to keep the text: it reads back empty between the
// three nils.
TEST_F(LinkLabel, ALinkLabelMadeByNewIsSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local bare = QZLinkLabel:new()
        bare:setText('x')
        bare:setCurrentState(2, false)
        bare:setSelected(true)
        bare:needsLayout()
        bare:setZoomOnTouchDown(true)
        bare:setSelected(false)
        bare:registerScriptFunc(function() end)
        return tostring(bare:getLabel()) .. bare:getText() .. tostring(bare:getLabelForState(1)) ..
            tostring(bare:getAttributesForState(1)))"),
              "nilnilnil");
}

} // namespace

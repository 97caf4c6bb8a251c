/*
 * Drives QZButton with touches in a running scene and checks what it sends and how it looks. The
 * fixture's place() puts a button at (240, 160) and registers a target that appends event numbers
 * to heard; handInToLua() gives the same button to Lua, whose handlers append to the global calls.
 * Tests compare these two records as strings, so the order of events counts as well as their
 * number. handInToLua() needs a button that is already a direct child of the running scene. The
 * later tests build buttons of their own to check label sizing, reports to the parent and use from
 * scripts.
 */
#include "ui/core/qz_button.h"

#include "engine/core/ref.h"
#include "engine/core/scheduler.h"
#include "engine/scene/nine_patch.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/text/qz_link_label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using support::runLua;

class Button : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    // A button of a skin of the size, without a label, centred on (240, 160), that records its control
    // events and its handlers' calls.
    QZButton* place(float width, float height) {
        QZButton* button = QZButton::create(nullptr, support::plainSkin({width, height}));
        button->setPosition({240, 160});
        director->getRunningScene()->addChild(button);
        // The mask sets the nine lowest bits, so it takes in the eight events listed at heard and
        // bit 256 too. The lambda writes through the captured fixture, which therefore has to
        // outlive the events the button sends.
        button->addTargetWithActionForControlEvents(
            button, [this](eng::Control*, int event) { heard += std::to_string(event) + " "; }, 0x1FF);
        return button;
    }
    void TearDown() override {
        // After handInToLua() the Lua global still refers to the button, so it is cleared and
        // collected before the base class takes the scene down. Where no test set it, the
        // assignment changes nothing.
        runLua("button = nil collectgarbage()");
        TouchScene::TearDown();
    }
    static void down(float x, float y) { touch(&GLView::handleTouchesBegin, 0, x, y); }
    static void move(float x, float y) { touch(&GLView::handleTouchesMove, 0, x, y); }
    static void up(float x, float y) { touch(&GLView::handleTouchesEnd, 0, x, y); }
    // Hands the whole time to one mainLoop call, so wait(150) is a single long step and not many
    // short ones.
    void wait(int ms) const { director->mainLoop(std::chrono::milliseconds(ms)); }

    // Touch-down 1, drag-inside 2, drag-outside 4, drag-enter 8, drag-exit 16, up-inside 32,
    // up-outside 64, cancel 128.
    std::string heard;
};

// Lua keeps the button as `button`, and its handlers append to `calls`.
void handInToLua(QZButton* button) {
    // The script finds the button by this tag among the scene's direct children, and the cast
    // gives it the QZButton methods. Each handler also notes whether map.self is that same button,
    // so a correct tap reads "tap:true ".
    button->setTag(77);
    runLua(R"(
        calls = ''
        button = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(77), 'QZButton')
        button:registerScriptFunc(function(map) calls = calls .. 'tap:' .. tostring(map.self == button) .. ' ' end)
        button:registerDoubleScriptFunc(function(map) calls = calls .. 'double:' .. tostring(map.self == button) .. ' ' end))");
}

// A side of 40 ends 20 from the centre, and 12 more make 32: a touch at 31.5 is claimed and one at
// 32.5 is not. The side of 100 gets nothing extra and ends at 50, so 49 is claimed and 51 is not.
TEST_F(Button, TouchBeginEnlargesOnlySidesShorterThan60AndMovesAndEndsEnlargeBoth) {
    struct Case {
        float width, height, x, y;
        bool claimed;
    };
    // The 40 x 40 button takes 12 points past each edge; the 100 x 40 one only vertically.
    for (const Case& c :
         {Case{40, 40, 240 + 31.5F, 160, true}, Case{40, 40, 240, 160 - 31.5F, true},
          Case{40, 40, 240 + 32.5F, 160, false}, Case{100, 40, 240 + 51, 160, false},
          Case{100, 40, 240 + 49, 160 + 31.5F, true}, Case{100, 40, 240, 160 + 32.5F, false}}) {
        QZButton* button = place(c.width, c.height);
        // The record is shared by the buttons of all cases, so what an earlier one sent has to go
        // first.
        heard.clear();
        down(c.x, c.y);
        EXPECT_EQ(heard, c.claimed ? "1 " : "") << c.width << " " << c.x << "," << c.y;
        // Ends the touch before the button is removed, so that the next case does not start with
        // one still down.
        up(c.x, c.y);
        button->removeFromParent();
    }
    // Ending 19 points outside a 40 x 40 button, 20 from the start, still taps.
    place(40, 40);
    heard.clear();
    down(259, 160);
    up(279, 160);
    EXPECT_EQ(heard, "1 32 ");
}

TEST_F(Button, PressDragOutAndBackSendsTheControlEventsAndLongDragsSendNoTouchUp) {
    QZButton* button = place(40, 40);
    down(240, 160);
    EXPECT_TRUE(button->isHighlighted());
    // The moves give, in order: 245 inside 2, 290 exit 16, 291 outside 4, 250 enter 8, and 262
    // inside 2. Although 262 is 2 points past the edge it still counts as inside, because moves
    // use the enlarged area. The end there is 22 points from the start and adds no touch-up, while
    // the test above still taps at 20.
    move(245, 160);
    move(290, 160);
    EXPECT_FALSE(button->isHighlighted());
    move(291, 160);
    EXPECT_EQ(button->getOutsideTouch() != nullptr, true);
    move(250, 160);
    EXPECT_TRUE(button->isHighlighted());
    move(262, 160);
    up(262, 160);
    EXPECT_EQ(heard, "1 2 16 4 8 2 ");
    EXPECT_FALSE(button->isHighlighted());
    heard.clear();
    down(240, 160);
    // 30 points from the start, so neither 32 nor 64 follows the press.
    up(240, 190);
    EXPECT_EQ(heard, "1 ");
    heard.clear();
    // With 1 the end area no longer reaches past the edge: 265 is 25 from the centre and counts as
    // outside, where 279 counted as inside in the test above. The end is only 10 from the start,
    // so the touch-up is sent.
    button->extendTouchEndRect(1);
    down(255, 160);
    up(265, 160);
    EXPECT_EQ(heard, "1 64 ");
}

TEST_F(Button, EndsWithin200MsMakeADoubleTapAndLaterOnesTwoTaps) {
    QZButton* button = place(40, 40);
    handInToLua(button);
    // The first tap is reported at once, without waiting to see whether a second follows. The
    // second end, 150 ms later, then gives "double" in place of another "tap".
    tap(240, 160);
    wait(150);
    tap(240, 160);
    EXPECT_EQ(runLua("return calls"), "tap:true double:true ");
    runLua("calls = ''");
    // Longer than 200 ms, so the next tap cannot pair with the one that completed the double tap.
    wait(300);
    tap(240, 160);
    wait(250);
    tap(240, 160);
    EXPECT_EQ(runLua("return calls"), "tap:true tap:true ");
    // A second end within 200 ms but outside completes no double tap; the next tap is a plain one.
    runLua("calls = ''");
    wait(300);
    tap(240, 160);
    wait(50);
    down(240, 160);
    // Ends 40 points from the start, so this touch gives no tap of its own either. The two taps
    // recorded are the ones before and after it.
    up(240, 200);
    wait(300);
    tap(240, 160);
    EXPECT_EQ(runLua("return calls"), "tap:true tap:true ");
}

TEST_F(Button, ALockedButtonClaimsTouchesAndIgnoresThem) {
    QZButton* button = place(40, 40);
    handInToLua(button);
    // The second argument locks the state: the touch below neither highlights the button nor moves
    // it out of kDisabled.
    button->setCurrentState(eng::Control::kDisabled, true);
    eng::RefPtr<QZUIComponent> below = QZUIComponent::create();
    below->setTapEnabled(true);
    // Lies behind the button at z-order -1, so reached turns true if the locked button passes the
    // touch on to it.
    director->getRunningScene()->addChild(below.get(), -1);
    bool reached = false;
    below->addTouchEventListener(below.get(), [&](QZUIComponent*, int) { reached = true; });
    tap(240, 160);
    EXPECT_FALSE(reached);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(runLua("return calls"), "");
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getCurrentState(), eng::Control::kDisabled);
}

TEST_F(Button, ZoomIsRelativeToTheScaleGivenAndLeavingTheSceneResetsIt) {
    QZButton* button = place(40, 40);
    button->setZoomOnTouchDown(true);
    button->setScale(0.5F);
    down(240, 160);
    eng::Scheduler::getInstance()->update(std::chrono::milliseconds(60));
    // The zoom multiplies the scale that was set: 0.5 times 1.1 is 0.55. An absolute zoom would
    // have gone to 1.1.
    EXPECT_FLOAT_EQ(button->getScale(), 0.55F);
    up(240, 160);
    eng::Scheduler::getInstance()->update(std::chrono::milliseconds(60));
    EXPECT_FLOAT_EQ(button->getScale(), 0.5F);
    button->removeFromParent();
    // Leaving the scene sets the scale to 1 and not back to the 0.5 given, so a button that is
    // added again has to be scaled again.
    EXPECT_FLOAT_EQ(button->getScale(), 1);
}

TEST_F(Button, WithoutALabelStatesChangeAndTheSkinGivesTheSize) {
    QZButton* button = place(40, 30);
    eng::NinePatch* pressed = support::plainSkin({});
    pressed->setContentSize({50, 36});
    button->setSkinForState(pressed, eng::Control::kHighlighted);
    // A skin for another state does not change the size until that state is shown.
    EXPECT_EQ(button->getContentSize(), (eng::Size{40, 30}));
    down(240, 160);
    EXPECT_EQ(button->getBackgroundSkin(), pressed);
    EXPECT_EQ(button->getContentSize(), (eng::Size{50, 36}));
    // Half of 50 by 36, so the skin sits in the middle of the button, whose size it has just set.
    EXPECT_EQ(pressed->getPosition(), (eng::Point{25, 18}));
    up(240, 160);
    button->setEnabled(false);
    button->setSelected(true);
    // Comes after disabling and selecting, and the highlighted skin is still the one shown at the
    // end.
    button->setCurrentState(eng::Control::kHighlighted, false);
    button->setText("ignored");
    EXPECT_EQ(button->getText(), "");
    EXPECT_EQ(button->getLabelDimensionForState(1), (eng::Size{}));
    EXPECT_EQ(button->getBackgroundSkin(), pressed);
}

TEST_F(Button, ALabelSizesTheSkinsWithPaddingOrThePreferredSizeFillsOneSide) {
    textStyle style;
    style.fontSize = 20;
    QZLinkLabel* label = QZLinkLabel::create("Skin", {}, style);
    eng::RefPtr<QZButton> button = QZButton::create(label, support::plainSkin({}));
    const eng::Size text = label->getBoundingBox().size;
    // With a text of no width the sums below would hold without the label having been measured.
    ASSERT_GT(text.width, 0);
    EXPECT_EQ(label->getParent(), button.get());
    // The default padding is 8 on each side, which adds 16 to both the width and the height. After
    // setPadding(4, 2) it adds 8 and 4.
    EXPECT_EQ(button->getContentSize(), (eng::Size{text.width + 16, text.height + 16}));
    button->setPadding(4, 2);
    EXPECT_EQ(button->getBackgroundSkin()->getContentSize(), (eng::Size{text.width + 8, text.height + 4}));
    // A zero side means no preference: the width becomes 120 while the height stays the text plus
    // padding. One side set is enough to switch the adjusting off, and only a size of zero on both
    // sides switches it on again.
    button->setPreferredSize({120, 0});
    EXPECT_EQ(button->getBackgroundSkin()->getContentSize(), (eng::Size{120, text.height + 4}));
    EXPECT_FALSE(button->getAdjustSkin());
    button->setPreferredSize({0, 50});
    EXPECT_EQ(button->getBackgroundSkin()->getContentSize(), (eng::Size{text.width + 8, 50}));
    button->setPreferredSize({});
    EXPECT_TRUE(button->getAdjustSkin());
    button->setPreferredSize({10, 50});
    EXPECT_EQ(button->getBackgroundSkin()->getContentSize(), (eng::Size{10, 50}));
    // The button covers both the skin and the label: the text is wider than the 10 points of the
    // skin and sets the width, while the skin sets the height of 50.
    EXPECT_EQ(button->getContentSize(), (eng::Size{text.width, 50}));
    button->setTextForState("Pressed", eng::Control::kHighlighted);
    EXPECT_EQ(button->getTextForState(eng::Control::kHighlighted), "Pressed");
    // A state without a text of its own gives an empty string, not the text of the normal state.
    EXPECT_EQ(button->getTextForState(eng::Control::kSelected), "");
    button->setCurrentState(eng::Control::kHighlighted, false);
    EXPECT_EQ(label->getState(), eng::Control::kHighlighted);
}

// Records the phases that its children report.
class Container : public eng::Node {
public:
    void checkChildInfo(int type, eng::Node*, eng::Touch*) override {
        reported += std::to_string(type) + " ";
    }
    std::string reported;
};

TEST_F(Button, ReportsOnlyTheReleaseToItsParentAndNoPress) {
    auto container = eng::makeRef<Container>();
    director->getRunningScene()->addChild(container.get());
    // Built here and not by place(), which would make the scene the parent, so that the reports
    // reach the container.
    QZButton* button = QZButton::create(nullptr, support::plainSkin({40, 40}));
    button->setPosition({240, 160});
    container->addChild(button);
    down(240, 160);
    move(245, 160);
    up(245, 160);
    EXPECT_EQ(container->reported, "1 2 ");
}

TEST_F(Button, ScriptsBuildOneWithALabelAndReadItsStates) {
    // The result joins the text, the text of state 2, the empty text of state 8, the adjust flag,
    // the missing skin, the size check and the red part. Without a skin the padding of 3 and 4
    // adds nothing, so the button is as large as its label.
    EXPECT_EQ(runLua(R"(
        local button = QZButton:create(QZLinkLabel:create('Go', {width = 0, height = 0}, {fontSize = 20}), nil)
        button:setText('Stop')
        button:setTextForState('Wait', 2)
        button:setPadding(3, 4)
        button:setPreferredSize({width = 0, height = 0})
        button:extendTouchBeginRect(2, 3)
        local label = button:getCurrentLabel():getContentSize()
        local size = button:getContentSize()
        return button:getText() .. button:getTextForState(2) .. button:getTextForState(8) ..
            tostring(button:getAdjustSkin()) .. tostring(button:getSkinForState(1)) ..
            tostring(size.width == label.width and size.height == label.height) ..
            button:getLabelColorForState(1).r)"),
              "StopWaittruenil"
              "true255");
}

TEST_F(Button, AHandlerThatDestroysItsButtonEndsTheTapSafely) {
    QZButton* button = place(40, 40);
    handInToLua(button);
    // Replaces the tap handler of handInToLua(). It takes the button out of the scene and drops
    // Lua's reference while the button is still in the middle of its tap, so the C++ pointer must
    // not be used after the tap.
    runLua(R"(
        button:registerScriptFunc(function()
            button:removeFromParent()
            button = nil
            collectgarbage()
        end))");
    tap(240, 160);
    eng::drainAutoreleasePool();
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
    // Shows that the button's touch listener went with it.
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

TEST_F(Button, AButtonMadeByNewIsSafeToCall) {
    // Nothing has initialised this button, so there is no label to hold the 'x' and no skin to lay
    // out. The result is a nil skin, an empty text and a nil label.
    EXPECT_EQ(runLua(R"(
        local bare = QZButton:new()
        bare:setText('x')
        bare:setCurrentState(2, false)
        bare:setHighlighted(true)
        bare:setSelected(true)
        bare:setEnabled(false)
        bare:needsLayout()
        bare:skinLayout()
        bare:setPreferredSize({width = 10, height = 0})
        bare:setPadding(1, 2)
        bare:extendTouchBeginRect(2)
        bare:registerDoubleScriptFunc(function() end)
        return tostring(bare:getSkinForState(1)) .. bare:getText() .. tostring(bare:getCurrentLabel()))"),
              "nilnil");
}

} // namespace

/*
 * Drives a button through raw touches and scheduler frames and checks its control events, its tap
 * handler, its zoom and the node it shows. The fixture logs the events as numbers in `heard`, so a
 * plain tap reads "1 32 ". Touches pass through the GL view's handlers as real input would, and
 * time moves just when a test calls frames(). Several tests interrupt a press by hiding, removing
 * or locking the button, then check that no highlight, scale or half-finished press is left. The
 * last tests cover what Lua may register, and calls on a button made without content.
 */
#include "ui/core/qz_simple_button.h"

#include "engine/core/dictionary.h"
#include "engine/core/scheduler.h"
#include "engine/core/values.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using support::runLua;
using Button = QZSimpleButton;

// Steps the scheduler by 16 ms a frame without waiting, so frames(10) is 160 ms of animation and
// frames(20) is 320 ms.
void frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        eng::Scheduler::getInstance()->update(std::chrono::milliseconds(16));
    }
}

// A node that has a size but draws nothing, which is enough to give a button its bounds.
eng::Node* block(float width, float height) {
    eng::Node* node = eng::Node::create();
    node->setContentSize({width, height});
    return node;
}

class SimpleButton : public support::TouchScene {
protected:
    // A button showing a block of the size, centred on the point, that records its control events.
    Button* place(float width, float height, eng::Point centre = {240, 160}) {
        Button* button = Button::create(block(width, height));
        button->setPosition(centre);
        director->getRunningScene()->addChild(button);
        // The mask 0x1FF sets the bits 1 to 256, so it takes in the events listed at `heard`. The
        // button is its own target, and the log belongs to the fixture, so several buttons in one
        // test write to the same string in the order of their events.
        button->addTargetWithActionForControlEvents(
            button, [this](eng::Control*, int event) { heard += std::to_string(event) + " "; }, 0x1FF);
        return button;
    }
    static void down(float x, float y, int id = 0) { touch(&GLView::handleTouchesBegin, id, x, y); }
    static void move(float x, float y, int id = 0) { touch(&GLView::handleTouchesMove, id, x, y); }
    static void up(float x, float y, int id = 0) { touch(&GLView::handleTouchesEnd, id, x, y); }

    // Touch-down 1, drag-inside 2, drag-outside 4, drag-enter 8, drag-exit 16, up-inside 32,
    // up-outside 64, cancel 128.
    std::string heard;
};

TEST_F(SimpleButton, SidesShorterThan150PointsAreEnlargedForTheBeginAndTheEnd) {
    struct Case {
        eng::Size size;
        eng::Point begin; // relative to the centre
        bool claimed;
    };
    // A short side is enlarged by 1.4: 40 x 1.4 / 2 = 28 from the centre still counts and 29 does
    // not. The two sides are judged apart, so 200 x 40 grows in height alone, and its half width
    // stays 100, which leaves 104 outside.
    for (const Case& c : {
             Case{{40, 40}, {28, 0}, true},    // 8 outside the right edge, within 1.4
             Case{{40, 40}, {0, -28}, true},   // below
             Case{{40, 40}, {29, 0}, false},   // beyond 1.4 x 40 / 2
             Case{{200, 40}, {0, 28}, true},   // enlarged vertically
             Case{{200, 40}, {104, 0}, false}, // but not horizontally
             Case{{160, 160}, {84, 0}, false}, // not at all
             Case{{160, 160}, {0, 84}, false},
         }) {
        Button* button = place(c.size.width, c.size.height);
        heard.clear();
        tap(240 + c.begin.x, 160 + c.begin.y);
        EXPECT_EQ(heard, c.claimed ? "1 32 " : "")
            << c.size.width << "x" << c.size.height << " " << c.begin.x;
        // The next case puts its button on the same point, so this one has to go first or it could
        // take the touch.
        button->removeFromParent();
    }

    // At the end, the wider ratio of 2 for a small side and none for a long one.
    Button* small = place(40, 40, {100, 100});
    Button* large = place(160, 160, {300, 160});
    heard.clear();
    // The small button's touch ends about 19.8 points from its start and still taps. The large one
    // starts at 75 of its half width of 80 and ends at 85, so after a move of just 10 it reports
    // 64.
    down(100, 100);
    up(100 + 14, 100 + 14); // inside 2 x 40 and within the tap distance
    down(300 + 75, 160);
    up(300 + 85, 160); // outside the unenlarged bounds, within the tap distance
    EXPECT_EQ(heard, "1 32 1 64 ");
    EXPECT_EQ(large->getOutsideTouch()->getLocation().x, 385);
    // The enlargement concerns touches alone; the content size stays as it was.
    EXPECT_EQ(small->getContentSize().width, 40);
}

TEST_F(SimpleButton, DragsReportEachCrossingAndALongOneTapsNot) {
    place(40, 40);
    // One event per move: 245 is a drag inside (2), 300 leaves (16), 310 is a drag outside (4) and
    // 245 comes back (8). The lift is about 7 points from the start, so it still taps (32).
    down(240, 160);
    move(245, 160);
    move(300, 160);
    move(310, 160);
    move(245, 165);
    up(245, 165);
    EXPECT_EQ(heard, "1 2 16 4 8 32 ");

    heard.clear();
    runLua("taps = 0");
    // Both points lie within the button's x 220 to 260, so it is the distance of 30 that withholds
    // the 32.
    down(225, 160);
    move(255, 160);
    up(255, 160); // inside, but 30 points from the start
    EXPECT_EQ(heard, "1 2 ");
}

TEST_F(SimpleButton, ATapCallsTheHandlerWithTheTagOfItsMoment) {
    Button* button = place(40, 40);
    runLua(R"(
        heard = ''
        button = eng.Director:getInstance():getRunningScene():getChildren()[1]
        button:registerScriptFunc(function(map)
            heard = heard .. tostring(map.self == button) .. ' ' .. map.tag .. ' '
        end))");
    // The tag is set after the handler was registered and changed between the taps, so the 7 and
    // the 9 show that it is read at the tap and not at the registration.
    button->setTag(7);
    tap(240, 160);
    button->setTag(9);
    tap(240, 160);
    EXPECT_EQ(runLua("return heard"), "true 7 true 9 ");
    // The button's handler is its own: the component's tap rule stays silent.
    EXPECT_EQ(runLua("return tostring(button:getScriptHandler() > 0) .. ' ' .. tolua.type(button)"),
              "true QZSimpleButton");
}

TEST_F(SimpleButton, ASecondFingerIsClaimedButChangesNothingInSingleTouchMode) {
    Button* button = place(40, 40);
    // This listener has a priority after the button's and fails the test if a touch gets through
    // to it. The lambda is called on the spot, and its temporary reference lasts until the
    // registration returns.
    events->addEventListenerWithFixedPriority(
        [] {
            auto below = eng::makeRef<eng::EventListenerTouchOneByOne>();
            below->onTouchBegan = [](eng::Touch*, eng::EventTouch*) {
                ADD_FAILURE() << "a touch passed the button";
                return false;
            };
            return below;
        }()
            .get(),
        1);
    // Finger 0 holds the button throughout. Finger 1 drags out and lifts, finger 2 is cancelled,
    // and neither may end the press or add to the log, so finger 0 alone produces "1 32 ".
    down(240, 160, 0);
    down(245, 160, 1);
    move(300, 160, 1);
    up(300, 160, 1);
    down(245, 160, 2);
    touch(&GLView::handleTouchesCancel, 2, 245, 160);
    EXPECT_TRUE(button->isHighlighted());
    up(240, 160, 0);
    EXPECT_EQ(heard, "1 32 ");
    EXPECT_FALSE(button->isHighlighted());

    button->setSingleTouch(false);
    heard.clear();
    down(240, 160, 0);
    down(245, 160, 1);
    up(245, 160, 1);
    up(240, 160, 0);
    EXPECT_EQ(heard, "1 1 32 32 "); // without the mode, each finger presses and taps
}

TEST_F(SimpleButton, HidingRemovingOrLockingMidPressLeavesItWorking) {
    struct Case {
        const char* name;
        void (*interrupt)(Button*);
        void (*restore)(Button*);
    };
    eng::Scene* scene = director->getRunningScene();
    // The cases store plain function pointers, so their lambdas cannot capture; a static is how
    // they reach the scene. It is assigned apart from its declaration because a static's
    // initialiser runs once, and a repeated run would see the scene of the first.
    static eng::Scene* parent = nullptr;
    parent = scene;
    for (const Case& c : {
             Case{"hidden", [](Button* b) { b->setVisible(false); }, [](Button* b) { b->setVisible(true); }},
             Case{"removed", [](Button* b) { b->removeFromParent(false); },
                  [](Button* b) { parent->addChild(b); }},
             Case{"locked", [](Button* b) { b->setCurrentState(eng::Control::kNormal, true); },
                  [](Button* b) { b->setCurrentState(eng::Control::kNormal, false); }},
         }) {
        // The reference keeps the button alive while the "removed" case has it outside the scene.
        const eng::RefPtr<Button> button(place(40, 40));
        frames(5);
        down(240, 160);
        c.interrupt(button.get());
        // The lift arrives while the button is hidden, removed or locked, so the press cannot end
        // in the usual way and has to be undone by the interruption itself or afterwards.
        up(240, 160);
        c.restore(button.get());
        frames(5);
        EXPECT_FALSE(button->isHighlighted()) << c.name;
        EXPECT_EQ(button->getScale(), 1) << c.name;
        heard.clear();
        // A fresh tap must give the plain pair of events, which it would not if the old press
        // still counted as running.
        tap(240, 160);
        EXPECT_EQ(heard, "1 32 ") << c.name;
        button->removeFromParent();
    }
}

// A press normally ends by going back to the state before it. Here the selected state is locked in
// between, and however the press ends, that state, its node and its visibility must stay, while
// the highlight and the zoom still have to go.
TEST_F(SimpleButton, ALockTakenMidPressKeepsItsStateWhenThePressEnds) {
    struct Case {
        const char* name;
        void (*end)(Button*);
    };
    eng::Scene* scene = director->getRunningScene();
    static eng::Scene* parent = nullptr;
    parent = scene;
    for (const Case& c : {
             Case{"lifted", [](Button*) { up(240, 160); }},
             Case{"hidden",
                  [](Button* b) {
                      b->setVisible(false);
                      up(240, 160);
                      b->setVisible(true);
                  }},
             Case{"removed",
                  [](Button* b) {
                      b->removeFromParent(false);
                      up(240, 160);
                      parent->addChild(b);
                  }},
         }) {
        const eng::RefPtr<Button> button(place(40, 40));
        // The selected state gets a node of its own, so that the check can tell it from the normal
        // one.
        eng::Node* selected = block(40, 40);
        button->setNodeForState(selected, eng::Control::kSelected);
        down(240, 160);
        button->setCurrentState(eng::Control::kSelected, true);
        c.end(button.get());
        frames(5);
        EXPECT_EQ(button->getCurrentState(), eng::Control::kSelected) << c.name;
        EXPECT_EQ(button->getCurStateNode(), selected) << c.name;
        EXPECT_TRUE(selected->isVisible()) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
        EXPECT_EQ(button->getScale(), 1) << c.name;
        button->removeFromParent();
    }
}

TEST_F(SimpleButton, ALockedButtonClaimsTouchesAndDoesNothing) {
    Button* button = place(40, 40);
    button->setCurrentState(eng::Control::kSelected, true);
    bool passed = false;
    auto below = eng::makeRef<eng::EventListenerTouchOneByOne>();
    // The assignment doubles as the return value, so this listener would claim the touch as well
    // as record it. It stays unset because a locked button still claims what lands on it.
    below->onTouchBegan = [&](eng::Touch*, eng::EventTouch*) { return passed = true; };
    events->addEventListenerWithFixedPriority(below.get(), 1);
    tap(240, 160);
    EXPECT_FALSE(passed);
    EXPECT_EQ(heard, "");
    EXPECT_EQ(button->getCurrentState(), eng::Control::kSelected);
}

TEST_F(SimpleButton, ZoomsWhilePressedInEitherStyleAndLeavesAtScaleOne) {
    Button* button = place(40, 40);
    frames(1);
    down(240, 160);
    frames(10);
    // The zoom goes to 1.1 unless set otherwise, and 10 frames of 16 ms are enough to reach it and
    // to come back.
    EXPECT_FLOAT_EQ(button->getScale(), 1.1F);
    up(240, 160);
    frames(10);
    EXPECT_FLOAT_EQ(button->getScale(), 1);

    // A quick tap in the bounce style shows the whole zoom in, then shrinks back.
    button->setZoomTouchNewType(true);
    // Zooming takes 0.1 s, and the tap ends before any frame has run. The 20 frames below span 320
    // ms, enough for the way up and back, and the largest scale is sampled after each one because
    // the button is at 1 again by the end.
    button->setZoomTouchScaleWithTime(1.5F, 0.1F);
    tap(240, 160);
    float largest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        largest = std::max(largest, button->getScale());
    }
    EXPECT_FLOAT_EQ(largest, 1.5F);
    EXPECT_FLOAT_EQ(button->getScale(), 1);

    button->setZoomTouchNewType(false);
    down(240, 160);
    frames(20);
    EXPECT_FLOAT_EQ(button->getScale(), 1.5F);
    const eng::RefPtr<Button> kept(button);
    // Removal puts the scale back to 1 at once, with no frame in between. After the button is
    // added again, 20 more frames must not take up the old zoom although the finger is still down.
    button->removeFromParent();
    EXPECT_EQ(button->getScale(), 1);
    director->getRunningScene()->addChild(button);
    frames(20);
    EXPECT_EQ(button->getScale(), 1);
    up(240, 160);
}

TEST_F(SimpleButton, ShowsTheNodeOfItsStateAndSizesToIt) {
    Button* button = place(40, 30);
    eng::Node* normal = button->getCurStateNode();
    eng::Node* pressed = block(60, 50);
    button->setNodeForState(pressed, eng::Control::kHighlighted);
    // A node for a state that is not current is stored hidden. A state without a node of its own,
    // like disabled here, falls back to the normal one.
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(button->getNodeForState(eng::Control::kDisabled), normal);
    down(240, 160);
    EXPECT_EQ(button->getCurStateNode(), pressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // The button takes the size of the node it shows, and that node sits in the middle: 60 x 50
    // puts it at (30, 25). Lifting brings back 40 x 30.
    EXPECT_EQ(button->getContentSize(), (eng::Size{60, 50}));
    EXPECT_EQ(pressed->getPosition(), (eng::Point{30, 25}));
    up(240, 160);
    EXPECT_EQ(button->getContentSize(), (eng::Size{40, 30}));

    button->setOpacity(128);
    // Opacity reaches the hidden node as well, so a later change of state shows no jump.
    EXPECT_EQ(normal->getOpacity(), 128);
    EXPECT_EQ(pressed->getOpacity(), 128);

    // A replaced node leaves the children.
    eng::RefPtr<eng::Node> old(pressed);
    button->setNodeForState(block(10, 10), eng::Control::kHighlighted);
    EXPECT_EQ(old->getParent(), nullptr);
    // Replacing the highlighted node adds no entry: the map still holds one for normal and one for
    // highlighted.
    EXPECT_EQ(button->getStateNodeDispatchMap()->count(), 2);
}

TEST_F(SimpleButton, AHandlerThatDestroysTheButtonEndsTheTapSafely) {
    // The handler takes the button off the scene and collects garbage, so the button can lose its
    // last references while its own tap is still being handled. The empty scene afterwards shows
    // that the call went through.
    runLua(R"(
        local scene = eng.Director:getInstance():getRunningScene()
        local button = QZSimpleButton:create(eng.Node:create())
        button:setContentSize({width = 40, height = 40})
        button:setPosition({x = 240, y = 160})
        scene:addChild(button)
        button:registerScriptFunc(function(map) map.self:removeFromParent() collectgarbage() end))");
    tap(240, 160);
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 0);
}

TEST_F(SimpleButton, TheScriptTouchFunctionKeepsItsSettingsApartFromThePressTouch) {
    // The first registration succeeds; the two inside pcall fail on the number 12 and on the
    // option 'yes'. They must leave the first settings alone, which the stored values below
    // confirm.
    EXPECT_THAT(runLua(R"(
        codes = ''
        button = QZSimpleButton:create(eng.Node:create())
        button:getCurStateNode():setContentSize({width = 40, height = 40})
        button:needsLayout()
        button:setPosition({x = 240, y = 160})
        eng.Director:getInstance():getRunningScene():addChild(button)
        button:registerScriptTouchFunction(function(code) codes = codes .. code .. ' ' return true end,
                                           false, 5.7)
        local ok, message = pcall(button.registerScriptTouchFunction, button, 12)
        local okOption = pcall(button.registerScriptTouchFunction, button, function() end, 'yes')
        return tostring(okOption) .. ' ' .. message)"),
                testing::StartsWith("false "

                                    "error in function 'registerScriptTouchFunction'."));
    Button* button = nullptr;
    for (const auto& child : director->getRunningScene()->getChildren()) {
        button = dynamic_cast<Button*>(child.get());
    }
    ASSERT_NE(button, nullptr);
    // One down, two moves and one lift reach the script as 0, 1, 1 and 2. The first move crosses
    // the edge and the second is the drag outside.
    down(240, 160);
    move(400, 160);
    move(410, 160); // a drag outside records the touch
    up(240, 160);
    // The settings live in a dictionary kept as the button's user object. The priority 5.7 arrives
    // as the integer 5, and swallowing is on although the script passed no value for it.
    auto* stored = dynamic_cast<eng::Dictionary*>(button->getUserObject());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(dynamic_cast<eng::Integer*>(stored->objectForKey("touchMode"))->getValue(), 1);
    EXPECT_EQ(dynamic_cast<eng::Integer*>(stored->objectForKey("priority"))->getValue(), 5);
    EXPECT_TRUE(dynamic_cast<eng::Bool*>(stored->objectForKey("swallowTouches"))->getValue());
    EXPECT_NE(button->getOutsideTouch(), nullptr);
    EXPECT_EQ(runLua("return codes"), "0 1 1 2 ");

    // Once the layer's listener is on, a change of settings installs it again.
    button->setTouchEnabledForLayer(true);
    EXPECT_NE(stored->objectForKey("touchListenerOneByOne"), nullptr);
    // The second argument is now true, so the one-by-one listener has to go and the all-at-once
    // one takes its place. Both must not be present together.
    runLua(
        "button:registerScriptTouchFunction(function(code) codes = codes .. 'm' .. code .. ' ' end, true)");
    EXPECT_EQ(stored->objectForKey("touchListenerOneByOne"), nullptr);
    EXPECT_NE(stored->objectForKey("touchListenerAllAtOnce"), nullptr);
}

TEST_F(SimpleButton, AScriptRegistersTheButtonsOwnTapHandlerWithTheHandlerAloneAndUnregistersIt) {
    // The call with extra arguments leaves the button's own handler at 0, the call with the
    // function alone sets it, and unregistering clears it again. The tap afterwards counts
    // nothing, so neither function is called.
    EXPECT_EQ(runLua(R"(
        taps = 0
        button = QZSimpleButton:create(eng.Node:create())
        button:getCurStateNode():setContentSize({width = 40, height = 40})
        button:needsLayout()
        button:setPosition({x = 240, y = 160})
        eng.Director:getInstance():getRunningScene():addChild(button)
        button:registerScriptFunc(function() taps = taps + 1 end, false, 0, false)
        local extra = button:getScriptHandler()
        button:registerScriptFunc(function() taps = taps + 1 end)
        local registered = button:getScriptHandler() ~= 0
        button:unregisterScriptFunc()
        return extra .. ' ' .. tostring(registered) .. ' ' .. button:getScriptHandler())"),
              "0 true 0");
    tap(240, 160);
    EXPECT_EQ(runLua("return taps"), "0");
}

TEST_F(SimpleButton, AButtonMadeByNewIsSafeToCall) {
    // The script calls the methods on a button without content and even hands it back its own node
    // map. The `and` yields the current state, 2, just when state 1 has no node; otherwise the
    // result would be false.
    EXPECT_EQ(runLua(R"(
        local button = QZSimpleButton:new()
        eng.Director:getInstance():getRunningScene():addChild(button)
        button:needsLayout()
        button:setNodeForState(eng.Node:create(), 2)
        button:setCurrentState(2, false)
        button:setHighlighted(true)
        button:setOpacity(100)
        button:extendTouchBeginRect(2)
        button:extendTouchEndRect(2, 3)
        button:setStateNodeDispatchMap(button:getStateNodeDispatchMap())
        button:registerScriptTouchFunction(function() end)
        return button:getNodeForState(1) == nil and button:getCurrentState())"),
              "2");
    // The bare button is still in the scene, so this touch also passes through one that has no
    // normal node.
    tap(240, 160);
}

} // namespace

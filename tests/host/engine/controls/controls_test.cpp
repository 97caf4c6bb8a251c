/*
 * Checks layers and plain controls on a running scene: how touches reach a layer's script handler,
 * and how control events reach C++ targets and script handlers. The dispatcher's count of touch
 * listeners shows whether a layer has installed one too many or left one behind. Order is checked
 * by having handlers append to a string, which is then compared whole. Where an object's end
 * matters, the autorelease pool is drained before counting, since the pool may still hold a
 * reference.
 */
#include "engine/controls/control.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/render/gl_view.h"
#include "engine/scene/node.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

namespace {

using eng::Control;
using support::runLua;

using Controls = support::TouchScene;

TEST_F(Controls, ALayerFillsTheWindowAndKeepsOneListenerWhileTouchIsOn) {
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    EXPECT_EQ(layer->getContentSize(), (eng::Size{480, 320}));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setTouchEnabled(true);
    // Enabling twice must not add a second listener, or a touch would reach the layer twice.
    layer->setTouchEnabled(true);
    EXPECT_EQ(events->getTouchListenerCount(), 1);
    // Changes of mode, swallowing and priority install the listener again.
    layer->setTouchMode(eng::Layer::TouchMode::OneByOne);
    layer->setSwallowsTouches(false);
    layer->setTouchPriority(-5);
    EXPECT_EQ(events->getTouchListenerCount(), 1);
    layer->setTouchEnabled(false);
    EXPECT_EQ(events->getTouchListenerCount(), 0);
    // The layer is let go while touch is still on, so its listener has to go along with it.
    // Clearing the pointer drops this reference, and draining the pool drops one still waiting
    // there.
    layer->setTouchEnabled(true);
    layer = nullptr;
    eng::drainAutoreleasePool();
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

TEST_F(Controls, ALayerHandsEachPhaseToItsScriptHandler) {
    // Passing true as the second argument to the registration makes `all` take touches together,
    // as a set, while `one` gets a code and a position. The result "10false" reads as mode 1 for
    // `one`, mode 0 for `all`, and no swallowing by default.
    ASSERT_EQ(runLua(R"(
        heard = ''
        local scene = eng.Director:getInstance():getRunningScene()
        one = eng.Layer:create()
        one:registerScriptTouchHandler(function(code, x, y)
            heard = heard .. 'one' .. code .. '@' .. x .. ',' .. y .. ' '
            return code == 0 and x < 100
        end)
        one:setTouchEnabled(true)
        scene:addChild(one, 1)
        local all = eng.Layer:create()
        all:registerScriptTouchHandler(function(code, touches)
            heard = heard .. 'all' .. code .. ':' .. touches:count() .. ' '
        end, true)
        all:setTouchEnabled(true)
        scene:addChild(all)
        return one:getTouchMode() .. all:getTouchMode() .. tostring(one:isSwallowsTouches()))"),
              "10false");
    tap(50, 60);
    // At x 50 the handler of `one` returns true on the press, so it also hears the end, code 2.
    // Nothing is swallowed, so `all` hears both phases too.
    EXPECT_EQ(runLua("return heard"), "one0@50,60 all0:1 one2@50,60 all2:1 ");
    runLua("heard = ''");
    tap(200, 60);
    // At x 200 the handler returns false, so `one` hears no end for this touch. `all` is
    // unaffected by that refusal.
    EXPECT_EQ(runLua("return heard"), "one0@200,60 all0:1 all2:1 ");
}

TEST_F(Controls, AHandlerThatRemovesItsLayerEndsTheDispatchSafely) {
    // While its own handler is running, the layer leaves the scene, loses the script's reference
    // and sees a garbage collection. The handler still claims the touch, so the end of the tap
    // arrives after the layer has left the scene.
    runLua(R"(
        local scene = eng.Director:getInstance():getRunningScene()
        local layer = eng.Layer:create()
        layer:registerScriptTouchHandler(function(code)
            layer:removeFromParent()
            layer = nil
            collectgarbage()
            return true
        end)
        layer:setTouchEnabled(true)
        scene:addChild(layer))");
    tap(10, 10);
    eng::drainAutoreleasePool();
    EXPECT_EQ(events->getTouchListenerCount(), 0);
}

TEST_F(Controls, AControlIsEnabledFromConstructionAndItsStateFollowsEnabling) {
    // Made without create(), so being enabled has to come from the constructor itself.
    eng::RefPtr<Control> made = eng::makeRef<Control>();
    EXPECT_TRUE(made->isEnabled());
    EXPECT_EQ(made->getState(), Control::kNormal);
    made->setEnabled(false);
    EXPECT_EQ(made->getState(), Control::kDisabled);
    made->setEnabled(true);
    EXPECT_EQ(made->getState(), Control::kNormal);
    made->setSelected(true);
    made->setHighlighted(true);
    EXPECT_TRUE(made->isSelected() && made->isHighlighted());
    // The selected and highlighted flags are kept apart from the state: setting them on a plain
    // control leaves the state normal.
    EXPECT_EQ(made->getState(), Control::kNormal);
}

TEST_F(Controls, TargetsAndScriptHandlersHearTheirEventsInOrder) {
    eng::RefPtr<Control> control = Control::create();
    std::string heard;
    const eng::RefPtr<eng::Node> first = eng::Node::create();
    eng::RefPtr<eng::Node> second = eng::Node::create();
    second->setTag(2);
    control->addTargetWithActionForControlEvents(
        first.get(),
        [&](Control* sender, int event) {
            EXPECT_EQ(sender, control.get());
            heard += "first" + std::to_string(event) + " ";
            // Removed and let go meanwhile, the second target still hears this event, alive, and no
            // later one.
            control->removeTargetWithActionForControlEvents(second.get(), ~0);
            second = nullptr;
        },
        Control::kTouchDown | Control::kTouchUpInside);
    // The plain pointer is taken before the first target's action clears `second`. Reading the tag
    // through it later shows that the node is kept alive while the event is being sent.
    eng::Node* secondNode = second.get();
    control->addTargetWithActionForControlEvents(
        secondNode,
        [&heard, secondNode](Control*, int event) {
            heard += "second" + std::to_string(event) + "." + std::to_string(secondNode->getTag()) + " ";
        },
        Control::kTouchDown | Control::kValueChanged);
    // The combined mask is split into single events, lowest bit first, and the targets hear each
    // in the order they were added. For 1 both are heard, for 32 the first, and for 256 nobody,
    // because the second target was removed during event 1.
    control->sendActionsForControlEvents(Control::kTouchDown | Control::kTouchUpInside |
                                         Control::kValueChanged);
    EXPECT_EQ(heard, "first1 second1.2 first32 ");

    // The handler is registered for 32 and 256 together, and unregistering 256 leaves 32 in force.
    // The last call sends both bits and adds just "true32". The comparison with `control` shows
    // that the sender arrives as the same script object.
    ASSERT_EQ(runLua(R"(
        local control = eng.Control:create()
        local heard = ''
        control:registerControlEventHandler(function(sender, event)
            heard = heard .. tostring(sender == control) .. event .. ' '
        end, 32 + 256)
        control:sendActionsForControlEvents(256)
        control:unregisterControlEventHandler(256)
        control:sendActionsForControlEvents(256 + 32)
        return heard)"),
              "true256 true32 ");
}

TEST_F(Controls, ATouchIsInsideByTheBoundingBoxInTheParentsSpace) {
    auto parent = eng::makeRef<eng::Node>();
    parent->setPosition({100, 100});
    director->getRunningScene()->addChild(parent.get());
    eng::RefPtr<Control> control = Control::create();
    control->setContentSize({40, 20});
    control->setPosition({10, 10});
    parent->addChild(control.get());
    struct Case {
        float x, y;
        bool inside;
    };
    // The control covers (110, 110) to (150, 130) on the scene, and both corners count as inside.
    // The point (15, 15) would fall in its box of (10, 10) to (50, 30) if the touch were not first
    // converted to the parent's space.
    for (const Case& c :
         {Case{110, 110, true}, Case{150, 130, true}, Case{151, 120, false}, Case{15, 15, false}}) {
        eng::Touch touch;
        touch.setStartLocation({c.x, c.y});
        EXPECT_EQ(control->isTouchInside(&touch), c.inside) << c.x << "," << c.y;
    }
}

} // namespace

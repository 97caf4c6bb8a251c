/*
 * Drives a button with simulated touches and reads back what a Lua handler heard, along with the
 * state, title colour and backgrounds the button shows. The fixture builds the button in Lua and
 * keeps a plain pointer to it for the C++ checks. Touches enter through the GL view, and the
 * control events they cause are appended as numbers to the Lua global `heard`, so an expected
 * string fixes both the events and their order. The remaining tests change backgrounds, titles and
 * parents directly.
 */
#include "engine/controls/control_button.h"

#include "engine/core/director.h"
#include "engine/scene/nine_patch.h"
#include "engine/text/label.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::Control;
using support::runLua;

// A button titled "7" in a preferred size of 40 x 30, centred on (100, 100), whose events a script
// collects in `heard`.
class ControlButton : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
        // The mask 0x1FF has its nine lowest bits set, so events 1 to 256 reach the handler. State
        // 2 is the highlighted one: the pressing test finds this colour on the title. The returned
        // "false" shows that a preferred size switches off sizing by the title.
        ASSERT_EQ(runLua(R"(
            heard = ''
            button = eng.ControlButton:create(eng.Label:create('7', 'Sans.ttf', 20), nil)
            button:setPreferredSize({width = 40, height = 30})
            button:setTitleColorForState({r = 1, g = 2, b = 3}, 2)
            button:setPosition(100, 100)
            button:registerControlEventHandler(function(sender, event)
                heard = heard .. event .. ' '
            end, 0x1FF)
            eng.Director:getInstance():getRunningScene():addChild(button)
            local size = button:getContentSize()
            return size.width .. 'x' .. size.height .. ' ' .. tostring(button:getAdjustBackground()))"),
                  "40x30 false");
        // The script has just added the button, so it is the last child. The cast gives null if
        // that child is of another type, and the assertion then ends the set-up.
        button = dynamic_cast<eng::ControlButton*>(director->getRunningScene()->getChildren().back().get());
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        // Clearing the global and collecting at once lets go of the script's hold on the button
        // before the scene is torn down.
        runLua("button = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // Reading also empties the record, so each call returns just the events since the previous
    // one.
    std::string heard() const { return runLua("local h = heard heard = '' return h"); }

    eng::ControlButton* button = nullptr;
};

TEST_F(ControlButton, PressingHighlightsAndLiftingInsideOrOutsideSendsItsEvent) {
    // Centred on (100, 100), the button covers x 80 to 120 and y 85 to 115, so this press is just
    // inside its upper right corner.
    touch(&GLView::handleTouchesBegin, 0, 119, 114);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getState(), Control::kHighlighted);
    EXPECT_EQ(button->getTitleLabel()->getColor(), (eng::Color3B{1, 2, 3}));
    touch(&GLView::handleTouchesMove, 0, 130, 100);
    touch(&GLView::handleTouchesMove, 0, 131, 100);
    EXPECT_FALSE(button->isHighlighted());
    touch(&GLView::handleTouchesMove, 0, 105, 100);
    touch(&GLView::handleTouchesMove, 0, 104, 100);
    touch(&GLView::handleTouchesEnd, 0, 104, 100);
    // One event per touch call: press 1, leaving at 130 gives 16, moving on outside 4, coming back
    // at 105 gives 8, moving inside 2, lifting inside 32.
    EXPECT_EQ(heard(), "1 16 4 8 2 32 ");
    EXPECT_EQ(button->getTitleLabel()->getColor(), (eng::Color3B{255, 255, 255}));

    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    // Lifting outside with no move before it sends 64 alone, without the leaving event 16.
    touch(&GLView::handleTouchesEnd, 0, 200, 100);
    EXPECT_EQ(heard(), "1 64 ");
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    touch(&GLView::handleTouchesCancel, 0, 100, 100);
    EXPECT_EQ(heard(), "1 128 ");
    // A cancelled touch must not leave the button highlighted.
    EXPECT_EQ(button->getState(), Control::kNormal);
}

TEST_F(ControlButton, OnlyAnEnabledShownButtonTakesTouchesOnIt) {
    // One unit past the right edge at 120.
    tap(121, 100);
    EXPECT_EQ(heard(), "");
    runLua("button:setEnabled(false)");
    tap(100, 100);
    EXPECT_EQ(heard(), "");
    EXPECT_EQ(button->getLookState(), Control::kDisabled);
    runLua("button:setEnabled(true)");
    // Hidden above, it is hidden.
    eng::RefPtr<eng::Node> holder = eng::Node::create();
    button->removeFromParent();
    holder->addChild(button);
    director->getRunningScene()->addChild(holder.get());
    // The button's own visible flag stays set, so refusing the tap depends on looking at its
    // ancestors. The holder sits at the origin, which leaves the button at (100, 100) on the
    // scene.
    holder->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(heard(), "");
    holder->setVisible(true);
    tap(100, 100);
    // The script handler has survived the change of parent.
    EXPECT_EQ(heard(), "1 32 ");
}

TEST_F(ControlButton, EachStateShowsItsBackgroundSizedToTheButton) {
    eng::RefPtr<eng::Texture2D> texture = eng::makeRef<eng::Texture2D>();
    // 4 x 4 texels of 4 bytes each make 64 bytes, here opaque white.
    const std::string texels(64, '\xFF');
    texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 4, 4, {4, 4});
    eng::NinePatch* normal = eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {4, 4}}, {});
    eng::NinePatch* pressed = eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {4, 4}}, {});
    button->setBackgroundForState(normal, Control::kNormal);
    button->setBackgroundForState(pressed, Control::kHighlighted);
    // Setting a background takes effect without a touch: the one for the current state shows and
    // the other is hidden.
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(normal->getContentSize(), (eng::Size{40, 30}));
    // The background is placed by its centre, half of 40 x 30.
    EXPECT_EQ(normal->getPosition(), (eng::Point{20, 15}));
    touch(&GLView::handleTouchesBegin, 0, 100, 100);
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    // No background was set for the selected state, so the normal one stands in for it.
    EXPECT_EQ(button->getBackgroundForState(Control::kSelected), normal);
    touch(&GLView::handleTouchesEnd, 0, 100, 100);
    EXPECT_TRUE(normal->isVisible());

    // Adjusted, the background follows the title and its margins.
    const eng::Size title = button->getTitleLabel()->getContentSize();
    // An empty preferred size turns sizing by the title back on. The margins add 24 to the width
    // and 4 to the height, so a title of 10 x 20 would give a button of 34 x 24.
    button->setPreferredSize({});
    EXPECT_TRUE(button->getAdjustBackground());
    EXPECT_EQ(button->getContentSize(), (eng::Size{title.width + 24, title.height + 4}));
    EXPECT_EQ(normal->getContentSize(), button->getContentSize());
    EXPECT_EQ(runLua("return tostring(eng.ControlButton:create() ~= nil)"), "true");
}

TEST_F(ControlButton, ATitleOrBackgroundThatHoldsTheButtonIsNotTaken) {
    // The button moves into a nine-patch on the scene, which is then offered as its background, and
    // into a label, offered as its title: both stay where they are, and so does the button.
    eng::Node* scene = director->getRunningScene();
    eng::RefPtr<eng::Texture2D> texture = eng::makeRef<eng::Texture2D>();
    const std::string texels(64, '\xFF');
    texture->initWithData(texels.data(), texels.size(), eng::PixelFormat::RGBA8888, 4, 4, {4, 4});
    eng::NinePatch* patch = eng::NinePatch::createWithTexture(texture.get(), {{0, 0}, {4, 4}}, {});
    eng::Label* label = button->getTitleLabel();
    // Between leaving one parent and joining the next the button has no parent to hold it, so this
    // reference keeps it alive.
    const eng::RefPtr<eng::ControlButton> held(button);
    scene->addChild(patch);
    button->removeFromParent(false);
    patch->addChild(button);
    // Taking the patch would make it a child of its own child, a loop in the node tree.
    button->setBackgroundForState(patch, Control::kNormal);
    EXPECT_EQ(patch->getParent(), scene);
    EXPECT_EQ(button->getParent(), patch);
    EXPECT_EQ(button->getBackgroundForState(Control::kNormal), nullptr);

    eng::Label* outer = eng::Label::create("8", "Sans.ttf", 20);
    scene->addChild(outer);
    button->removeFromParent(false);
    outer->addChild(button);
    button->setTitleLabel(outer);
    EXPECT_EQ(outer->getParent(), scene);
    EXPECT_EQ(button->getParent(), outer);
    // A refused title leaves the earlier label in place.
    EXPECT_EQ(button->getTitleLabel(), label);
}

} // namespace

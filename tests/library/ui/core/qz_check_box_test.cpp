/*
 * Checks a check box built from two box pictures with an optional label and tick, from layout and
 * taps to disabling and use by scripts. The fixture puts one in the running scene and keeps
 * pointers to its label, tick and visual. A tap goes to the inner button, which reports to the
 * check box; that switches the visual and calls the Lua handler. showsChecked() and
 * showsUnchecked() read pictures, tick and label together, so tests can tell a complete change
 * from a partial one.
 */
#include "ui/core/qz_check_box.h"

#include "engine/core/ref.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// The local reference ends with the function, so the sprite is handed to the autorelease pool,
// which keeps it until a parent takes it. It has no texture, as the layout needs only its size.
eng::Sprite* box(float side) {
    auto sprite = eng::makeRef<eng::Sprite>();
    sprite->setContentSize({side, side});
    return eng::autoreleased(sprite);
}

class CheckBox : public support::TouchScene {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        textStyle style;
        style.fontSize = 20;
        label = QZLinkLabel::create("Label", {}, style);
        // Switched on so that the layout test can see the check box switch it off again.
        label->setTapEnabled(true);
        tick = box(30);
        checkBox = QZCheckBox::create(4, label, box(30), box(30), tick, 10, false);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests use
        // these pointers without checking them.
        ASSERT_NE(checkBox, nullptr);
        checkBox->setPosition(0, 0);
        // The check box itself is at the origin, so this is also the place in the scene: the
        // 30-point box starts at (100, 100) and a tap at (110, 110) lands on it.
        checkBox->setCheckBoxPos({100, 100});
        director->getRunningScene()->addChild(checkBox);
        node = dynamic_cast<CheckBoxNode*>(checkBox->getSimpleButton()->getCurStateNode());
        ASSERT_NE(node, nullptr);
    }
    // Not the opposite of showsUnchecked(): with, say, the tick shown beside the normal picture
    // both return false. Tests therefore expect the one they want to be true.
    bool showsChecked() const {
        return node->getClickBoxSelected()->isVisible() && !node->getClickBoxNormal()->isVisible() &&
               tick->isVisible() && label->getState() == eng::Control::kHighlighted;
    }
    bool showsUnchecked() const {
        return !node->getClickBoxSelected()->isVisible() && node->getClickBoxNormal()->isVisible() &&
               !tick->isVisible() && label->getState() == eng::Control::kNormal;
    }

    // Borrowed pointers, which hold as long as the check box stays in the scene.
    QZLinkLabel* label = nullptr;
    eng::Sprite* tick = nullptr;
    QZCheckBox* checkBox = nullptr;
    CheckBoxNode* node = nullptr;
};

TEST_F(CheckBox, LaysTheLabelOutBesideTheBox) {
    // The box of 30 and the gap of 10 come before the label, which makes 40 and is also the
    // label's left edge. Half the height of 30 puts it at 15.
    EXPECT_EQ(node->getContentSize(), (eng::Size{label->getContentSize().width + 40, 30}));
    EXPECT_GT(label->getContentSize().width, 0);
    EXPECT_EQ(label->getBoundingBox().origin.x, 40);
    EXPECT_EQ(label->getPosition().y, 15);
    EXPECT_FALSE(label->isTouchEnabled());
    EXPECT_EQ(checkBox->getSimpleButton()->getTag(), 4);
    EXPECT_TRUE(showsUnchecked());
    EXPECT_EQ(node->getClickBoxNormal()->getOpacity(), 255);
}

TEST_F(CheckBox, ATapTogglesAndTellsTheHandlerTheStateAndTheIndexFromOne) {
    // Lua tables count from 1, so getChildren()[1] is the first child, the check box the fixture
    // added.
    runLua(R"(
        heard = ''
        local checkBox = eng.Director:getInstance():getRunningScene():getChildren()[1]
        checkBox:registerChangeScriptFunc(function(map)
            heard = heard .. map.itemIndex .. ' ' .. tostring(map.isSelected) .. ' ' ..
                    tostring(map.self == checkBox) .. ', '
        end))");
    tap(110, 110);
    EXPECT_TRUE(checkBox->getSelected());
    EXPECT_TRUE(showsChecked());
    tap(110, 110);
    // The index 4 given at creation reaches the script as 5, one higher.
    EXPECT_EQ(runLua("return heard"), "5 true true, 5 false true, ");
    EXPECT_TRUE(showsUnchecked());

    // Selecting by code calls nothing; the next tap unchecks.
    checkBox->setSelected(true);
    EXPECT_TRUE(showsChecked());
    EXPECT_EQ(runLua("return heard"), "5 true true, 5 false true, ");
    tap(110, 110);
    EXPECT_FALSE(checkBox->getSelected());
    EXPECT_EQ(runLua("return heard"), "5 true true, 5 false true, 5 false true, ");
}

TEST_F(CheckBox, ItsLabelIsLockedInTheStateOfTheBox) {
    label->setTag(6);
    // A script that gives the label touches of its own: a locked label claims them and ignores them.
    runLua(R"(
        heard = ''
        label = tolua.cast(eng.Director:getInstance():getRunningScene():getChildren()[1]:getSimpleButton()
                               :getCurStateNode():getChildByTag(6), 'QZLinkLabel')
        label:setTapEnabled(true)
        label:registerScriptFunc(function() heard = heard .. 'label ' end))");
    // The middle of the label in the scene: the box position, the 40 points before the label and
    // half its width.
    const float labelX = 100 + 40 + label->getContentSize().width / 2;
    // The first tap checks the box and the second unchecks it, which is why the values run from
    // true to false. The tap on the label in between must change neither the box nor heard.
    for (const bool checked : {true, false}) {
        tap(110, 110);
        ASSERT_EQ(checkBox->getSelected(), checked);
        tap(labelX, 115);
        EXPECT_EQ(runLua("return label:getState() .. ' ' .. heard"), checked ? "2 " : "1 ");
        EXPECT_EQ(checkBox->getSelected(), checked);
    }
    // Globals stay set between runLua calls, so this one is cleared by hand.
    runLua("label = nil");
}

TEST_F(CheckBox, TheScriptIndexCountsFromOneAndLeavesTheTag) {
    // Setting 3 from Lua stores 2 and reads back as 3, while the button keeps the tag 4 it got at
    // creation.
    EXPECT_EQ(runLua(R"(
        local checkBox = eng.Director:getInstance():getRunningScene():getChildren()[1]
        checkBox:setItemIndexLua(3)
        return checkBox:getItemIndex() .. ' ' .. checkBox:getItemIndexLua() .. ' ' ..
               checkBox:getSimpleButton():getTag())"),
              "2 3 4");
    // The ends of int stay where they are.
    EXPECT_EQ(runLua(R"(
        local checkBox = eng.Director:getInstance():getRunningScene():getChildren()[1]
        checkBox:setItemIndex(2147483647)
        local top = checkBox:getItemIndexLua()
        checkBox:setItemIndexLua(-2147483648)
        return top .. ' ' .. checkBox:getItemIndex())"),
              "2147483647 -2147483648");
}

TEST_F(CheckBox, DisablingDimsTheVisualAndTheLabelAndStopsTaps) {
    checkBox->setEnabled(false);
    EXPECT_EQ(node->getClickBoxNormal()->getOpacity(), 191);
    EXPECT_EQ(tick->getOpacity(), 191);
    EXPECT_FALSE(label->isEnabled());
    tap(110, 110);
    EXPECT_FALSE(checkBox->getSelected());
    checkBox->setEnabled(true);
    EXPECT_EQ(node->getClickBoxSelected()->getOpacity(), 255);
    EXPECT_TRUE(label->isEnabled());
    // A checked box keeps its label highlighted through disabling and enabling.
    checkBox->setSelected(true);
    checkBox->setEnabled(false);
    // Disabling replaces the label's highlighted state, so enabling has to restore it from the
    // selection.
    EXPECT_EQ(label->getState(), eng::Control::kDisabled);
    checkBox->setEnabled(true);
    EXPECT_TRUE(showsChecked());
}

TEST_F(CheckBox, WithoutABoxThereIsNoneAndOneMadeByNewIsSafe) {
    // Both box pictures are required: here the second is missing, and in the next line the first.
    EXPECT_EQ(QZCheckBox::create(0, nullptr, box(10), nullptr, nullptr, 0, true), nullptr);
    EXPECT_EQ(CheckBoxNode::create(nullptr, nullptr, box(10), nullptr, 0, true), nullptr);
    // Without a button the selection is still stored, and clickCallBack with a nil sender does not
    // toggle it back, so the result is true.
    EXPECT_EQ(runLua(R"(
        local checkBox = QZCheckBox:new()
        checkBox:setEnabled(false)
        checkBox:setSelected(true)
        checkBox:setAnchorPoint({x = 0, y = 0})
        checkBox:setCheckBoxPos({x = 1, y = 2})
        checkBox:clickCallBack(nil, 32)
        return tostring(checkBox:getSimpleButton()) .. ' ' .. tostring(checkBox:getSelected()))"),
              "nil true");
}

TEST_F(CheckBox, AScriptMayLeaveOutTheLabelAndTheTick) {
    // Only the one called none lacks a box picture and comes back nil. Calling init on an object
    // from new gives it its button just as create does.
    EXPECT_EQ(runLua(R"(
        local function box() return eng.Sprite:new() end
        local bare = QZCheckBox:create(1, nil, box(), box(), nil, 4, true)
        local labelled = QZCheckBox:create(2, QZLinkLabel:create('on', {width = 0, height = 0}, qzTextStyle()), box(), box(),
                                           nil, 4, true)
        local none = QZCheckBox:create(3, nil, box(), nil, nil, 4, true)
        local made = QZCheckBox:new()
        return tostring(bare ~= nil) .. ' ' .. tostring(labelled ~= nil) .. ' ' .. tostring(none) .. ' ' ..
               tostring(made:init(4, nil, box(), box(), nil, 4, true)) .. ' ' ..
               tostring(made:getSimpleButton() ~= nil))"),
              "true true nil true true");
}

TEST_F(CheckBox, ItsButtonNoLongerReportsToItOnceItIsGone) {
    // Also when the check box was given another button since.
    for (const bool setAnew : {false, true}) {
        eng::RefPtr<QZSimpleButton> kept;
        {
            eng::RefPtr<QZCheckBox> gone = QZCheckBox::create(0, nullptr, box(30), box(30), nullptr, 0, true);
            kept = eng::RefPtr<QZSimpleButton>(gone->getSimpleButton());
            if (setAnew) {
                gone->setSimpleButton(QZSimpleButton::create(eng::Node::create()));
            }
            // Takes the button off the check box, so that it can join the scene alone and lives on
            // through kept.
            kept->removeFromParent();
            kept->setPosition(300, 200);
            director->getRunningScene()->addChild(kept.get());
            // Drops the pool's references while gone still holds the check box, so that the end of
            // this block releases the last one and destroys it before the tap.
            eng::drainAutoreleasePool();
        }
        tap(310, 210);
        // The visual would change if the tap still led to the check box's toggle.
        EXPECT_FALSE(dynamic_cast<CheckBoxNode*>(kept->getCurStateNode())->isShowingChecked()) << setAnew;
        // Clears the place for the second round, which puts its button at the same point.
        kept->removeFromParent();
    }
}

} // namespace

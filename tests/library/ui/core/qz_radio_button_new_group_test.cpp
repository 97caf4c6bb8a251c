/*
 * Checks a radio button group that lays its options out in a grid, first the layout arithmetic and
 * then the selection by taps and from Lua. Layout tests compare one string made of the options'
 * positions and the group's size. The tap test places the group on the running scene and logs the
 * changes in the Lua global `changes`, with indices from 1 and 0 for no earlier selection.
 */
#include "ui/core/qz_radio_button_new_group.h"

#include "engine/core/ref.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_radio_button_new.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using support::runLua;

QZRadioButtonNew* option(eng::Size size = {100, 50}) {
    return QZRadioButtonNew::create(eng::Node::create(), size, support::plainSkin({4, 4}),
                                    support::plainSkin({4, 4}), support::plainSkin({4, 4}));
}

std::vector<QZRadioButtonNew*> options(int count) {
    // The vector holds plain pointers and keeps none of the options alive; it is meant to be
    // passed straight to a group.
    std::vector<QZRadioButtonNew*> made;
    for (int index = 0; index < count; ++index) {
        made.push_back(option());
    }
    return made;
}

class GridRadioButtons : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        runLua("group = nil changes = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // Lists the positions in list order, cut to whole numbers, and ends with the group's size as
    // width x height.
    static std::string centres(QZRadioButtonNewGroup* group) {
        std::string text;
        for (QZRadioButtonNew* item : group->getRadioBtnArray()) {
            text += std::to_string(static_cast<int>(item->getPosition().x)) + "," +
                    std::to_string(static_cast<int>(item->getPosition().y)) + " ";
        }
        const eng::Size size = group->getContentSize();
        return text + std::to_string(static_cast<int>(size.width)) + "x" +
               std::to_string(static_cast<int>(size.height));
    }
};

TEST_F(GridRadioButtons, TheGridFillsItsRowsFromTheTopLeftWithTheGapsCrosswise) {
    // Five options at two a row need three rows: 2 x 100 + 10 = 210 wide and 3 x 50 + 2 x 10 = 170
    // high. The first centre is at y 170 - 25 = 145 and the rows step down by 50 + 10.
    const eng::RefPtr<QZRadioButtonNewGroup> group = QZRadioButtonNewGroup::create(options(5), 10, 10, 2);
    EXPECT_EQ(centres(group.get()), "50,145 160,145 50,85 160,85 50,25 210x170");
    // With 20 the rows step by 70 (145, 75, 5) and the width becomes 2 x 100 + 20, while the
    // columns and the height keep the 10.
    group->setVerticalGap(20);
    group->adjustViewLayout();
    EXPECT_EQ(centres(group.get()), "50,145 160,145 50,75 160,75 50,5 220x170");
    const eng::RefPtr<QZRadioButtonNewGroup> full = QZRadioButtonNewGroup::create(options(6), 0, 0, 3);
    EXPECT_EQ(centres(full.get()), "50,75 150,75 250,75 50,25 150,25 250,25 300x100");
}

// A row below 1 would divide by zero, and a group without options would read a first one it has not.
TEST_F(GridRadioButtons, ARowBelowOneLaysOneColumnAndNoOptionsLayNothingOut) {
    for (const int row : {0, -3}) {
        const eng::RefPtr<QZRadioButtonNewGroup> group =
            QZRadioButtonNewGroup::create(options(3), 10, 10, row);
        EXPECT_EQ(centres(group.get()), "50,145 50,85 50,25 100x170") << row;
    }
    const eng::RefPtr<QZRadioButtonNewGroup> empty = QZRadioButtonNewGroup::create(10, 10, 0);
    // A size set by hand must survive the layout call when there is nothing to lay out.
    empty->setContentSize({7, 8});
    empty->adjustViewLayout();
    EXPECT_EQ(centres(empty.get()), "7x8");
}

TEST_F(GridRadioButtons, AnOptionFramesItsContentWithBoxesOfItsSize) {
    QZRadioButtonNew* item = option({60, 40});
    EXPECT_EQ(item->getContentSize(), (eng::Size{60, 40}));
    // The boxes are stretched from their 4 x 4 skins: 60 / 4 = 15 and 40 / 4 = 10.
    EXPECT_EQ(item->getClickBoxNormal()->getScaleX(), 15);
    EXPECT_EQ(item->getClickBoxNormal()->getScaleY(), 10);
    EXPECT_FALSE(item->getClickSprite()->isVisible());
    auto* inner = dynamic_cast<eng::Control*>(item->getChildByTag(QZRadioButtonNew::kInnerButtonTag));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getPosition(), (eng::Point{30, 20}));
    item->setEnabled(false);
    EXPECT_FALSE(inner->isEnabled());
    EXPECT_EQ(QZRadioButtonNew::create(nullptr, {1, 1}, nullptr, support::plainSkin({4, 4}), nullptr),
              nullptr);
}

TEST_F(GridRadioButtons, ATapSelectsAnOptionAndReportsFromOne) {
    QZRadioButtonNewGroup* group = QZRadioButtonNewGroup::create(options(3), 0, 0, 3);
    // The options now cover x 100 to 200, 200 to 300 and 300 to 400 at y 100 to 150, so the taps
    // at 250 and 350 hit the second and the third.
    group->setPosition(100, 100);
    group->setTag(8);
    director->getRunningScene()->addChild(group);
    runLua(R"(
        changes = ''
        group = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(8), 'QZRadioButtonNewGroup')
        group:registerChangeScriptFunc(function(map)
            assert(map.self == group and map.tag == nil)
            changes = changes .. map.currentIndex .. ',' .. map.lastIndex .. ' '
        end))");
    tap(250, 125);
    tap(350, 125);
    tap(350, 125);
    const auto items = group->getRadioBtnArray();
    EXPECT_TRUE(items[2]->isShowingSelected());
    EXPECT_FALSE(items[1]->isShowingSelected());
    EXPECT_EQ(runLua("return changes"), "2,0 3,2 ");
    // A disabled option takes no tap; a touch that ends outside it neither.
    items[0]->setEnabled(false);
    tap(150, 125);
    touch(&GLView::handleTouchesBegin, 0, 250, 125);
    touch(&GLView::handleTouchesEnd, 0, 250, 300);
    EXPECT_EQ(group->getCurSelectedIndexLua(), 3);
    // Selecting from code works on the disabled option too and adds nothing to the log. The
    // removal below counts from 0, so 3 is past the last option and the count stays 3.
    runLua("group:setCurSelectedIndexLua(1)");
    EXPECT_TRUE(items[0]->isShowingSelected());
    EXPECT_FALSE(items[2]->isShowingSelected());
    EXPECT_EQ(runLua("return changes .. tostring(group:removeRadioButtonAtIndex(3)) .. "
                     "#group:getRadioBtnArray()"),
              "2,0 3,2 false3");
}

// The result reads as selected index 1, one option in the list and nil for the container of an
// option made without content.
TEST_F(GridRadioButtons, OnesMadeByNewAreSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local bare = QZRadioButtonNewGroup:new()
        bare:adjustViewLayout()
        bare:setCurSelectedIndexLua(1)
        bare:clickCallBack(QZRadioButtonNew:new())
        local item = QZRadioButtonNew:new()
        item:setEnabled(false)
        bare:addRadioButton(item)
        bare:setRow(0)
        bare:adjustViewLayout()
        bare:clickCallBack(item)
        return bare:getCurSelectedIndexLua() .. #bare:getRadioBtnArray() .. tostring(item:getContainer()))"),
              "11nil");
}

} // namespace

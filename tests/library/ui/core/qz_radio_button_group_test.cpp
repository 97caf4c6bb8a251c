/*
 * Drives a radio button group by simulated taps and by Lua calls, then checks which option looks
 * selected and what the change handler was told. The fixture puts three options on the running
 * scene, and a Lua handler appends the changes to the global string `changes`, which the tests
 * read back through runLua. The plain index counts from 0, the Lua variant and the reports from 1,
 * where 0 means no selection.
 */
#include "ui/core/qz_radio_button_group.h"

#include "engine/core/ref.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_radio_button.h"
#include "ui/core/qz_simple_button.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

// An option of boxes 30 high, without a label, with its lower left corner at (x, 100).
QZRadioButton* option(float x) {
    // Without a label the option is box plus gap wide, 30 + 5 = 35, and a tap 15 right of its x at
    // y 115 hits the middle of the box.
    return QZRadioButton::create(nullptr, support::plainSkin({30, 30}), support::plainSkin({30, 30}),
                                 support::plainSkin({20, 20}), 5, true, {x, 100});
}

class RadioButtonGroup : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        // The globals are cleared and collected while the scene still stands, so Lua no longer
        // holds the group during the teardown or in the next test.
        runLua("group = nil changes = nil collectgarbage()");
        TouchScene::TearDown();
    }
    // Three options at x 0, 100 and 200, known to Lua as `group`, whose change handler appends
    // "current,last,tag " to `changes`.
    QZRadioButtonGroup* place() {
        QZRadioButtonGroup* group = QZRadioButtonGroup::create({option(0), option(100), option(200)});
        group->setTag(6);
        director->getRunningScene()->addChild(group);
        runLua(R"(
            changes = ''
            group = tolua.cast(eng.Director:getInstance():getRunningScene():getChildByTag(6), 'QZRadioButtonGroup')
            group:registerChangeScriptFunc(function(map)
                assert(map.self == group)
                changes = changes .. map.currentIndex .. ',' .. map.lastIndex .. ',' .. map.tag .. ' '
            end))");
        return group;
    }
    // The group's list holds wrapper buttons; the option is the node a wrapper shows for its
    // current state.
    static QZRadioButton* shown(QZRadioButtonGroup* group, int index) {
        return dynamic_cast<QZRadioButton*>(
            group->getRadioBtns().at(static_cast<std::size_t>(index))->getCurStateNode());
    }
    // Each option's look, 1 selected and 0 not.
    static std::string looks(QZRadioButtonGroup* group) {
        std::string looks;
        for (int index = 0; index < static_cast<int>(group->getRadioBtns().size()); ++index) {
            QZRadioButton* option = shown(group, index);
            // The check mark decides, and both boxes must agree with it. The string follows the
            // list order, so "010" means the second option.
            const bool selected = option->getClickSprite()->isVisible();
            EXPECT_EQ(option->getClickBoxSelected()->isVisible(), selected);
            EXPECT_EQ(option->getClickBoxNormal()->isVisible(), !selected);
            looks += selected ? '1' : '0';
        }
        return looks;
    }
};

TEST_F(RadioButtonGroup, ATapSelectsAnOptionAndReportsFromOne) {
    QZRadioButtonGroup* group = place();
    const std::string id = std::to_string(group->getGroupID());
    EXPECT_EQ(group->getRadioBtns().at(1)->getPosition(), (eng::Point{100, 100}));
    EXPECT_EQ(group->getRadioBtns().at(2)->getTag(), 2);
    EXPECT_EQ(looks(group), "000");
    tap(115, 115);
    EXPECT_EQ(looks(group), "010");
    tap(215, 115);
    EXPECT_EQ(looks(group), "001");
    // The selected one again changes nothing; the check mark is what tells it is selected.
    tap(215, 115);
    EXPECT_EQ(runLua("return changes"), "2,0," + id + " 3,2," + id + " ");
    EXPECT_EQ(group->getCurSelectedIndexLua(), 3);
    // With the mark hidden by hand the group takes the third option for unselected though its
    // index still says so, hence the report 3,3.
    shown(group, 2)->getClickSprite()->setVisible(false);
    tap(215, 115);
    EXPECT_EQ(looks(group), "001");
    EXPECT_EQ(runLua("local seen = changes changes = '' return seen"),
              "2,0," + id + " 3,2," + id + " 3,3," + id + " ");

    // Setting calls nothing and forgets the last index; one outside the count selects none.
    runLua("group:setCurSelectedIndex(0)");
    // The plain setter's 0 is the first option, so the next tap reports 3,1. The Lua setter's 0
    // lies outside the count and clears the selection, so the tap after it reports 1,0.
    EXPECT_EQ(looks(group), "100");
    tap(215, 115);
    runLua("group:setCurSelectedIndexLua(0)");
    EXPECT_EQ(looks(group), "000");
    tap(15, 115);
    EXPECT_EQ(runLua("return changes"), "3,1," + id + " 1,0," + id + " ");
}

TEST_F(RadioButtonGroup, RemovingAnOptionRenumbersNoTag) {
    QZRadioButtonGroup* group = place();
    EXPECT_FALSE(group->removeRadioButtonAtIndex(5));
    EXPECT_FALSE(group->removeRadioButtonAtIndex(-1));
    const eng::RefPtr<QZSimpleButton> removed = group->getRadioBtns().at(0);
    EXPECT_TRUE(group->removeRadioButtonAtIndex(0));
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(group->getRadioBtns().size(), 2U);
    // The former second option moves to place 0 but keeps tag 1, so the reports below still number
    // the remaining two as 2 and 3.
    EXPECT_EQ(group->getRadioBtns().at(0)->getTag(), 1);
    // The tag still counts as the index, also where the list no longer holds that index.
    tap(215, 115);
    EXPECT_EQ(group->getCurSelectedIndex(), 2);
    tap(115, 115);
    EXPECT_EQ(group->getCurSelectedIndex(), 1);
    EXPECT_EQ(runLua("return changes"), "3,0," + std::to_string(group->getGroupID()) + " 2,3," +
                                            std::to_string(group->getGroupID()) + " ");
    // A tap that reaches the group from a button it let go of is not taken.
    group->clickCallBack(removed.get(), 32);
    group->clickCallBack(eng::Node::create(), 32);
    EXPECT_EQ(group->getCurSelectedIndex(), 1);
}

TEST_F(RadioButtonGroup, EachGroupTakesTheCountOfGroupsAliveAsItsId) {
    const int before = QZRadioButtonGroup::groupsCount;
    eng::RefPtr<QZRadioButtonGroup> first = QZRadioButtonGroup::create();
    const eng::RefPtr<QZRadioButtonGroup> second = QZRadioButtonGroup::create();
    EXPECT_EQ(second->getGroupID(), before + 2);
    // Dropping the reference and draining the pool destroys the first group. The count falls to
    // before + 1, and the next group gets before + 2, the id the second one still has.
    first = eng::RefPtr<QZRadioButtonGroup>();
    eng::drainAutoreleasePool();
    EXPECT_EQ(QZRadioButtonGroup::create()->getGroupID(), before + 2);
}

TEST_F(RadioButtonGroup, AnOptionLaysItsBoxAndItsLabelOutEitherWay) {
    QZRadioButton* radio = option(0);
    EXPECT_EQ(radio->getContentSize(), (eng::Size{35, 30}));
    EXPECT_FALSE(radio->getClickSprite()->isVisible());
    // In the other order the missing label comes first and takes no width, so the box starts right
    // after the gap, at x 5.
    radio->setLayout(5, false);
    EXPECT_EQ(radio->getClickBoxNormal()->getPosition(), (eng::Point{5, 0}));
    EXPECT_EQ(QZRadioButton::create(nullptr, nullptr, support::plainSkin({1, 1}), nullptr, 0, true, {}),
              nullptr);
}

TEST_F(RadioButtonGroup, AnOptionTakesAnOpacityAsAPlainNodeAndItsPartsKeepTheirs) {
    place();
    // The wrapper hands its opacity to the option it shows, which keeps it as its own.
    EXPECT_EQ(runLua(R"(
        local button = group:getRadioBtns()[2]
        button:setOpacity(100)
        local option = tolua.cast(button:getCurStateNode(), 'QZRadioButton')
        return option:getOpacity() .. ',' .. option:getClickBoxNormal():getOpacity() .. ',' ..
            option:getClickSprite():getOpacity())"),
              "100,255,255");
}

// The result is four values run together: 1 option, selected index 0, true for the removal and nil
// for the label. The index is 0 because it was set to 1 while the list was still empty.
TEST_F(RadioButtonGroup, OnesMadeByNewAreSafeToCall) {
    EXPECT_EQ(runLua(R"(
        local bare = QZRadioButtonGroup:new()
        bare:setCurSelectedIndexLua(1)
        bare:clickCallBack(bare, 32)
        bare:addRadioButton(QZRadioButton:new())
        bare:registerChangeScriptFunc(function() end)
        local radio = QZRadioButton:new()
        radio:setLayout(3, true)
        return #bare:getRadioBtns() .. bare:getCurSelectedIndexLua() .. tostring(bare:removeRadioButtonAtIndex(0)) ..
            tostring(radio:getLabel()))"),
              "10truenil");
}

} // namespace

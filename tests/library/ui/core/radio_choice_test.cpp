#include "ui/core/radio_choice.h"

#include "tests/support/gl_context.h"
#include "tests/support/lua_run.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

namespace {

using support::runLua;

class RadioChoiceIndexes : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
    void TearDown() override {
        runLua("collectgarbage()");
        TouchScene::TearDown();
    }
};

// An option's tag is the script's to set, and becomes the current index at a tap: the indexes from 1
// that reach the script stay at the ends of int, and so does one that a script gives.
TEST_F(RadioChoiceIndexes, TagsAtTheEndsOfIntReachScriptsWithoutOverflow) {
    EXPECT_EQ(runLua(R"(
        local scene = eng.Director:getInstance():getRunningScene()
        local function play(group, option, tap)
            scene:addChild(group)
            local got = ''
            group:registerChangeScriptFunc(function(map) got = got .. map.currentIndex .. ',' .. map.lastIndex .. ' ' end)
            for _, tag in ipairs({2147483647, -2147483648}) do
                option:setTag(tag)
                tap()
                got = got .. group:getCurSelectedIndexLua() .. ' '
                group:setCurSelectedIndexLua(-2147483648)
                got = got .. group:getCurSelectedIndexLua() .. ';'
            end
            group:removeFromParent()
            return got
        end
        local grid = QZRadioButtonNewGroup:create(0, 0, 1)
        local cell = QZRadioButtonNew:new()
        grid:addRadioButton(cell)
        local group = QZRadioButtonGroup:create({QZRadioButton:new()})
        local wrapper = group:getRadioBtns()[1]
        return play(grid, cell, function() grid:clickCallBack(cell) end) .. '|' ..
            play(group, wrapper, function() group:clickCallBack(wrapper, 32) end))"),
              "2147483647,0 2147483647 0;-2147483647,0 -2147483647 0;|"
              "2147483647,0 2147483647 0;-2147483647,0 -2147483647 0;");
}

} // namespace

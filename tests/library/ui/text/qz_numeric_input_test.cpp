#include "ui/text/qz_numeric_input.h"

#include "tests/library/ui/text/keypad_fixture.h"
#include "ui/core/qz_button.h"
#include "ui/text/qz_link_label.h"
#include "ui/text/qz_numeric_keypad.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using support::runLua;

// The shared keypad of the default style, tagged 4, and a field of 60 x 30 at (50, 200) showing 5, at
// most 100, tagged 8. The count-change handler adds each count to `counts`, the keypad's tap handler
// each key and tag to `taps`. Open, the keypad stands right of the field at (95, 40), so the key of
// tag t lies at (127.5 + 55 (t % 4), 182.5 - 55 (t / 4)).
class NumericInput : public support::KeypadScene {
protected:
    void SetUp() override {
        KeypadScene::SetUp();
        ASSERT_EQ(runLua(R"(
            counts, taps = '', ''
            keypad = QZNumericKeypad:create(style, true)
            keypad:setTag(4)
            keypad:registerTapScriptFunc(function(map) taps = taps .. map.keyPressed .. ':' .. map.tag .. ' ' end)
            field = QZNumericInput:create({fontSize = 20}, '', '', '', {width = 60, height = 30}, 5, 100)
            field:setPosition(50, 200)
            field:setTag(8)
            field:registerCountChangeHandler(function(map)
                counts = counts .. map.count .. (map.self == field and map.tag == 8 and '' or '?') .. ' '
            end)
            eng.Director:getInstance():getRunningScene():addChild(field)
            return field:getCount() .. ' ' .. field:getMaxCount() .. ' ' .. field:getLabel():getText())"),
                  "5 100 5");
        field = dynamic_cast<QZNumericInput*>(director->getRunningScene()->getChildren().back().get());
        ASSERT_NE(field, nullptr);
        keypad = QZNumericKeypad::getInstance();
    }
    static void key(int tag) {
        const int column = tag % 4;
        const int row = tag / 4;
        tap(127.5F + 55 * static_cast<float>(column), 182.5F - 55 * static_cast<float>(row));
    }
    static std::string take(const char* name) {
        return runLua(std::string("local v = ") + name + " " + name + " = '' return v");
    }
    std::string shown() const { return field->getLabel()->getText(); }

    QZNumericInput* field = nullptr;
    QZNumericKeypad* keypad = nullptr;
};

TEST_F(NumericInput, ATapOpensTheKeypadBesideTheFieldAndKeysEditTheCount) {
    tap(50, 200);
    ASSERT_EQ(keypad->getParent(), director->getRunningScene());
    EXPECT_EQ(keypad->getCurrentNumericInput(), field);
    EXPECT_EQ(keypad->getPosition(), (eng::Point{95, 40}));
    EXPECT_EQ(take("counts"), "5 ");
    // The first digit replaces the count; the later ones append, up to the maximum.
    key(6);
    EXPECT_EQ(take("counts"), "0 7 ");
    EXPECT_EQ(take("taps"), "6:4 ");
    key(0);
    EXPECT_EQ(shown(), "71");
    key(1);
    EXPECT_EQ(shown(), "100");
    key(9);
    EXPECT_EQ(shown(), "10");
    key(11);
    EXPECT_EQ(shown(), "0");
    key(9);
    EXPECT_EQ(shown(), "0");
    key(10);
    EXPECT_EQ(shown(), "0");
    EXPECT_EQ(take("counts"), "71 100 10 0 0 0 ");
    EXPECT_EQ(field->getChildrenCount(), 1);

    // A touch outside closes it, and raises the count to the minimum.
    runLua("field:setMinCount(3)");
    tap(400, 300);
    EXPECT_EQ(keypad->getParent(), nullptr);
    EXPECT_EQ(keypad->getCurrentNumericInput(), nullptr);
    EXPECT_EQ(take("counts"), "3 ");
    EXPECT_EQ(runLua("return tostring(field:getClearCount())"), "true");
    EXPECT_EQ(runLua("return field:getCount()"), "3");
    // Shown without a field, it closes all the same.
    runLua("eng.Director:getInstance():getRunningScene():addChild(keypad)");
    tap(400, 300);
    EXPECT_EQ(keypad->getParent(), nullptr);
}

TEST_F(NumericInput, ATenthDigitSaturatesAtTheMaximum) {
    struct Case {
        unsigned maximum;
        const char* keys;
        const char* shown;
    };
    for (const Case& c :
         {Case{2147483647, "8888888888", "2147483647"}, Case{2147483647, "88888888888", "2147483647"},
          Case{4294967295U, "8888888883", "4294967295"}, Case{4294967295U, "1234", "1234"}}) {
        field->setMaxCount(c.maximum);
        field->setCount(0);
        for (const char* at = c.keys; *at; ++at) {
            field->onKeyPress(nullptr, *at - '1');
        }
        EXPECT_EQ(shown(), c.shown) << c.keys;
        EXPECT_EQ(field->getCount(), std::stoul(c.shown));
    }
    // A count past the largest signed one shows as it is, and reads back.
    field->setCount(3000000000U);
    EXPECT_EQ(shown(), "3000000000");
    EXPECT_EQ(field->getCount(), 3000000000U);
    field->setCount(1234);
    // Without a keypad no key adds anything.
    QZNumericKeypad::purgeSharedKeypad();
    field->input(0);
    field->onKeyPress(nullptr, 0);
    EXPECT_EQ(shown(), "1234");
    EXPECT_EQ(runLua("field:onKeyPress(nil, 9) return field:getCount()"), "123");
}

TEST_F(NumericInput, ALockedFieldOpensNothingAndTakesTheKeypadFromAnother) {
    runLua(R"(
        other = QZNumericInput:create({fontSize = 20}, '', '', '', {width = 60, height = 30}, 1, 9)
        other:setPosition(400, 200)
        eng.Director:getInstance():getRunningScene():addChild(other))");
    tap(400, 200);
    ASSERT_NE(keypad->getParent(), nullptr);
    runLua("field:lockInput()");
    EXPECT_EQ(keypad->getParent(), nullptr);
    EXPECT_EQ(keypad->getCurrentNumericInput(), nullptr);
    tap(50, 200);
    EXPECT_EQ(keypad->getParent(), nullptr);
    EXPECT_EQ(take("counts"), "");
    runLua("field:unlockInput()");
    tap(50, 200);
    EXPECT_EQ(keypad->getCurrentNumericInput(), field);
    // Locking the field that it serves leaves it open.
    runLua("field:lockInput()");
    EXPECT_EQ(keypad->getCurrentNumericInput(), field);
    // Tapped again while it serves the field, the field only logs.
    runLua("field:unlockInput()");
    take("counts");
    field->getLabelButton()->sendActionsForControlEvents(eng::Control::kTouchUpInside);
    EXPECT_EQ(take("counts"), "");
}

TEST_F(NumericInput, AHandlerMayDestroyTheFieldAndLeavingTheScreenClosesTheKeypad) {
    runLua(R"(
        field:registerCountChangeHandler(function(map)
            if map.count == 7 then
                field:removeFromParent()
                field = nil
                collectgarbage()
            end
        end))");
    tap(50, 200);
    field = nullptr;
    key(6);
    eng::drainAutoreleasePool();
    EXPECT_EQ(keypad->getParent(), nullptr);
    EXPECT_EQ(keypad->getCurrentNumericInput(), nullptr);
    EXPECT_EQ(runLua("return tostring(field)"), "nil");
    // A key's tap handler may close the keypad before the field hears of the key.
    runLua(R"(
        field = QZNumericInput:create({fontSize = 20}, '', '', '', {width = 60, height = 30}, 5, 100)
        field:setPosition(50, 200)
        eng.Director:getInstance():getRunningScene():addChild(field)
        keypad:registerTapScriptFunc(function() keypad:close() end))");
    tap(50, 200);
    ASSERT_NE(keypad->getParent(), nullptr);
    key(6);
    EXPECT_EQ(keypad->getParent(), nullptr);
    EXPECT_EQ(runLua("return field:getCount()"), "5");
    // A field that its handler takes off the screen at the opening gets no keypad.
    runLua(R"(
        keypad:registerTapScriptFunc(function() end)
        field:registerCountChangeHandler(function() field:removeFromParent() end))");
    tap(50, 200);
    EXPECT_EQ(runLua("return tostring(field:getParent())"), "nil");
    EXPECT_EQ(keypad->getParent(), nullptr);
    EXPECT_EQ(keypad->getCurrentNumericInput(), nullptr);
}

TEST_F(NumericInput, AFieldMadeByNewIsSafe) {
    EXPECT_EQ(runLua(R"(
        local bare = QZNumericInput:new()
        bare:setCount(4)
        bare:onKeyPress(nil, 2)
        bare:lockInput()
        return bare:getCount() .. tostring(bare:onKeyPadCloseEvent()) .. tostring(bare:getLabel()))"),
              "0truenil");
    EXPECT_EQ(runLua(R"(
        local bare = QZNumericKeypad:new()
        bare:autoLocate()
        bare:close()
        bare:attachNumericInput(field)
        bare:attachNumericInput(nil)
        return tostring(bare:getKeypadStyle()) .. tostring(bare:getCurrentNumericInput()))"),
              "nilnil");
}

} // namespace

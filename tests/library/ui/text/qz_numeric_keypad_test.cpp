/*
 * Builds numeric keypads from a style, through Lua and directly from C++, and checks which keys
 * they hold, where those stand and which pictures they draw. The style decides the columns and
 * rows, the order of the keys and the side on which a pad opens, so several tests change a value
 * of a default style, create a pad from it and read the result back. Pads made in C++ are held by
 * a RefPtr, while the shared one stays with the keypad class until it is replaced or purged. The
 * drawing test has a fixture of its own, which draws a pad and reads single pixels.
 */
#include "ui/text/qz_numeric_keypad.h"

#include "tests/host/engine/scene/scene_drawing.h"
#include "tests/library/ui/text/keypad_fixture.h"
#include "tests/support/temporary_folder.h"
#include "ui/text/qz_keypad_style.h"
#include "ui/text/qz_numeric_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using support::keysOf;
using support::runLua;
using support::titlesOf;

using Keypad = support::KeypadScene;

// Takes the last child of the scene, so the keypad must have been the latest node added, and the
// scene must not be empty. A last child of another type gives null.
QZNumericKeypad* keypadIn(eng::Node* scene) {
    return dynamic_cast<QZNumericKeypad*>(scene->getChildren().back().get());
}

TEST_F(Keypad, TheDefaultStyleGivesTwelveKeysInFourColumnsAndThreeRows) {
    // The map and the labels are indexed by tag from 0, so the "10" in the result is the label of
    // tag 0, "1", followed by that of tag 10, "0". The size is 4 keys of 45, 3 gaps of 10 and 2
    // margins of 10 across, 230, and 3 keys, 2 gaps and 2 margins down, 175.
    ASSERT_EQ(runLua(R"(
        local map = QZKeypadStyle:getDefaultStyleMap()
        keypad = QZNumericKeypad:create(style, false)
        eng.Director:getInstance():getRunningScene():addChild(keypad)
        local size = keypad:getContentSize()
        local labels = style:getKeypadMap()
        return map[0] .. map[9] .. map[11] .. ' ' .. labels[0] .. labels[10] .. ' ' ..
            size.width .. 'x' .. size.height)"),
              "1<C 10 230x175");
    QZNumericKeypad* keypad = keypadIn(director->getRunningScene());
    EXPECT_EQ(titlesOf(keypad), "123456789<0C");
    const auto keys = keysOf(keypad);
    // Stops the test before the loop would index past a shorter list.
    ASSERT_EQ(keys.size(), 12U);
    for (int tag = 0; tag < 12; ++tag) {
        const eng::ControlButton* key = keys[tag];
        EXPECT_EQ(key->getTag(), tag);
        const int column = tag % 4;
        const int row = tag / 4;
        // Positions are key centres. Tag 0 lies at 10 + 22.5 = 32.5 across and 175 - 10 - 22.5 =
        // 142.5 up, and the pitch is 45 + 10 = 55. Tag 6 is in column 2 of row 1, at (142.5,
        // 87.5).
        EXPECT_EQ(key->getPosition(), (eng::Point{32.5F + 55 * static_cast<float>(column),
                                                  142.5F - 55 * static_cast<float>(row)}))
            << tag;
        EXPECT_EQ(key->getContentSize(), (eng::Size{45, 45}));
        EXPECT_FALSE(key->getAdjustBackground());
        EXPECT_EQ(key->getTitleColorForState(eng::Control::kNormal), (eng::Color3B{255, 255, 255}));
        EXPECT_EQ(key->getTitleColorForState(eng::Control::kHighlighted), (eng::Color3B{255, 255, 134}));
        EXPECT_EQ(key->getTitleLabel()->getFontSize(), 30);
    }
}

// The style's create hands its caller a reference, so adopt takes that one over. Wrapping it in
// the plain constructor, as done for keypads, would leave one reference too many.
eng::RefPtr<QZKeypadStyle> defaultStyle() {
    return eng::RefPtr<QZKeypadStyle>::adopt(QZKeypadStyle::create(QZKeypadStyle::getDefaultStyleMap()));
}

TEST_F(Keypad, TheNumberListOrdersTheKeysAndAListOfAnotherLengthFallsBack) {
    struct Case {
        const char* list;
        const char* titles;
    };
    // In the last case the empty piece and "x9" both read as tag 0, titled "1", and -1 lies
    // outside the map and ends the keys: "1", then "23456789", then "1" again.
    for (const Case& c :
         {Case{"11,10,9,8,7,6,5,4,3,2,1,0", "C0<987654321"}, Case{"0,1,2", "123456789<0C"},
          // A comma of its own at the end is a piece more.
          Case{"0,1,2,3,4,5,6,7,8,9,10,11,", "123456789<0C"},
          // A tag outside the map ends its row, and with it the keys.
          Case{"0,1,2,3,4,5,6,7,8,99,10,11", "123456789"}, Case{",1,2,3,4,5,6,7,8,x9,-1,11", "1234567891"}}) {
        const eng::RefPtr<QZKeypadStyle> style = defaultStyle();
        style->setNumList(c.list);
        const eng::RefPtr<QZNumericKeypad> keypad(QZNumericKeypad::create(style.get(), false));
        EXPECT_EQ(titlesOf(keypad.get()), c.titles) << c.list;
    }
    // Rows past the keys cost nothing, and no columns give no keys.
    const eng::RefPtr<QZKeypadStyle> style = defaultStyle();
    // The height counts rows, so a loop that ran through them after the twelve keys were used up
    // would take four thousand million turns here.
    style->setHeight(4000000000U);
    EXPECT_EQ(titlesOf(eng::RefPtr<QZNumericKeypad>(QZNumericKeypad::create(style.get(), false)).get()),
              "123456789<0C");
    style->setWidth(0);
    const eng::RefPtr<QZNumericKeypad> none(QZNumericKeypad::create(style.get(), false));
    EXPECT_EQ(titlesOf(none.get()), "");
    // The two margins of 10 remain. No gap is taken off for the missing columns, as 0 * 55 - 10 +
    // 20 = 10 would do.
    EXPECT_EQ(none->getContentSize().width, 20);
    // An empty map gives no keys; a style is needed.
    EXPECT_EQ(runLua(R"(
        local empty = QZNumericKeypad:create(QZKeypadStyle:create({}), false)
        local custom = QZKeypadStyle:create({[0] = 'A', [1] = 7, [2] = 'B', x = 'no', [-1] = 'no'})
        local labels = custom:getKeypadMap()
        return empty:getChildrenCount() .. ' ' .. tostring((QZNumericKeypad:create(nil, false))) .. ' ' ..
            labels[0] .. labels[1] .. labels[2] .. tostring(labels[-1]))"),
              "1 nil A7Bnil");
}

TEST_F(Keypad, ASharedKeypadIsTheInstanceUntilAnotherOneOrAPurge) {
    // Holds only if no shared keypad is left over from an earlier test.
    EXPECT_EQ(runLua("return tostring(QZNumericKeypad:getInstance())"), "nil");
    EXPECT_EQ(runLua(R"(
        local first = QZNumericKeypad:create(style, true)
        local same = QZNumericKeypad:getInstance() == first
        keypad = QZNumericKeypad:create(style, true)
        return tostring(same) .. ' ' .. tostring(QZNumericKeypad:getInstance() == keypad) .. ' ' ..
            tostring(keypad:getKeypadStyle() == style))"),
              "true true true");
    // Gives up the pool's references first, so that the checks below show what the class itself
    // still holds.
    eng::drainAutoreleasePool();
    // The scripts own the style they made, until they release it.
    EXPECT_EQ(runLua("local width = style:getWidth() style:release() return width"), "4");
    EXPECT_EQ(runLua("return tostring(QZNumericKeypad:getInstance() == keypad)"), "true");
    // The Lua global still names the pad, yet the class no longer hands it out.
    QZNumericKeypad::purgeSharedKeypad();
    EXPECT_EQ(runLua("return tostring(QZNumericKeypad:getInstance())"), "nil");
}

TEST_F(Keypad, AKeyThatOutlivesItsKeypadReachesNothing) {
    eng::RefPtr<eng::ControlButton> kept;
    {
        // The keypad must be destroyed within this test, so the test's reference ends with this
        // block and the pool's with the drain after it.
        const eng::RefPtr<QZNumericKeypad> keypad(QZNumericKeypad::create(defaultStyle().get(), false));
        kept = keysOf(keypad.get())[0];
        kept->removeFromParent();
    }
    eng::drainAutoreleasePool();
    director->getRunningScene()->addChild(kept.get());
    // Counts the releases that reach the key. Without it the test would also pass if the tap had
    // missed, since the keypad's own action has nothing visible left to do.
    int ups = 0;
    kept->addTargetWithActionForControlEvents(
        kept.get(), [&ups](eng::Control*, int) { ++ups; }, eng::Control::kTouchUpInside);
    tap(32.5F, 142.5F);
    EXPECT_EQ(ups, 1);
}

TEST_F(Keypad, AutoLocatePutsThePadBesideAboveOrBelowItsFieldOrShrinksIt) {
    struct Case {
        bool horizontal;
        eng::Point field;
        eng::Size fieldSize;
        eng::Point position;
        float scale;
    };
    // The wide fields leave 65 points beside them: one that ends at x = 400 has its pad begin 15
    // further, at 415, and run to 480. The pad is 230 wide, hence this scale.
    const float right = 65.0F / 230;
    // Scaling works about the pad's centre, so its visible lower left corner lies (1 - scale)
    // times half its size inside its position. The visible top is level with the field's top, 160
    // + 100 = 260, which gives about 147.8 here.
    const float shrunkY = 260 - right * 175 - (1 - right) * 87.5F;
    // For the first case the field's right edge is 80 and its top 215, so the pad goes to 80 + 15
    // = 95 and 215 - 175 = 40. In the last one the pad would end at 265 + 15 + 175 = 455 above the
    // field, past the window, so it goes below, at 235 - 15 - 175 = 45.
    for (const Case& c : {
             Case{true, {50, 200}, {60, 30}, {95, 40}, 1},    // beside, on the right
             Case{true, {400, 200}, {60, 30}, {125, 40}, 1},  // on the left
             Case{true, {240, 60}, {400, 30}, {125, 90}, 1},  // above
             Case{true, {240, 260}, {400, 30}, {125, 55}, 1}, // below
             Case{true, {200, 160}, {400, 200}, {415 - (1 - right) * 115, shrunkY}, right},
             Case{true, {280, 160}, {400, 200}, {-(1 - right) * 115, shrunkY}, right},
             // Shrunk, and kept inside the window at its top.
             Case{true,
                  {200, 250},
                  {400, 200},
                  {415 - (1 - right) * 115, 320 - right * 175 - (1 - right) * 87.5F},
                  right},
             Case{false, {240, 100}, {60, 30}, {125, 130}, 1},
             Case{false, {50, 250}, {60, 30}, {95, 45}, 1},
         }) {
        const eng::RefPtr<QZKeypadStyle> style = defaultStyle();
        style->setAlignHorizontal(c.horizontal);
        const eng::RefPtr<QZNumericKeypad> keypad(QZNumericKeypad::create(style.get(), false));
        const eng::RefPtr<QZNumericInput> field(
            QZNumericInput::create(countStyle(), "", "", "", c.fieldSize, 0, 10));
        field->setPosition(c.field);
        // A position that no case expects, to show that without a field the call moves nothing.
        keypad->setPosition(-1, -1);
        keypad->autoLocate();
        EXPECT_EQ(keypad->getPosition(), (eng::Point{-1, -1}));
        keypad->attachNumericInput(field.get());
        keypad->autoLocate();
        EXPECT_NEAR(keypad->getPosition().x, c.position.x, 0.01) << c.field.x << "," << c.field.y;
        EXPECT_NEAR(keypad->getPosition().y, c.position.y, 0.01) << c.field.x << "," << c.field.y;
        EXPECT_NEAR(keypad->getScale(), c.scale, 1e-5);
    }
}

// The keypad's picture red, a key's green and a highlighted key's blue; the pad stands at (-40, -125),
// so that the first key ends at x = 15 and the second begins at x = 25.
class KeypadDrawing : public support::SceneDrawing {
protected:
    // A 4x4 uncompressed picture of one colour.
    std::string picture(const std::string& name, int r, int g, int b) const {
        std::string bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0x28};
        for (int texel = 0; texel < 16; ++texel) {
            // The bytes of a texel go blue first, so exchanging r and b here would swap the
            // colours of the pad's and the pressed key's pictures.
            bytes += {static_cast<char>(b), static_cast<char>(g), static_cast<char>(r), '\xFF'};
        }
        return folder.write(name, bytes);
    }
    // Clears before drawing, so that the pixel comes from this drawing and not from the one
    // before.
    std::array<int, 4> drawnAt(eng::Node* keypad, int x, int y) {
        glClear(GL_COLOR_BUFFER_BIT);
        draw({keypad});
        return support::readPixel(x, y);
    }

    support::TemporaryFolder folder;
};

TEST_F(KeypadDrawing, KeysShowTheirPictureOnThePadsAndTheirPressedOneWhileHighlighted) {
    const eng::RefPtr<QZKeypadStyle> style = defaultStyle();
    style->setKeypadBackground(picture("pad.tga", 255, 0, 0));
    style->setNormalBackground(picture("key.tga", 0, 255, 0));
    style->setPressedBackground(picture("pressed.tga", 0, 0, 255));
    // The title has the same green as the key's picture, so a letter under a pixel that is read
    // does not change the reading.
    style->setKeyNormalColor("#00FF00");
    const eng::RefPtr<QZNumericKeypad> keypad(QZNumericKeypad::create(style.get(), false));
    // The first row of keys spans 120 to 165 in the pad, thus -5 to 40 here, and y = 10 crosses
    // it. At that height x = 10 is on the first key, 20 in the gap and 28 on the second key.
    keypad->setPosition(-40, -125);
    constexpr std::array<int, 4> kRed{255, 0, 0, 255};
    constexpr std::array<int, 4> kGreen{0, 255, 0, 255};
    constexpr std::array<int, 4> kBlue{0, 0, 255, 255};
    EXPECT_EQ(drawnAt(keypad.get(), 10, 10), kGreen);
    EXPECT_EQ(drawnAt(keypad.get(), 20, 10), kRed);
    EXPECT_EQ(drawnAt(keypad.get(), 28, 10), kGreen);
    keysOf(keypad.get())[0]->setHighlighted(true);
    EXPECT_EQ(drawnAt(keypad.get(), 10, 10), kBlue);
    EXPECT_EQ(drawnAt(keypad.get(), 28, 10), kGreen);
}

} // namespace

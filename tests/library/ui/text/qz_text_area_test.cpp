#include "ui/text/qz_text_area.h"

#include "engine/render/gl_program.h"
#include "engine/render/texture_2d.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/touch_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// An area of a 200 x 100 skin with paddings of 10 at (50, 100): its text shows in 180 x 80 points.
class TextArea : public support::WithGLPrograms<support::TouchScene> {
protected:
    void SetUp() override {
        TouchScene::SetUp();
        area = eng::RefPtr<QZTextArea>(
            QZTextArea::create("Say", support::plainSkin({200, 100}), nullptr, nullptr, 10, 10, 10, 10));
        area->setPosition({50, 100});
        director->getRunningScene()->addChild(area.get());
        const eng::RefPtr<QZLabel> letter(QZLabel::create("a", {}, area->getLabel()->getStyle()));
        line = std::trunc(letter->getCurrentLabel()->getTexture()->getContentSize().height);
    }
    void TearDown() override {
        area->removeFromParent();
        area = nullptr;
        eng::drainAutoreleasePool();
        TouchScene::TearDown();
    }
    eng::Point shown(const std::string& text) const {
        area->setInputText(text);
        area->showInputText();
        return area->getCursor()->getPosition();
    }
    // The whole points that a one-line label of the text label's style covers.
    float drawnWidth(const std::string& text) const {
        const eng::RefPtr<QZLabel> probe(QZLabel::create(text, {}, area->getLabel()->getStyle()));
        return std::trunc(probe->getCurrentLabel()->getTexture()->getContentSize().width);
    }
    float containerY() const { return area->getLabel()->getParent()->getPosition().y; }
    static void down(float x, float y) { touch(&GLView::handleTouchesBegin, 0, x, y); }
    static void move(float x, float y) { touch(&GLView::handleTouchesMove, 0, x, y); }
    static void up(float x, float y) { touch(&GLView::handleTouchesEnd, 0, x, y); }

    eng::RefPtr<QZTextArea> area;
    // The height of one line, in whole points.
    float line = 0;
};

TEST_F(TextArea, TheCursorStandsAtTheEndOfTheLastLine) {
    ASSERT_GT(line, 10);
    const float hintX = area->getHintLabel()->getPosition().x;
    // Empty: in the middle of the first line, at the top of the text region.
    const eng::Point empty = shown("");
    EXPECT_FLOAT_EQ(empty.x, hintX);
    EXPECT_NEAR(empty.y, 10 + 80 - line / 2, 1.5);
    // After a newline: at the start of the next line.
    const float step = area->separateString("a\nb").height - area->separateString("a").height;
    EXPECT_GT(step, line / 2);
    const eng::Point next = shown("ab\n");
    EXPECT_FLOAT_EQ(next.x, hintX);
    EXPECT_FLOAT_EQ(next.y, empty.y - step);
    // After some letters: just past them, on their line, however long the lines above.
    const eng::Point after = shown("ab");
    EXPECT_FLOAT_EQ(after.x, hintX + drawnWidth("ab"));
    EXPECT_GT(after.x, hintX + 10);
    EXPECT_FLOAT_EQ(after.y, empty.y);
    const eng::Point second = shown("WWWWWW\nab");
    EXPECT_FLOAT_EQ(second.x, after.x);
    EXPECT_FLOAT_EQ(second.y, next.y);
    EXPECT_LT(shown("abab").x, shown("ababab").x);
    // A line wider than the region, which wraps once: at its right edge.
    const eng::Point wide = shown(std::string(12, 'W'));
    EXPECT_GT(drawnWidth(std::string(12, 'W')), 180);
    EXPECT_LT(area->separateString(std::string(12, 'W')).height, 80);
    EXPECT_FLOAT_EQ(wide.x, hintX + 180);
    // Taller than the region: where it was.
    EXPECT_EQ(shown("a\nb\nc\nd\ne\nf\ng\nh"), wide);
}

TEST_F(TextArea, TheTextIsNeverMaskedAndGrowsDownFromTheTop) {
    area->setDisplayAsPassword(true);
    shown("ab\ncd");
    EXPECT_EQ(area->getLabel()->getText(), "ab\ncd");
    EXPECT_EQ(area->separateString("ab\ncd").height, area->separateString("a\nb").height);
    EXPECT_GT(area->separateString("ab\ncd").height, line);
    EXPECT_EQ(area->getLabel()->getPosition().y, 80);
    EXPECT_EQ(area->getLabel()->getAnchorPoint(), (eng::Point{0, 1}));
}

TEST_F(TextArea, ATallTextScrollsByAVerticalDragOfTenPoints) {
    // A short text does not move at all.
    shown("a");
    const float still = containerY();
    down(150, 150);
    move(150, 150);
    move(150, 130);
    up(150, 130);
    EXPECT_EQ(containerY(), still);

    shown("a\nb\nc\nd\ne\nf\ng\nh");
    const float before = containerY();
    // Small moves back and forth add up.
    down(150, 150);
    move(150, 150);
    move(150, 146);
    move(150, 154);
    EXPECT_EQ(containerY(), before);
    move(150, 146);
    up(150, 146);
    EXPECT_LT(containerY(), before);
}

TEST_F(TextArea, TrimmingKeepsTheShortestPrefixThatLaysOutLower) {
    // Four lines drawn; the prefixes of one, two and three lines are lower, the shortest wins.
    area->setInputText("a\nb\nc\nd");
    area->getLabel()->setText("a\nb\nc\nd");
    area->getInputText()->setIter(3);
    area->checkForInsert();
    EXPECT_EQ(area->getText(), "a");
    EXPECT_EQ(area->getInputText()->getIter(), 3);
}

} // namespace

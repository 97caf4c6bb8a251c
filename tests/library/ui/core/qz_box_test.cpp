/*
 * Checks the size of row and column boxes and the moment at which their children are placed.
 * Adding or removing a child changes the size at once and marks the box; a visit, which `draw`
 * makes, then moves the children. needsLayout measures and places in full without a visit. Tests
 * therefore read sizes directly but draw before they read positions.
 */
#include "engine/render/renderer.h"
#include "tests/library/ui/core/blocks.h"
#include "tests/support/lua_run.h"
#include "ui/core/qz_hbox.h"
#include "ui/core/qz_vbox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using support::block;
using support::runLua;

// Draws the box as a frame does, which places what is marked.
void draw(QZBox& box) {
    // Nothing is rendered from this; the visit alone places the children.
    eng::Renderer renderer;
    box.visit(renderer, {}, true);
}

std::vector<float> xsOf(const QZBox& box) {
    std::vector<float> xs;
    for (const auto& child : box.getChildren()) {
        xs.push_back(child->getPositionX());
    }
    return xs;
}

std::vector<float> ysOf(const QZBox& box) {
    std::vector<float> ys;
    for (const auto& child : box.getChildren()) {
        ys.push_back(child->getPositionY());
    }
    return ys;
}

TEST(QZBox, ChildrenArePlacedOnlyWhenTheBoxIsDrawnOrLaidOutInFull) {
    eng::RefPtr<QZHBox> box = QZHBox::create(QZHAlignmentRight, QZVAlignmentCenter, 5, {});
    box->addChild(block(10, 10));
    box->addChild(block(20, 10));
    // 10 + 5 + 20 = 35 wide. The second child belongs at 10 + 5 = 15, but both stay at 0 until the
    // drawing.
    EXPECT_EQ(box->getContentSize(), (eng::Size{35, 10}));
    EXPECT_EQ(xsOf(*box), (std::vector<float>{0, 0}));
    draw(*box);
    EXPECT_EQ(xsOf(*box), (std::vector<float>{0, 15}));

    // Nothing marked: a hand-moved child stays where it is at the next drawing.
    box->getChildren()[0]->setPositionX(99);
    draw(*box);
    EXPECT_EQ(box->getChildren()[0]->getPositionX(), 99);

    // Counted neither in the size nor placed, until the box is laid out in full.
    eng::Node* late = block(30, 40);
    box->addChildUnSort(late);
    draw(*box);
    EXPECT_EQ(box->getContentSize(), (eng::Size{35, 10}));
    EXPECT_EQ(late->getPositionX(), 0);
    box->needsLayout();
    // The late child adds a gap and its 30, so 35 becomes 70, and it starts at 35 + 5 = 40. The
    // first child also returns from 99 to 0.
    EXPECT_EQ(box->getContentSize(), (eng::Size{70, 40}));
    EXPECT_EQ(xsOf(*box), (std::vector<float>{0, 15, 40}));
}

TEST(QZBox, PaddingAddsNoSizeAndAnEqualPaddingKeepsWhatIsMarked) {
    eng::RefPtr<QZHBox> box = QZHBox::create(QZHAlignmentRight, QZVAlignmentCenter, 0, {3, 4});
    box->addChild(block(10, 10));
    EXPECT_EQ(box->getContentSize(), (eng::Size{10, 10}));
    // Setting the value already held must leave the mark made by addChild, or the drawing would
    // not bring the child to y 4.
    box->setPadding({3, 4});
    draw(*box);
    EXPECT_EQ(ysOf(*box), (std::vector<float>{4}));
    // A different padding marks the box anew, so the child moves from 4 to 6 while the size stays.
    box->setPadding({3, 6});
    EXPECT_EQ(box->getContentSize(), (eng::Size{10, 10}));
    draw(*box);
    EXPECT_EQ(ysOf(*box), (std::vector<float>{6}));
}

TEST(QZBox, EveryFormOfRemovalShrinksTheBoxAndMarksTheAxisAlongIt) {
    eng::RefPtr<QZHBox> box = QZHBox::create(QZHAlignmentRight, QZVAlignmentCenter, 0, {});
    eng::Node* tall = block(10, 50);
    tall->setTag(7);
    box->addChild(block(10, 10));
    box->addChild(tall, 0);
    box->addChild(block(10, 20));
    draw(*box);
    // Without the child of 50 the height falls to 20, that of the tallest one left, and the last
    // child closes up from 20 to 10.
    box->removeChildByTag(7);
    EXPECT_EQ(box->getContentSize(), (eng::Size{20, 20}));
    draw(*box);
    EXPECT_EQ(xsOf(*box), (std::vector<float>{0, 10}));

    eng::RefPtr<QZVBox> column = QZVBox::create(QZHAlignmentCenter, QZVAlignmentBottom, 0, {});
    eng::Node* first = block(30, 10);
    column->addChild(first);
    column->addChild(block(10, 10));
    draw(*column);
    first->removeFromParent();
    EXPECT_EQ(column->getContentSize(), (eng::Size{10, 10}));
    draw(*column);
    // The Y axis along it is placed again, the X axis across it is not.
    EXPECT_EQ(ysOf(*column), (std::vector<float>{0}));
    // This x was given while the column was still 30 wide.
    EXPECT_EQ(xsOf(*column), (std::vector<float>{20}));

    column->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(column->getContentSize(), (eng::Size{}));
    EXPECT_EQ(column->getChildrenCount(), 0);
}

TEST(QZBox, AnEmptyBoxHasNoSize) {
    EXPECT_EQ(QZHBox::create(QZHAlignmentLeft, QZVAlignmentTop, 4, {1, 1})->getContentSize(), (eng::Size{}));
    EXPECT_EQ(QZVBox::create(QZHAlignmentLeft, QZVAlignmentTop, 4, {1, 1})->getContentSize(), (eng::Size{}));
}

TEST(QZBox, ScriptsBuildAndLayOutBoxes) {
    // The string in the list is skipped and takes no gap: 10 + 2 + 20 = 32. `text` is put together
    // before child 5 goes, which shrinks the row to 10 x 10. The column is then 10 + 1 + 6 = 17
    // high, so a gap set after the children were added still counts in its size.
    EXPECT_EQ(runLua(R"(
        local function block(width, height, tag)
            local node = eng.Node:create()
            node:setContentSize(width, height)
            if tag then node:setTag(tag) end
            return node
        end
        local row = QZHBox:createWithVector({block(10, 10), block(20, 30, 5), 'not a node'}, 0, 1, 2, {x = 0, y = 1})
        row:visit()
        local second = row:getChildByTag(5)
        local text = row:getContentSize().width .. 'x' .. row:getContentSize().height .. ' ' ..
            second:getPositionX() .. ' ' .. row:getHAlign() .. ' ' .. row:getPadding().y
        row:removeChildByTag(5)
        local column = QZVBox:create()
        column:addChild(row)
        column:addChild(block(4, 6), 3, 9)
        column:setGap(1)
        column:setNeedBlockLine(true)
        column:visit()
        return text .. ' | ' .. column:getContentSize().width .. 'x' .. column:getContentSize().height .. ' ' ..
            column:getChildByTag(9):getPositionY() .. ' ' .. tostring(column:getNeedBlockLine()) .. ' ' ..
            column:getVAlign() .. ' ' .. column:getGap())"),
              "32x30 12 0 1 | 10x17 0 true 1 1");
    // Scripts can construct a row but not the common base.
    EXPECT_EQ(runLua("return tostring(QZBox.new) .. ' ' .. tostring(QZHBox.new ~= nil)"), "nil true");
}

TEST(QZBox, ABoxMadeByNewIsSafeToUse) {
    // No create has run here, so the box has been given no alignment, gap or padding before the
    // calls. The count is read after the removal and is 0.
    EXPECT_EQ(runLua(R"(
        local box = QZVBox:new()
        box:addChild(eng.Node:create())
        box:setPadding({x = 1, y = 1})
        box:needsLayout()
        box:visit()
        box:removeAllChildrenWithCleanup(true)
        return box:getChildrenCount())"),
              "0");
}

} // namespace

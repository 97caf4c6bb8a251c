/*
 * Checks how a vertical box sizes itself and places its children, how its vAlign value is read as
 * a horizontal placement, and how block lines fill rows that have no height. Position checks come
 * after needsLayout, while the block line checks read sizes straight after addChild.
 */
#include "ui/core/qz_vbox.h"

#include "tests/library/ui/core/blocks.h"
#include "ui/core/qz_hbox.h"

#include <gtest/gtest.h>

namespace {

using support::block;

TEST(QZVBox, ChildrenRunFromTheTopWithTheGapBetweenThem) {
    eng::RefPtr<QZVBox> box = QZVBox::create(QZHAlignmentCenter, QZVAlignmentTop, 2, {5, 5});
    eng::Node* first = block(4, 10);
    eng::Node* second = block(4, 10, {0, 0.5F});
    // The scale counts in the height: 10 + 2 + 10 * 2 = 32. The second child fills 0 to 20 and is
    // anchored at its middle, hence y 10; the first starts at 32 - 10 = 22.
    second->setScaleY(2);
    box->addChild(first);
    box->addChild(second);
    box->needsLayout();
    EXPECT_EQ(box->getContentSize(), (eng::Size{4, 32}));
    EXPECT_EQ(first->getPositionY(), 22);
    EXPECT_EQ(second->getPositionY(), 10);
}

TEST(QZVBox, ItsVAlignPlacesTheChildrenHorizontally) {
    struct Case {
        int vAlign;
        float x;
    };
    // The widest child makes the box 100 wide. 0 gives the inset, 4; 1 gives (100 - 30) / 2 = 35,
    // without the inset; 2 gives 100 - 30 - 4 = 66; a value beyond these gives 0.
    for (const Case& c : {Case{0, 4}, Case{1, 35}, Case{2, 66}, Case{7, 0}}) {
        eng::RefPtr<QZVBox> box =
            QZVBox::create(QZHAlignmentRight, static_cast<QZVAlignmentType>(c.vAlign), 0, {4, 0});
        box->addChild(block(100, 5));
        eng::Node* child = block(30, 5);
        box->addChild(child);
        box->needsLayout();
        EXPECT_EQ(child->getPositionX(), c.x) << c.vAlign;
    }
}

TEST(QZVBox, BlockLinesGiveAnEmptyRowTheHeightOfTheRowAbove) {
    eng::RefPtr<QZVBox> box = QZVBox::create(QZHAlignmentCenter, QZVAlignmentTop, 0, {});
    box->setNeedBlockLine(true);
    eng::RefPtr<QZHBox> emptyFirst = QZHBox::create(QZHAlignmentCenter, QZVAlignmentTop, 0, {});
    eng::RefPtr<QZHBox> text = QZHBox::create(QZHAlignmentCenter, QZVAlignmentTop, 0, {});
    text->addChild(block(50, 24));
    eng::RefPtr<QZHBox> emptyRow = QZHBox::create(QZHAlignmentCenter, QZVAlignmentTop, 0, {});
    box->addChild(emptyFirst.get());
    box->addChild(text.get());
    box->addChild(emptyRow.get());
    EXPECT_EQ(box->getContentSize().height, 48);
    // Its blank node is 24 high, so the row is no longer empty and later calculations add no more
    // to it.
    ASSERT_EQ(emptyRow->getChildrenCount(), 1);
    EXPECT_EQ(emptyRow->getContentSize().height, 24);
    // An empty first row counts nothing, and at each of the three calculations so far it took a blank
    // node of no height, which keeps it empty.
    ASSERT_EQ(emptyFirst->getChildrenCount(), 3);
    EXPECT_EQ(emptyFirst->getChildren().back()->getContentSize(), (eng::Size{0, 0}));
    EXPECT_EQ(emptyFirst->getContentSize().height, 0);

    // A plain node stays empty, and is given another blank node at each calculation.
    eng::Node* plain = block(10, 0);
    box->addChild(plain);
    box->calculateSize();
    EXPECT_EQ(plain->getChildrenCount(), 2);
    // The plain row also counts the 24 of the row above it: 24 + 24 + 24.
    EXPECT_EQ(box->getContentSize().height, 72);
    EXPECT_EQ(emptyRow->getChildrenCount(), 1);
    EXPECT_EQ(emptyFirst->getChildrenCount(), 5);
}

} // namespace

/*
 * Checks how a horizontal box lays out its children: they follow one another along x, while the
 * box's horizontal alignment decides their y. Each test adds its children, asks for a layout and
 * then reads sizes and positions back.
 */
#include "ui/core/qz_hbox.h"

#include "tests/library/ui/core/blocks.h"

#include <gtest/gtest.h>

namespace {

using support::block;

TEST(QZHBox, ChildrenRunFromTheLeftWithTheGapBetweenThemByTheirScaledWidths) {
    eng::RefPtr<QZHBox> box = QZHBox::create(QZHAlignmentCenter, QZVAlignmentCenter, 5, {9, 9});
    box->addChild(block(10, 4));
    eng::Node* scaled = block(10, 4, {0.5F, 0});
    scaled->setScale(2);
    box->addChild(scaled);
    box->addChild(block(30, 4));
    box->needsLayout();
    // The width is 10 + 5 + 10 * 2 + 5 + 30, with nothing added for the {9, 9}. The scaled child
    // starts at 15, and its middle anchor adds half of 20.
    EXPECT_EQ(box->getContentSize(), (eng::Size{70, 8}));
    EXPECT_EQ(box->getChildren()[0]->getPositionX(), 0);
    EXPECT_EQ(scaled->getPositionX(), 25);
    EXPECT_EQ(box->getChildren()[2]->getPositionX(), 40);
}

TEST(QZHBox, ItsHAlignPlacesTheChildrenVertically) {
    struct Case {
        int hAlign;
        float y;
    };
    // The child's middle anchor adds 10 to its lower edge. Value 0 is the top less the offset of 3
    // (50 - 20 - 3 + 10), 1 the middle without the offset (15 + 10) and 2 the bottom (3 + 10).
    // Values outside the three leave y at 0.
    for (const Case& c : {Case{0, 37}, Case{1, 25}, Case{2, 13}, Case{3, 0}, Case{-1, 0}}) {
        eng::RefPtr<QZHBox> box =
            QZHBox::create(static_cast<QZHAlignmentType>(c.hAlign), QZVAlignmentTop, 0, {7, 3});
        box->addChild(block(5, 50));
        eng::Node* child = block(5, 20, {0.5F, 0.5F});
        box->addChild(child);
        box->needsLayout();
        EXPECT_EQ(box->getContentSize().height, 50);
        EXPECT_EQ(child->getPositionY(), c.y) << c.hAlign;
    }

    // The vertical alignment is not the horizontal box's.
    eng::RefPtr<QZHBox> box = QZHBox::create(QZHAlignmentLeft, QZVAlignmentTop, 0, {});
    eng::Node* child = block(5, 20);
    box->addChild(block(5, 50));
    box->addChild(child);
    box->needsLayout();
    box->setVAlign(QZVAlignmentBottom);
    box->needsLayout();
    EXPECT_EQ(child->getPositionY(), 30);
}

TEST(QZHBox, RemovingTheTallestChildLeavesTheOthersUntilTheirAxisIsPlacedAgain) {
    eng::RefPtr<QZHBox> box = QZHBox::create(QZHAlignmentCenter, QZVAlignmentCenter, 0, {});
    eng::Node* tall = block(10, 50);
    eng::Node* other = block(10, 10);
    box->addChild(tall);
    box->addChild(other);
    box->updateLayout();
    EXPECT_EQ(other->getPositionY(), 20);
    box->removeChild(tall, true);
    EXPECT_EQ(box->getContentSize(), (eng::Size{10, 10}));
    box->updateLayout();
    EXPECT_EQ(other->getPositionX(), 0);
    // The height has shrunk to 10, yet y is still the (50 - 10) / 2 of the old height.
    EXPECT_EQ(other->getPositionY(), 20);
    // A new alignment places the axis that it governs.
    box->setHAlign(QZHAlignmentRight);
    box->updateLayout();
    EXPECT_EQ(other->getPositionY(), 0);
}

} // namespace

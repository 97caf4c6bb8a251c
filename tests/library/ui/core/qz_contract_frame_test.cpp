/*
 * Checks a panel whose button adds a frame node to it on one tap and takes it off on the next. The
 * first test follows the frame's parent, its position and isOpen() through three taps. The second
 * covers a panel with neither part and a button that outlives its panel.
 */
#include "ui/core/qz_contract_frame.h"

#include "engine/core/ref.h"
#include "tests/library/ui/core/plain_skin.h"
#include "tests/support/gl_context.h"
#include "tests/support/touch_scene.h"
#include "ui/core/qz_button.h"

#include <gtest/gtest.h>

namespace {

class ContractFrame : public support::TouchScene {
protected:
    void SetUp() override {
        support::useGLContext();
        TouchScene::SetUp();
    }
};

TEST_F(ContractFrame, EachTapOfTheButtonShowsOrHidesTheFrameInItsPlace) {
    const eng::RefPtr<QZButton> button = QZButton::create(nullptr, support::plainSkin({80, 40}));
    const eng::RefPtr<eng::Node> frame = eng::Node::create();
    QZContractFrame* panel = QZContractFrame::create(button.get(), frame.get());
    director->getRunningScene()->addChild(panel);
    EXPECT_FALSE(panel->isTouchEnabled());
    EXPECT_EQ(button->getParent(), panel);
    EXPECT_EQ(button->getLocalZOrder(), 1);
    EXPECT_EQ(frame->getParent(), nullptr);
    panel->setButtonPosition({100, 100});
    // Set while the frame is still hidden and has no parent; it has to hold once a tap shows it.
    panel->setContractFramePosition({150, 60});
    for (const bool shown : {true, false, true}) {
        tap(100, 100);
        EXPECT_EQ(frame->getParent() == panel, shown);
        EXPECT_EQ(panel->isOpen(), shown);
        EXPECT_EQ(frame->getPosition(), (eng::Point{150, 60}));
    }
    // The stored point again moves nothing.
    frame->setPosition(1, 2);
    panel->setContractFramePosition({150, 60});
    EXPECT_EQ(frame->getPosition(), (eng::Point{1, 2}));
    panel->setContractFramePosition({3, 4});
    EXPECT_EQ(frame->getPosition(), (eng::Point{3, 4}));
}

TEST_F(ContractFrame, OneWithoutAButtonOrAFrameHasNoneOfThem) {
    const eng::RefPtr<QZContractFrame> panel = QZContractFrame::create();
    // With no frame to show, toggling leaves the panel closed and without children.
    panel->toggle(nullptr, 0);
    panel->setButtonPosition({5, 5});
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(panel->getChildrenCount(), 0);
    // A button that outlives its panel no longer toggles it.
    const eng::RefPtr<QZButton> button = QZButton::create(nullptr, support::plainSkin({80, 40}));
    eng::RefPtr<QZContractFrame> owner = QZContractFrame::create(button.get(), eng::Node::create());
    button->removeFromParent();
    owner = eng::RefPtr<QZContractFrame>();
    // Releases what the pool still holds of the panel, so that it is gone before the tap. The
    // button lives on through its own reference.
    eng::drainAutoreleasePool();
    button->setPosition(240, 160);
    director->getRunningScene()->addChild(button.get());
    tap(240, 160);
    // No state is left to compare: getting here after the tap is the result.
    SUCCEED();
}

} // namespace

#include "engine/actions/instant_actions.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "tests/host/engine/actions/action_frames.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using support::frames;

TEST(InstantActions, AContentDisappearsForAWhileAndReappearsAtItsNewPlace) {
    const auto node = support::runningNode();
    node->runAction(eng::Sequence::create({eng::ToggleVisibility::create(), eng::DelayTime::create(0.15F),
                                           eng::ToggleVisibility::create(), eng::Place::create({30, 40})}));
    frames(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition().x, 0);
    frames(1, 150ms);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition().x, 30);
    EXPECT_EQ(node->getPosition().y, 40);

    node->runAction(eng::Sequence::create({eng::Hide::create(), eng::Hide::create()->reverse()}));
    node->runAction(eng::Show::create()->reverse());
    frames(1);
    EXPECT_FALSE(node->isVisible());
}

} // namespace

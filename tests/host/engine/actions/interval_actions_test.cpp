#include "engine/actions/interval_actions.h"

#include "tests/host/engine/actions/action_frames.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

using namespace std::chrono_literals;
using eng::Node;
using support::frames;
using support::runningNode;

struct PropertyCase {
    std::string name;
    std::function<void(Node&)> prepare;
    std::function<eng::Action*()> make;
    std::function<std::string(const Node&)> read;
    std::string halfway;
    std::string end;
};

std::string pair(float first, float second) {
    return std::to_string(first).substr(0, 6) + " " + std::to_string(second).substr(0, 6);
}

std::string positionOf(const Node& node) {
    return pair(node.getPosition().x, node.getPosition().y);
}
std::string scaleOf(const Node& node) {
    return pair(node.getScaleX(), node.getScaleY());
}
std::string skewOf(const Node& node) {
    return pair(node.getSkewX(), node.getSkewY());
}
std::string rotationOf(const Node& node) {
    return std::to_string(node.getRotation()).substr(0, 6);
}
std::string opacityOf(const Node& node) {
    return std::to_string(node.getOpacity());
}

class PropertyAction : public testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyAction, IsHalfwayAtHalfTimeAndExactAtTheEnd) {
    const PropertyCase& tested = GetParam();
    const auto node = runningNode();
    tested.prepare(*node);
    node->runAction(tested.make());
    frames(1, 500ms);
    EXPECT_EQ(tested.read(*node), tested.halfway);
    frames(1, 600ms);
    EXPECT_EQ(tested.read(*node), tested.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

const auto nothing = [](Node&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyAction,
    testing::Values(
        PropertyCase{"MoveTo", [](Node& node) { node.setPosition(10, 20); },
                     [] {
                         return eng::MoveTo::create(1, {30, -20});
                     },
                     positionOf, "20.000 0.0000", "30.000 -20.00"},
        PropertyCase{"MoveBy", [](Node& node) { node.setPosition(10, 20); },
                     [] {
                         return eng::MoveBy::create(1, {30, -20});
                     },
                     positionOf, "25.000 10.000", "40.000 0.0000"},
        PropertyCase{"ScaleToBoth", nothing, [] { return eng::ScaleTo::create(1, 3); }, scaleOf,
                     "2.0000 2.0000", "3.0000 3.0000"},
        PropertyCase{"ScaleToEach", [](Node& node) { node.setScaleY(2); },
                     [] { return eng::ScaleTo::create(1, 3, 0); }, scaleOf, "2.0000 1.0000", "3.0000 0.0000"},
        PropertyCase{"ScaleBy", [](Node& node) { node.setScale(2); },
                     [] { return eng::ScaleBy::create(1, 2, 0.5F); }, scaleOf, "3.0000 1.5000",
                     "4.0000 1.0000"},
        // The shorter way, up from 350 (which is -10) through 0 to 10.
        PropertyCase{"RotateTo", [](Node& node) { node.setRotation(350); },
                     [] { return eng::RotateTo::create(1, 10); }, rotationOf, "0.0000", "10.000"},
        PropertyCase{"RotateBy", [](Node& node) { node.setRotation(350); },
                     [] { return eng::RotateBy::create(1, 40); }, rotationOf, "370.00", "390.00"},
        PropertyCase{"SkewTo", [](Node& node) { node.setSkewX(10); },
                     [] { return eng::SkewTo::create(1, 30, -20); }, skewOf, "20.000 -10.00",
                     "30.000 -20.00"},
        PropertyCase{"SkewBy", [](Node& node) { node.setSkewX(10); },
                     [] { return eng::SkewBy::create(1, 30, -20); }, skewOf, "25.000 -10.00",
                     "40.000 -20.00"},
        PropertyCase{"FadeTo", [](Node& node) { node.setOpacity(100); },
                     [] { return eng::FadeTo::create(1, 200); }, opacityOf, "150", "200"},
        PropertyCase{"FadeIn", [](Node& node) { node.setOpacity(0); }, [] { return eng::FadeIn::create(1); },
                     opacityOf, "128", "255"},
        PropertyCase{"FadeOut", nothing, [] { return eng::FadeOut::create(1); }, opacityOf, "128", "0"}),
    [](const auto& parameter) { return parameter.param.name; });

TEST(MoveBy, MovesThatRunTogetherAddUp) {
    const auto node = runningNode();
    node->runAction(eng::MoveBy::create(1, {10, 0}));
    node->runAction(eng::MoveBy::create(1, {0, 20}));
    frames(1, 500ms);
    node->setPosition(node->getPositionX() + 100, node->getPositionY());
    frames(1, 500ms);
    EXPECT_EQ(node->getPosition().x, 110);
    EXPECT_EQ(node->getPosition().y, 20);
}

TEST(Blink, HidesThenShowsEachTimeAndLeavesTheVisibilityAsItWas) {
    const auto node = runningNode();
    node->runAction(eng::Blink::create(1, 2));
    std::string seen;
    for (int frame = 0; frame < 8; ++frame) {
        frames(1, 125ms);
        seen += node->isVisible() ? '+' : '-';
    }
    EXPECT_EQ(seen, "-++--++"
                    "+");

    // Also when it is stopped, hidden or not.
    node->setVisible(false);
    eng::Action* blink = node->runAction(eng::Blink::create(1, 1));
    frames(1, 600ms);
    EXPECT_TRUE(node->isVisible());
    node->stopAction(blink);
    EXPECT_FALSE(node->isVisible());
}

TEST(IntervalActions, ReversesUndoAndClonesStartAfresh) {
    const auto node = runningNode();
    node->setPosition(5, 5);
    node->setScale(2);
    node->runAction(eng::MoveBy::create(0.1F, {10, -10})->reverse());
    node->runAction(eng::ScaleBy::create(0.1F, 4)->reverse());
    frames(1, 100ms);
    EXPECT_EQ(node->getPosition().x, -5);
    EXPECT_EQ(node->getPosition().y, 15);
    EXPECT_EQ(node->getScaleX(), 0.5F);
    EXPECT_EQ(eng::MoveTo::create(1, {})->reverse(), nullptr);
    EXPECT_EQ(eng::ScaleBy::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(eng::FadeIn::create(1)->reverse()->getDuration(), 1);

    auto* move = eng::MoveTo::create(0.1F, {1, 2});
    node->runAction(move);
    eng::MoveTo* copy = move->clone();
    EXPECT_EQ(copy->getTarget(), nullptr);
    node->runAction(copy);
    frames(1, 100ms);
    EXPECT_EQ(node->getPosition().x, 1);
    EXPECT_EQ(node->getPosition().y, 2);
}

} // namespace

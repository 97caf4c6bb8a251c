#include "engine/actions/ease_actions.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "tests/host/engine/actions/action_frames.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace std::chrono_literals;
using eng::ActionInterval;
using eng::makeRef;
using support::frames;
using support::Recorder;
using support::runningNode;
using testing::ElementsAre;
using testing::FloatNear;

struct CurveCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> ease;
    // At a quarter, a half and three quarters of the time.
    std::array<float, 3> inside;
};

class EaseCurve : public testing::TestWithParam<CurveCase> {};

TEST_P(EaseCurve, StartsAtZeroEndsAtOneAndFollowsItsCurve) {
    const auto node = runningNode();
    const auto inner = makeRef<Recorder>(1);
    ActionInterval* eased = GetParam().ease(inner.get());
    EXPECT_EQ(eased->getDuration(), 1);
    node->runAction(eased);
    frames(1, 0ms);
    frames(4, 250ms);
    const auto& inside = GetParam().inside;
    EXPECT_THAT(inner->progresses, ElementsAre(0, FloatNear(inside[0], 1e-4F), FloatNear(inside[1], 1e-4F),
                                               FloatNear(inside[2], 1e-4F), 1));
}

template <class Ease>
CurveCase curve(const char* name, std::array<float, 3> inside) {
    return {name, [](ActionInterval* inner) -> ActionInterval* { return Ease::create(inner); }, inside};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EaseCurve,
    testing::Values(CurveCase{"InOfRate3",
                              [](ActionInterval* inner) { return eng::EaseIn::create(inner, 3); },
                              {0.015625F, 0.125F, 0.421875F}},
                    CurveCase{"OutOfRate2",
                              [](ActionInterval* inner) { return eng::EaseOut::create(inner, 2); },
                              {0.5F, 0.70710678F, 0.8660254F}},
                    CurveCase{"InOutOfRate2",
                              [](ActionInterval* inner) { return eng::EaseInOut::create(inner, 2); },
                              {0.125F, 0.5F, 0.875F}},
                    curve<eng::EaseSineIn>("SineIn", {0.0761205F, 0.2928932F, 0.6173166F}),
                    curve<eng::EaseSineOut>("SineOut", {0.3826834F, 0.7071068F, 0.9238795F}),
                    curve<eng::EaseSineInOut>("SineInOut", {0.1464466F, 0.5F, 0.8535534F}),
                    curve<eng::EaseExponentialIn>("ExponentialIn", {0.0055243F, 0.03125F, 0.1767767F}),
                    curve<eng::EaseExponentialOut>("ExponentialOut", {0.8232233F, 0.96875F, 0.9944757F}),
                    curve<eng::EaseExponentialInOut>("ExponentialInOut", {0.015625F, 0.5F, 0.984375F}),
                    // Back ones first go the other way, or overshoot.
                    curve<eng::EaseBackIn>("BackIn", {-0.0641365F, -0.0876975F, 0.1825903F}),
                    curve<eng::EaseBackOut>("BackOut", {0.8174097F, 1.0876975F, 1.0641365F}),
                    curve<eng::EaseBackInOut>("BackInOut", {-0.0996818F, 0.5F, 1.0996818F}),
                    curve<eng::EaseElasticIn>("ElasticIn", {-0.0055243F, -0.015625F, 0.0883883F}),
                    curve<eng::EaseElasticOut>("ElasticOut", {0.9116117F, 1.015625F, 1.0055243F}),
                    curve<eng::EaseElasticInOut>("ElasticInOut", {-0.0078125F, 0.5F, 1.0078125F}),
                    curve<eng::EaseBounceIn>("BounceIn", {0.0273438F, 0.234375F, 0.5273438F}),
                    curve<eng::EaseBounceOut>("BounceOut", {0.4726562F, 0.765625F, 0.9726562F}),
                    curve<eng::EaseBounceInOut>("BounceInOut", {0.1171875F, 0.5F, 0.8828125F})),
    [](const auto& parameter) { return parameter.param.name; });

TEST(Ease, ReversesRunTheReverseCurveOverTheReverseAction) {
    const auto node = runningNode();
    node->setPosition(100, 0);
    auto* out = eng::EaseIn::create(eng::MoveBy::create(1, {100, 0}), 2)->reverse();
    node->runAction(out);
    frames(1, 500ms);
    // Out of rate 2 at a half, backwards.
    EXPECT_NEAR(node->getPosition().x, 100 - 70.710678F, 1e-3F);
    frames(1, 500ms);
    EXPECT_EQ(node->getPosition().x, 0);

    EXPECT_EQ(eng::EaseSineIn::create(eng::MoveTo::create(1, {}))->reverse(), nullptr);
    EXPECT_THROW(eng::EaseBounceOut::create(nullptr), std::invalid_argument);
}

TEST(Ease, AnEasedSequenceStillEndsEachPartExactly) {
    const auto node = runningNode();
    std::vector<float> log;
    node->runAction(eng::EaseBackInOut::create(
        eng::Sequence::create({makeRef<Recorder>(0.5F, &log).get(), makeRef<Recorder>(0.5F, &log).get()})));
    frames(5, 250ms);
    ASSERT_GE(log.size(), 3U);
    EXPECT_LT(log.front(), 0);
    EXPECT_EQ(std::ranges::count(log, 1.0F), 2);
    EXPECT_EQ(log.back(), 1);
}

} // namespace

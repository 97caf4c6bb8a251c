#include "engine/actions/action_tween.h"

#include "tests/host/engine/actions/action_frames.h"

#include <gmock/gmock.h>

namespace {

using namespace std::chrono_literals;
using support::frames;

class Slider : public eng::Node, public eng::ActionTweenDelegate {
public:
    void updateTweenAction(float value, const std::string& key) override {
        seen.push_back(key + " " + std::to_string(static_cast<int>(value)));
    }
    std::vector<std::string> seen;
};

TEST(ActionTween, GivesItsDelegateTheValuesUnderTheKeyAndLeavesOtherNodesAlone) {
    const auto slider = eng::makeRef<Slider>();
    slider->onEnter();
    auto* tween = eng::ActionTween::create(0.2F, "sliderXPosition", 10, 50);
    slider->runAction(tween->reverse());
    frames(2, 100ms);
    EXPECT_THAT(slider->seen, testing::ElementsAre("sliderXPosition 30", "sliderXPosition 10"));

    const auto plain = support::runningNode();
    plain->runAction(tween);
    frames(2, 100ms);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

} // namespace

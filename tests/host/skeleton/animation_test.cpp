#include "skeleton/animation_state.h"
#include "skeleton/skeleton.h"
#include "tests/host/skeleton/animated_figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace skel {
namespace {

TEST(ApplyAnimation, TranslationIsHeldOutsideTheKeysInterpolatedBetweenAndWrapsWhenLooping) {
    const auto data = animated::figure(R"([{"name": "reach",
        "bones": [{"bone": "arm", "translate": [[0.2, 0, 0], [0.6, 20, 40]]}],
        "events": [{"time": 1, "name": "tock"}]}])");
    const Animation& reach = data->animations[0];
    ASSERT_FLOAT_EQ(reach.duration, 1);
    struct Case {
        float time;
        bool loop;
        float x;
        float y;
    };
    // The setup pose puts the arm at x 10.
    for (const Case& row : std::vector<Case>{{0.1F, false, 10, 0},
                                             {0.2F, false, 10, 0},
                                             {0.4F, false, 20, 20},
                                             {0.5F, false, 25, 30},
                                             {0.6F, false, 30, 40},
                                             {0.9F, false, 30, 40},
                                             {1.4F, false, 30, 40},
                                             {1.4F, true, 20, 20},
                                             {1.05F, true, 10, 0},
                                             {2, true, 10, 0}}) {
        SCOPED_TRACE(testing::Message() << "time " << row.time << (row.loop ? " looping" : ""));
        Skeleton skeleton(*data);
        applyAnimation(reach, skeleton, -1, row.time, row.loop, nullptr, 1);
        EXPECT_NEAR(skeleton.bones()[1].x, row.x, 1e-4);
        EXPECT_NEAR(skeleton.bones()[1].y, row.y, 1e-4);
    }
}

TEST(ApplyAnimation, EachPropertyMovesFromWhatTheSkeletonHoldsByAlpha) {
    // Translation and rotation add to the setup pose, scale multiplies it, colour replaces it.
    const auto data = animated::figure(R"([{"name": "pose",
        "bones": [{"bone": "arm", "translate": [[0, 5, 6]], "rotate": [[0, 30]], "scale": [[0, 3, 0.5]]}],
        "slots": [{"slot": "hand", "color": [[0, 0.2, 0.4, 0.6, 0.8]]}]}])");
    struct Case {
        float alpha;
        float x, y, rotation, scaleX, scaleY;
        Color color;
    };
    for (const Case& row : std::vector<Case>{{1, 15, 6, 50, 6, 0.5F, {0.2F, 0.4F, 0.6F, 0.8F}},
                                             {0.5F, 12.5F, 3, 35, 4, 0.75F, {0.6F, 0.7F, 0.8F, 0.9F}},
                                             {0, 10, 0, 20, 2, 1, {1, 1, 1, 1}}}) {
        SCOPED_TRACE(testing::Message() << "alpha " << row.alpha);
        Skeleton skeleton(*data);
        applyAnimation(data->animations[0], skeleton, -1, 0, false, nullptr, row.alpha);
        const Bone& arm = skeleton.bones()[1];
        EXPECT_FLOAT_EQ(arm.x, row.x);
        EXPECT_FLOAT_EQ(arm.y, row.y);
        EXPECT_FLOAT_EQ(arm.rotation, row.rotation);
        EXPECT_FLOAT_EQ(arm.scaleX, row.scaleX);
        EXPECT_FLOAT_EQ(arm.scaleY, row.scaleY);
        const Color& color = skeleton.slots()[0].color;
        EXPECT_FLOAT_EQ(color.r, row.color.r);
        EXPECT_FLOAT_EQ(color.g, row.color.g);
        EXPECT_FLOAT_EQ(color.b, row.color.b);
        EXPECT_FLOAT_EQ(color.a, row.color.a);
    }
}

TEST(ApplyAnimation, AMixOfRotationsTurnsTheShorterWayWhileKeysInterpolateAsWritten) {
    // The arm's setup rotation is 20, so a key of -190 aims at -170 and one of 150 at 170.
    const auto data =
        animated::figure(R"([{"name": "down", "bones": [{"bone": "arm", "rotate": [[0, -190]]}]},
        {"name": "up", "bones": [{"bone": "arm", "rotate": [[0, 150]]}]},
        {"name": "spin", "bones": [{"bone": "arm", "rotate": [[0, 0], [1, 340]]}]}])");
    Skeleton skeleton(*data);
    Bone& arm = skeleton.bones()[1];
    arm.rotation = 170;
    applyAnimation(data->animations[0], skeleton, -1, 0, false, nullptr, 0.5F);
    EXPECT_FLOAT_EQ(std::remainder(arm.rotation, 360.0F), 180);
    arm.rotation = -170;
    applyAnimation(data->animations[1], skeleton, -1, 0, false, nullptr, 0.25F);
    EXPECT_FLOAT_EQ(arm.rotation, -175);
    applyAnimation(data->animations[0], skeleton, -1, 0, false, nullptr, 1);
    EXPECT_FLOAT_EQ(arm.rotation, -170);
    applyAnimation(data->animations[2], skeleton, -1, 0.5F, false, nullptr, 1);
    EXPECT_FLOAT_EQ(arm.rotation, 190);
}

TEST(ApplyAnimation, AttachmentsSwitchToTheKeyAtOrBeforeTheTimeThroughTheSkin) {
    const auto data = animated::figure(R"([{"name": "grab",
        "slots": [{"slot": "hand", "attachment": [[0.25, "palm"], [0.5, null], [0.75, "fist"]]}]}])");
    Skeleton skeleton(*data);
    const Attachment* fist = skeleton.getAttachment(0, "fist");
    const Attachment* palm = skeleton.getAttachment(0, "palm");
    ASSERT_NE(fist, nullptr);
    struct Case {
        float time;
        const Attachment* shown;
    };
    for (const Case& row : std::vector<Case>{
             {0.1F, fist}, {0.25F, palm}, {0.4F, palm}, {0.5F, nullptr}, {0.6F, nullptr}, {0.75F, fist}}) {
        SCOPED_TRACE(testing::Message() << "time " << row.time);
        Skeleton fresh(*data);
        applyAnimation(data->animations[0], fresh, -1, row.time, false, nullptr, 1);
        EXPECT_EQ(fresh.slots()[0].attachment, row.shown);
    }
    ASSERT_TRUE(skeleton.setSkin("gloved"));
    applyAnimation(data->animations[0], skeleton, -1, 0.3F, false, nullptr, 1);
    ASSERT_NE(skeleton.slots()[0].attachment, nullptr);
    EXPECT_NE(skeleton.slots()[0].attachment, palm);
    EXPECT_EQ(skeleton.slots()[0].attachment, skeleton.getAttachment(0, "palm"));
}

TEST(ApplyAnimation, EventsFireOnceWhenTheirKeyLiesInTheStepAlsoAcrossEachLoop) {
    const auto data = animated::figure(R"([{"name": "steps", "events": [{"time": 0, "name": "tick"},
        {"time": 0.5, "name": "tock", "string": "mid"}, {"time": 1, "name": "tick", "int": 9}]}])");
    const Animation& steps = data->animations[0];
    struct Case {
        float lastTime;
        float time;
        bool loop;
        std::vector<float> fired;
    };
    for (const Case& row : std::vector<Case>{{-1, 0, false, {0}},
                                             {0, 0.5F, false, {0.5F}},
                                             {0.5F, 0.5F, false, {}},
                                             {0.2F, 3, false, {0.5F, 1}},
                                             {0.9F, 1.2F, false, {1}},
                                             {0.9F, 1.2F, true, {1, 0}},
                                             {1, 1.5F, true, {0.5F}},
                                             {0.6F, 2.7F, true, {1, 0, 0.5F, 1, 0, 0.5F}}}) {
        SCOPED_TRACE(testing::Message() << "from " << row.lastTime << " to " << row.time);
        Skeleton skeleton(*data);
        std::vector<Event> events;
        applyAnimation(steps, skeleton, row.lastTime, row.time, row.loop, &events, 1);
        std::vector<float> fired;
        for (const Event& event : events) {
            fired.push_back(event.time);
        }
        EXPECT_EQ(fired, row.fired);
        std::vector<const Event*> found;
        findEvents(steps, row.lastTime, row.time, row.loop, found);
        ASSERT_EQ(found.size(), events.size());
        for (std::size_t index = 0; index < found.size(); ++index) {
            EXPECT_EQ(found[index]->time, events[index].time);
        }
    }
    std::vector<Event> events;
    Skeleton skeleton(*data);
    applyAnimation(steps, skeleton, -1, 1, false, &events, 1);
    ASSERT_EQ(events.size(), 3U);
    EXPECT_EQ(events[0].data, data->findEvent("tick"));
    EXPECT_EQ(events[0].intValue, 7);
    EXPECT_EQ(events[1].stringValue, "mid");
    EXPECT_EQ(events[2].intValue, 9);
}

TEST(ApplyAnimation, TimelinesThatDoNotHoldTogetherChangeNothing) {
    const auto data = animated::figure("[]");
    const auto timeline = [](Timeline::Type type, int target, std::vector<float> times,
                             std::vector<float> values, std::vector<std::string> names = {}) {
        Timeline made;
        made.type = type;
        made.target = target;
        made.times = std::move(times);
        made.values = std::move(values);
        made.names = std::move(names);
        return made;
    };
    Animation broken;
    broken.duration = 1;
    broken.timelines = {timeline(Timeline::Type::Translate, 7, {0}, {1, 1}),
                        timeline(Timeline::Type::Rotate, -1, {0}, {45}),
                        timeline(Timeline::Type::Scale, 1, {0, 1}, {2, 2}),
                        timeline(Timeline::Type::Color, 0, {0}, {0, 0, 0}),
                        timeline(Timeline::Type::Translate, 1, {}, {}),
                        timeline(Timeline::Type::Attachment, 0, {0, 0.5F}, {}, {""}),
                        timeline(Timeline::Type::Attachment, 3, {0}, {}, {""}),
                        timeline(Timeline::Type::Event, 0, {0}, {})};
    for (const float time : {0.0F, 0.7F, std::numeric_limits<float>::quiet_NaN()}) {
        Skeleton skeleton(*data);
        std::vector<Event> events;
        applyAnimation(broken, skeleton, -1, time, true, &events, 1);
        EXPECT_TRUE(events.empty());
        const Bone& arm = skeleton.bones()[1];
        EXPECT_EQ(arm.x, 10);
        EXPECT_EQ(arm.rotation, 20);
        EXPECT_EQ(arm.scaleX, 2);
        EXPECT_EQ(skeleton.slots()[0].color.r, 1);
        EXPECT_EQ(skeleton.slots()[0].attachment, skeleton.getAttachment(0, "fist"));
    }
}

} // namespace
} // namespace skel

#include "bench/support/measure.h"
#include "skeleton/animation_state.h"
#include "skeleton/skeleton.h"

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0F / 60;
// Longer than a string holds without allocating.
const std::string kPicture = "a-picture-with-a-long-name";

// A chain of bones, each turned, moved and scaled by both animations, with a slot whose colour and
// attachment they key; "walk" fires an event four times a loop.
std::unique_ptr<skel::SkeletonData> chain(int bones) {
    auto data = std::make_unique<skel::SkeletonData>();
    auto& skin = data->skins.emplace_back(std::make_unique<skel::Skin>());
    skin->name = "default";
    data->defaultSkin = skin.get();
    auto& step = data->events.emplace_back(std::make_unique<skel::EventData>());
    step->name = "step";
    for (const char* name : {"walk", "run"}) {
        skel::Animation& animation = data->animations.emplace_back();
        animation.name = name;
        animation.duration = 1;
    }
    for (int index = 0; index < bones; ++index) {
        skel::BoneData& bone = data->bones.emplace_back();
        bone.name = "bone" + std::to_string(index);
        bone.parent = index - 1;
        bone.length = 10;
        skel::SlotData& slot = data->slots.emplace_back();
        slot.name = "slot" + std::to_string(index);
        slot.bone = index;
        slot.attachment = kPicture;
        auto attachment = std::make_unique<skel::Attachment>();
        attachment->name = kPicture;
        skin->attachments[{index, kPicture}] = std::move(attachment);
        for (skel::Animation& animation : data->animations) {
            const float sign = animation.name == "walk" ? 1 : -1;
            animation.timelines.push_back(
                {skel::Timeline::Type::Rotate, index, {0, 0.5F, 1}, {0, sign * 30, 0}, {}, {}});
            animation.timelines.push_back(
                {skel::Timeline::Type::Translate, index, {0, 1}, {0, 0, sign * 5, 2}, {}, {}});
            animation.timelines.push_back(
                {skel::Timeline::Type::Scale, index, {0, 1}, {1, 1, 1.5F, 0.5F}, {}, {}});
            animation.timelines.push_back(
                {skel::Timeline::Type::Color, index, {0, 1}, {1, 1, 1, 1, 0.5F, 0.5F, 1, 1}, {}, {}});
            animation.timelines.push_back(
                {skel::Timeline::Type::Attachment, index, {0, 0.5F}, {}, {kPicture, ""}, {}});
        }
    }
    skel::Timeline steps{skel::Timeline::Type::Event, 0, {}, {}, {}, {}};
    for (const float time : {0.0F, 0.25F, 0.5F, 0.75F}) {
        steps.times.push_back(time);
        steps.events.push_back(
            {.data = step.get(), .time = time, .intValue = 0, .floatValue = 0, .stringValue = {}});
    }
    data->animations[0].timelines.push_back(std::move(steps));
    return data;
}

// One figure cross-fading between two looping animations on one track, with a third on another.
struct Figure {
    explicit Figure(int bones) : data(chain(bones)), mixes(*data), state(mixes), skeleton(*data) {
        mixes.defaultMix = 0.5F;
        state.setListener(
            [this](skel::AnimationState&, int, skel::EventType, const skel::Event*, int) { ++reports; });
        state.setAnimation(0, &data->animations[0], true);
        state.setAnimation(1, &data->animations[1], true)->timeScale = 0.5F;
        frames(30);
        state.setAnimation(0, &data->animations[1], true);
    }

    void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            state.update(kFrame);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
        }
    }

    std::unique_ptr<skel::SkeletonData> data;
    skel::AnimationStateData mixes;
    skel::AnimationState state;
    skel::Skeleton skeleton;
    long reports = 0;
};

// Goal: once the tracks are set, frames allocate nothing, through loops, events and a cross-fade's end;
// the time of a frame grows with the bones and no faster.
void AnimatingAChainOfBones(benchmark::State& state) {
    Figure small(32);
    Figure large(128);
    for (auto _ : state) {
        large.frames(1);
    }
    const long before = small.reports;
    // Ten seconds of frames: ten loops of each track, the fade's end among them.
    state.counters["allocationsIn600Frames"] =
        static_cast<double>(bench::allocationsOf([&] { small.frames(600); }));
    state.counters["reportsIn600Frames"] = static_cast<double>(small.reports - before);
    const double smallSeconds = bench::secondsOf([&] { small.frames(600); });
    const double largeSeconds = bench::secondsOf([&] { large.frames(600); });
    state.counters["timeRatio4xBones"] = largeSeconds / smallSeconds;
}

BENCHMARK(AnimatingAChainOfBones)->Unit(benchmark::kMicrosecond);

} // namespace

#include "skeleton/animation_state.h"
#include "skeleton/skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skel {

namespace {

// A step that passes more whole loops than this fires the events of this many of them: it is a jump,
// and firing each would take as long as the jump is far.
constexpr double kMaxWholeLoopsFired = 100;

// The position of time among the keys: the key before it and how far it is on to the next (0 before
// the first key and from the last on, where the values are held).
struct KeyPosition {
    size_t key = 0;
    float fraction = 0;
};

KeyPosition position(const std::vector<float>& times, float time) {
    if (!(time > times.front())) { // also for a time that is not a number
        return {};
    }
    if (time >= times.back()) {
        return {times.size() - 1, 0};
    }
    const size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
    const float span = times[next] - times[next - 1];
    return {next - 1, span > 0 ? (time - times[next - 1]) / span : 0};
}

// The value at index of the keys' values, stride apart, interpolated linearly.
float valueAt(const Timeline& timeline, KeyPosition at, size_t stride, size_t index) {
    const float from = timeline.values[at.key * stride + index];
    if (at.fraction == 0) {
        return from;
    }
    const float to = timeline.values[(at.key + 1) * stride + index];
    return from + (to - from) * at.fraction;
}

float mix(float current, float target, float alpha) {
    return alpha >= 1 ? target : current + (target - current) * alpha;
}

// The shorter way round from current towards target.
float mixRotation(float current, float target, float alpha) {
    if (alpha >= 1) {
        return target;
    }
    float turn = target - current;
    turn -= 360 * std::floor((turn + 180) / 360);
    return current + turn * alpha;
}

// Whether the timeline has a target among count and values for each key: data built by hand is held
// to what the readers check.
bool holds(const Timeline& timeline, size_t count, size_t valuesPerKey) {
    return timeline.target >= 0 && static_cast<size_t>(timeline.target) < count &&
           timeline.values.size() >= timeline.times.size() * valuesPerKey;
}

void applyTimeline(const Timeline& timeline, Skeleton& skeleton, float time, float alpha) {
    if (timeline.times.empty()) {
        return;
    }
    const KeyPosition at = position(timeline.times, time);
    const size_t bones = skeleton.bones().size();
    const size_t slots = skeleton.slots().size();
    switch (timeline.type) {
    case Timeline::Type::Translate: {
        if (!holds(timeline, bones, 2)) {
            break;
        }
        Bone& bone = skeleton.bones()[timeline.target];
        bone.x = mix(bone.x, bone.data->x + valueAt(timeline, at, 2, 0), alpha);
        bone.y = mix(bone.y, bone.data->y + valueAt(timeline, at, 2, 1), alpha);
        break;
    }
    case Timeline::Type::Rotate: {
        if (!holds(timeline, bones, 1)) {
            break;
        }
        Bone& bone = skeleton.bones()[timeline.target];
        bone.rotation = mixRotation(bone.rotation, bone.data->rotation + valueAt(timeline, at, 1, 0), alpha);
        break;
    }
    case Timeline::Type::Scale: {
        if (!holds(timeline, bones, 2)) {
            break;
        }
        Bone& bone = skeleton.bones()[timeline.target];
        bone.scaleX = mix(bone.scaleX, bone.data->scaleX * valueAt(timeline, at, 2, 0), alpha);
        bone.scaleY = mix(bone.scaleY, bone.data->scaleY * valueAt(timeline, at, 2, 1), alpha);
        break;
    }
    case Timeline::Type::Color: {
        if (!holds(timeline, slots, 4)) {
            break;
        }
        Color& color = skeleton.slots()[timeline.target].color;
        color.r = mix(color.r, valueAt(timeline, at, 4, 0), alpha);
        color.g = mix(color.g, valueAt(timeline, at, 4, 1), alpha);
        color.b = mix(color.b, valueAt(timeline, at, 4, 2), alpha);
        color.a = mix(color.a, valueAt(timeline, at, 4, 3), alpha);
        break;
    }
    case Timeline::Type::Attachment: {
        // Before the first key the slot keeps what it has.
        if (!holds(timeline, slots, 0) || timeline.names.size() < timeline.times.size() ||
            !(time >= timeline.times.front())) {
            break;
        }
        const std::string& name = timeline.names[at.key];
        skeleton.slots()[timeline.target].attachment =
            name.empty() ? nullptr : skeleton.getAttachment(timeline.target, name);
        break;
    }
    case Timeline::Type::Event:
        break;
    }
}

// Calls fire for each event keyed in (from, to].
template <class Fire>
void fireSpan(const Animation& animation, double from, double to, Fire& fire) {
    for (const Timeline& timeline : animation.timelines) {
        if (timeline.type != Timeline::Type::Event) {
            continue;
        }
        const size_t keys = std::min(timeline.times.size(), timeline.events.size());
        for (size_t key = 0; key < keys; ++key) {
            const double at = timeline.times[key];
            if (at > from && at <= to) {
                fire(timeline.events[key]);
            }
        }
    }
}

// Calls fire for each event keyed in (lastTime, time]. With loop, both times run on across the loops
// and the keys are met again in each; a lastTime below 0 stands before the start.
template <class Fire>
void visitEvents(const Animation& animation, float lastTime, float time, bool loop, Fire fire) {
    const double duration = animation.duration;
    if (!loop || !(duration > 0) || !(time >= 0) || !(time >= lastTime) || !std::isfinite(time)) {
        fireSpan(animation, lastTime, time, fire);
        return;
    }
    const double lastLoop = lastTime < 0 ? 0 : std::floor(lastTime / duration);
    const double loopNow = std::floor(time / duration);
    const double from = lastTime < 0 ? lastTime : lastTime - lastLoop * duration;
    const double to = time - loopNow * duration;
    if (loopNow == lastLoop) {
        fireSpan(animation, from, to, fire);
        return;
    }
    constexpr double kBeforeStart = -std::numeric_limits<double>::infinity();
    fireSpan(animation, from, duration, fire);
    const double wholeLoops = std::min(loopNow - lastLoop - 1, kMaxWholeLoopsFired);
    for (double passed = 0; passed < wholeLoops; ++passed) {
        fireSpan(animation, kBeforeStart, duration, fire);
    }
    fireSpan(animation, kBeforeStart, to, fire);
}

} // namespace

void applyAnimation(const Animation& animation, Skeleton& skeleton, float lastTime, float time, bool loop,
                    std::vector<Event>* events, float alpha) {
    if (events != nullptr) {
        visitEvents(animation, lastTime, time, loop,
                    [events](const Event& event) { events->push_back(event); });
    }
    if (!(alpha > 0)) {
        return;
    }
    if (loop && animation.duration > 0 && time >= 0 && std::isfinite(time)) {
        const double duration = animation.duration;
        time = static_cast<float>(time - std::floor(time / duration) * duration);
    }
    for (const Timeline& timeline : animation.timelines) {
        applyTimeline(timeline, skeleton, time, alpha);
    }
}

void findEvents(const Animation& animation, float lastTime, float time, bool loop,
                std::vector<const Event*>& events) {
    visitEvents(animation, lastTime, time, loop, [&events](const Event& event) { events.push_back(&event); });
}

} // namespace skel

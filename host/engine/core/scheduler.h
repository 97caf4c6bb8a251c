#pragma once

#include "engine/core/export.h"
#include "engine/core/ref.h"

#include <array>
#include <chrono>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

struct Timing {
    static constexpr unsigned int kForever = UINT_MAX;

    // Seconds; 0 is every frame. A callback runs at most once in a frame.
    float interval = 0;
    // How often it runs after the first time.
    unsigned int repeats = kForever;
    // If positive, the seconds to the first run, in place of the interval.
    float delay = 0;
    // Counts only for a target that has nothing scheduled yet.
    bool paused = false;
};

// Runs callbacks from the frame loop, in the order in which they were scheduled. It does not retain a
// target; a target's death unschedules it. A callback may do anything, to its own target too.
// Main thread.
class ENG_EXPORT Scheduler : public Ref {
public:
    using Duration = std::chrono::microseconds;
    // Gets the seconds since its last run.
    using Callback = std::function<void(float)>;

    // Tells the callbacks of one target apart: a member function or a number.
    class Key {
    public:
        template <class Value>
        Key(Value value) {
            static_assert(sizeof value <= sizeof _bytes);
            std::memcpy(_bytes.data(), &value, sizeof value);
        }
        bool operator==(const Key&) const = default;

    private:
        std::array<unsigned char, 2 * sizeof(void*)> _bytes{};
    };

    static Scheduler* getInstance();

    // A callback first runs in the next frame. If the key is scheduled already, only its interval changes.
    void schedule(Ref* target, Key key, Callback callback, const Timing& timing = {});
    template <class Target>
    void schedule(Target* target, void (Target::*member)(float), const Timing& timing = {}) {
        schedule(target, member, std::bind_front(member, target), timing);
    }
    bool isScheduled(const Ref* target, Key key) const { return find(target, key) != nullptr; }

    void unschedule(const Ref* target, Key key);
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // Time stands still for a paused target.
    void pauseTarget(const Ref* target) { setPaused(target, true); }
    void resumeTarget(const Ref* target) { setPaused(target, false); }

    void update(Duration elapsed);

    // The callbacks that are scheduled, paused ones included.
    std::size_t getScheduledCount() const;

private:
    struct Timer {
        const Ref* target;
        Key key;
        // Null once it is unscheduled.
        std::shared_ptr<Callback> callback;
        Duration interval;
        Duration untilDue;
        Duration sinceRun;
        unsigned int repeats;
        bool paused;
    };

    Timer* find(const Ref* target, Key key) const;
    void setPaused(const Ref* target, bool paused);
    void advance(Timer& timer, Duration elapsed);

    // Unscheduled timers stay here until the next update.
    std::vector<std::unique_ptr<Timer>> _timers;
    // The timers that are scheduled; no list is empty.
    std::unordered_map<const Ref*, std::vector<Timer*>> _byTarget;
};

} // namespace eng

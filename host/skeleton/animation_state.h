#pragma once

#include "skeleton/skeleton_data.h"

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace skel {

class Skeleton;

// Poses the skeleton as the animation stands at time, mixed with what it holds by alpha (1 replaces
// it). With loop, time wraps at the duration. Events keyed in (lastTime, time] are added to events
// when it is given.
void applyAnimation(const Animation& animation, Skeleton& skeleton, float lastTime, float time, bool loop,
                    std::vector<Event>* events, float alpha);
// The events that applyAnimation finds in (lastTime, time], in time order, as pointers into the
// animation, which outlives them.
void findEvents(const Animation& animation, float lastTime, float time, bool loop,
                std::vector<const Event*>& events);

// Mix durations between animations, by pair; the default for pairs without one.
class AnimationStateData {
public:
    explicit AnimationStateData(const SkeletonData& data) : _data(data) {}

    const SkeletonData& skeletonData() const { return _data; }
    // False, changing nothing, when either name is unknown.
    bool setMix(const std::string& from, const std::string& to, float duration);
    void setMix(const Animation* from, const Animation* to, float duration);
    float getMix(const Animation* from, const Animation* to) const;

    float defaultMix = 0;

private:
    const SkeletonData& _data;
    std::map<std::pair<const Animation*, const Animation*>, float> _mixes;
};

enum class EventType { Start = 0, End = 1, Complete = 2, Event = 3 };

class AnimationState;
struct TrackEntry;

// (state, track index, type, the event for Event and null otherwise, loop count for Complete).
using StateListener = std::function<void(AnimationState&, int, EventType, const Event*, int)>;

struct TrackEntry {
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0; // seconds to wait, once it is current, before its time runs
    float time = 0;  // since it started, in its own time
    float lastTime = -1;
    float endTime = 0; // the animation's duration
    float timeScale = 1;
    float mixTime = 0;
    float mixDuration = 0; // the cross-fade from the entry it replaced
    // Besides the state's listener; called after it.
    StateListener listener;
    // Free for the state's user; the dispose hook is the place to free it.
    void* userData = nullptr;
};

// Tracks of animations applied in index order, each with its queue. An entry that replaces another
// cross-fades from it by the pair's mix duration. Reports, in order: Start when an entry becomes
// current, Event for keyed events, Complete at each end of a loop or the end of the animation, End when
// an entry stops being current. A listener may set, queue or clear tracks; reports go on with the state
// as the listener left it.
// Only update sends reports: those of the calls between two updates go out with the next one. An entry
// that a listener ends reports nothing more but its End. Entries are disposed once no report waits for
// them, in update or in the destructor.
class AnimationState {
public:
    static constexpr int kMaxTracks = 64;

    explicit AnimationState(const AnimationStateData& data);
    // Disposes every entry, through the hook, without reports.
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const AnimationStateData& data() const { return _data; }

    // Advances every track by dt times timeScale, moves on queued entries whose delay has passed, and
    // sends the reports of what happened.
    void update(float dt);
    void apply(Skeleton& skeleton);

    // These give null and change nothing for a track index outside [0, kMaxTracks) or a null animation.
    // The entry replaces the current one, which ends, and the queue, which is disposed.
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queued after the last entry of the track; it becomes current once the delay has passed since the
    // one before it started (a delay of 0 or less: when that one completes, less its mix duration). On
    // an empty track it is current at once, and its time waits for the delay.
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    TrackEntry* getCurrent(int track) const;
    void clearTrack(int track);
    void clearTracks();

    void setListener(StateListener listener) { _listener = std::move(listener); }
    // Called once for each entry as it is freed.
    void setDisposeHook(std::function<void(TrackEntry&)> hook) { _disposeHook = std::move(hook); }

    float timeScale = 1;

private:
    struct Track;
    struct Report;

    Track& trackAt(int track);
    void advance(int index, Track& track, float dt);
    void setCurrent(int index, Track& track, std::unique_ptr<TrackEntry> entry);
    void report(TrackEntry& entry, int track, EventType type, const Event* event = nullptr,
                int loopCount = 0);
    // Drops the events and completions of the entry that wait behind the report being sent: a listener
    // has ended it. Its End still goes out.
    void silence(const TrackEntry& entry);
    void retire(std::unique_ptr<TrackEntry> entry);
    void sendReports();

    const AnimationStateData& _data;
    std::vector<std::unique_ptr<Track>> _tracks;
    StateListener _listener;
    std::function<void(TrackEntry&)> _disposeHook;
    // Reports wait here until update sends them; entries that left their track wait in _retired until
    // no report names them any more, and are then disposed.
    std::vector<Report> _reports;
    std::vector<std::unique_ptr<TrackEntry>> _retired;
    std::vector<const Event*> _events;
    bool _sending = false;
    size_t _sent = 0; // while sending: the index of the report being sent
};

} // namespace skel

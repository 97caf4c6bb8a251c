/*
 * Plays animations on numbered tracks and tells listeners what happened. update moves each track's
 * clocks, collects events, completions and queue turns, and apply poses a skeleton from those
 * clocks without moving them. Changes to a track call no listener: they append to _reports and
 * move entries that have left into _retired. sendReports, run at the end of update, sends the
 * reports first and disposes entries after, because a report names its entry by address. While it
 * runs, _sending and _sent let silence withdraw reports that a listener's change has outdated.
 */
#include "skeleton/animation_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skel {

namespace {

// Room for the reports and events of a busy frame, so that a steady one allocates nothing.
constexpr size_t kReservedReports = 64;
constexpr size_t kReservedEvents = 16;
constexpr size_t kReservedRetired = 8;

// Time only runs forward; a step that is no finite number does not move it.
float forward(float step) {
    // A negative product of step and scale holds the clock instead of rewinding it.
    return std::isfinite(step) && step > 0 ? step : 0;
}

// How many loops of endTime lie in [0, time], held within an int.
int loopsAt(float time, float endTime) {
    // Clamped before the cast, as converting a double beyond int's range is undefined. The caller
    // has checked that endTime is above 0; time 2.5 with endTime 1 gives 2.
    const double loops = std::floor(static_cast<double>(time) / endTime);
    return static_cast<int>(std::clamp(loops, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
}

// The loop count of a Complete between the two times, or 0 when none falls there. An animation of no
// length completes once, looping or not.
int completionBetween(float from, float to, float endTime, bool loop) {
    // From 0.9 to 1.1 with endTime 1 gives 1; the next step starts at 1.1 and gives 0. With
    // endTime 0 only the first step, which starts at -1, can complete.
    if (!loop || !(endTime > 0)) {
        return from < endTime && to >= endTime ? 1 : 0;
    }
    // A step over several loops gives one Complete with the latest count: from 0.5 to 3.2 with
    // endTime 1, before is 0 and now is 3, so 3 is returned.
    const int before = from < 0 ? 0 : loopsAt(from, endTime);
    const int now = loopsAt(to, endTime);
    return now > before ? now : 0;
}

} // namespace

bool AnimationStateData::setMix(const std::string& from, const std::string& to, float duration) {
    const Animation* fromAnimation = _data.findAnimation(from);
    const Animation* toAnimation = _data.findAnimation(to);
    if (fromAnimation == nullptr || toAnimation == nullptr) {
        return false;
    }
    setMix(fromAnimation, toAnimation, duration);
    return true;
}

void AnimationStateData::setMix(const Animation* from, const Animation* to, float duration) {
    if (from != nullptr && to != nullptr) {
        // The pair has a direction, so a mix from one animation to another says nothing of the way
        // back. Setting a pair again overwrites it.
        _mixes[{from, to}] = duration;
    }
}

float AnimationStateData::getMix(const Animation* from, const Animation* to) const {
    const auto found = _mixes.find({from, to});
    return found == _mixes.end() ? defaultMix : found->second;
}

// The current entry; the one it replaced while it fades out under it; the entries waiting their turn.
struct AnimationState::Track {
    std::unique_ptr<TrackEntry> current;
    // Held only while there is a current entry.
    std::unique_ptr<TrackEntry> previous;
    // The front goes next. A waiting entry's delay is measured on the clock of the entry before
    // it.
    std::vector<std::unique_ptr<TrackEntry>> queue;
};

// A report waiting to be sent; a null entry marks one that no longer goes out.
struct AnimationState::Report {
    // Not owned: the entry stays alive on its track or in _retired until the report is sent.
    TrackEntry* entry = nullptr;
    int track = 0;
    EventType type = EventType::Start;
    const Event* event = nullptr;
    int loopCount = 0;
};

AnimationState::AnimationState(const AnimationStateData& data) : _data(data) {
    _reports.reserve(kReservedReports);
    _events.reserve(kReservedEvents);
    _retired.reserve(kReservedRetired);
}

AnimationState::~AnimationState() {
    const auto dispose = [this](std::unique_ptr<TrackEntry>& entry) {
        // The hook runs before the reset, so it can still read the entry and its userData.
        if (entry != nullptr && _disposeHook) {
            _disposeHook(*entry);
        }
        entry.reset();
    };
    for (auto& track : _tracks) {
        // Using a high track first leaves gaps: track 5 on a new state leaves 0 to 4 null.
        if (track == nullptr) {
            continue;
        }
        dispose(track->previous);
        dispose(track->current);
        for (auto& entry : track->queue) {
            dispose(entry);
        }
    }
    // Entries that left their track since the last update are still waiting here.
    for (auto& entry : _retired) {
        dispose(entry);
    }
}

AnimationState::Track& AnimationState::trackAt(int track) {
    const auto index = static_cast<size_t>(track);
    if (index >= _tracks.size()) {
        _tracks.resize(index + 1);
    }
    // A resize moves only the pointers, so a Track reference held elsewhere stays valid.
    if (_tracks[index] == nullptr) {
        _tracks[index] = std::make_unique<Track>();
    }
    return *_tracks[index];
}

void AnimationState::update(float dt) {
    // Even with a step of 0 the tracks are advanced and waiting reports go out.
    dt = forward(dt * timeScale);
    for (size_t index = 0; index < _tracks.size(); ++index) {
        if (_tracks[index] != nullptr) {
            advance(static_cast<int>(index), *_tracks[index], dt);
        }
    }
    // Sent after the last track has moved, so a listener sees the tracks at the same moment.
    sendReports();
}

// Calls no listener or hook: what happens is reported and retired for sendReports.
void AnimationState::advance(int index, Track& track, float dt) {
    TrackEntry* current = track.current.get();
    if (current == nullptr) {
        return;
    }
    // The fade runs on the state's clock, not the entry's, and goes on while current still waits
    // for its delay. The outgoing entry keeps moving but reports no events, since its End is
    // already out or waiting.
    if (track.previous != nullptr) {
        TrackEntry& previous = *track.previous;
        previous.lastTime = previous.time;
        previous.time += forward(dt * previous.timeScale);
        current->mixTime += dt;
        // With mixDuration 0.25 and steps of 0.125, the second step ends the fade.
        if (!(current->mixTime < current->mixDuration)) {
            retire(std::move(track.previous));
        }
    }
    float step = forward(dt * current->timeScale);
    if (current->delay > 0) {
        current->delay -= step;
        if (current->delay > 0) {
            return;
        }
        // What is left of the step after the wait: delay 0.25 and step 0.5 leave -0.25, so the
        // entry runs for 0.25.
        step = -current->delay;
        current->delay = 0;
    }
    // The step's span is (lastTime, time]; before the first step lastTime stands before the start, so
    // that keys at 0 are met.
    const float from = current->lastTime < 0 ? current->lastTime : current->time;
    current->lastTime = current->time;
    current->time += step;
    if (current->animation == nullptr) {
        return;
    }
    // One buffer serves all tracks; clearing it keeps its capacity.
    _events.clear();
    findEvents(*current->animation, from, current->time, current->loop, _events);
    for (const Event* event : _events) {
        report(*current, index, EventType::Event, event);
    }
    if (const int loops = completionBetween(from, current->time, current->endTime, current->loop)) {
        report(*current, index, EventType::Complete, nullptr, loops);
    }
    if (!track.queue.empty() && current->time >= track.queue.front()->delay) {
        // At most one entry moves up per track and update. With current at 1.0 after a step of
        // 0.25 and a delay of 0.9, the next entry starts at 0.1; with current at 3.0 and a delay
        // of 0.5, the step caps it at 0.25.
        std::unique_ptr<TrackEntry> next = std::move(track.queue.front());
        track.queue.erase(track.queue.begin());
        // The time past its turn in this step is not lost; an entry queued after its turn had passed
        // starts from its beginning.
        next->time = std::min(current->time - next->delay, step);
        // In the queue the delay counted on the other entry's clock; left in place, it would make
        // the entry wait again once current.
        next->delay = 0;
        setCurrent(index, track, std::move(next));
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    for (const auto& track : _tracks) {
        if (track == nullptr || track->current == nullptr || track->current->animation == nullptr) {
            continue;
        }
        const TrackEntry& current = *track->current;
        float alpha = 1;
        // The outgoing entry is posed in full, then current is mixed over it: mixTime 0.05 of 0.2
        // gives alpha 0.25. No events are asked for, as update has already reported them.
        if (track->previous != nullptr && track->previous->animation != nullptr) {
            const TrackEntry& previous = *track->previous;
            applyAnimation(*previous.animation, skeleton, previous.lastTime, previous.time, previous.loop,
                           nullptr, 1);
            alpha = current.mixDuration > 0 ? std::min(1.0F, current.mixTime / current.mixDuration) : 1;
        }
        applyAnimation(*current.animation, skeleton, current.lastTime, current.time, current.loop, nullptr,
                       alpha);
    }
}

void AnimationState::setCurrent(int index, Track& track, std::unique_ptr<TrackEntry> entry) {
    if (track.current != nullptr) {
        report(*track.current, index, EventType::End);
        // Only one outgoing entry is kept. If C replaces B while A still fades out under it, A is
        // retired and C fades from B.
        if (track.previous != nullptr) {
            retire(std::move(track.previous));
        }
        // A mix duration of 0 or less is a cut: the old entry is retired at once.
        if (entry->mixDuration > 0) {
            track.previous = std::move(track.current);
        } else {
            retire(std::move(track.current));
        }
    }
    entry->mixTime = 0;
    track.current = std::move(entry);
    report(*track.current, index, EventType::Start);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (track < 0 || track >= kMaxTracks || animation == nullptr) {
        return nullptr;
    }
    Track& into = trackAt(track);
    // Waiting entries never started, so they leave without an End.
    for (auto& waiting : into.queue) {
        retire(std::move(waiting));
    }
    into.queue.clear();
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    entry->endTime = animation->duration;
    if (into.current != nullptr) {
        // Done before the End is reported, and while into.current is still the entry being
        // replaced.
        silence(*into.current);
        entry->mixDuration = _data.getMix(into.current->animation, animation);
    }
    // Taken before the move below. Start only waits in _reports, so a listener the caller now sets
    // on the entry still gets it.
    TrackEntry* made = entry.get();
    setCurrent(track, into, std::move(entry));
    return made;
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (track < 0 || track >= kMaxTracks || animation == nullptr) {
        return nullptr;
    }
    Track& into = trackAt(track);
    // The entry this one will follow, whose clock its delay counts on.
    const TrackEntry* last = into.queue.empty() ? into.current.get() : into.queue.back().get();
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    entry->endTime = animation->duration;
    TrackEntry* made = entry.get();
    if (last == nullptr) {
        // Current at once; its time waits for the delay.
        entry->delay = forward(delay);
        setCurrent(track, into, std::move(entry));
        return made;
    }
    entry->mixDuration = _data.getMix(last->animation, animation);
    // An endTime of 2 and a mix of 0.3 give 1.7, so the fade ends as the animation does. A looping
    // entry is followed after its first loop; a mix longer than the animation gives 0.
    entry->delay = delay > 0 ? delay : std::max(0.0F, last->endTime - entry->mixDuration);
    into.queue.push_back(std::move(entry));
    return made;
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size() || _tracks[track] == nullptr) {
        return nullptr;
    }
    return _tracks[track]->current.get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= _tracks.size() || _tracks[track] == nullptr) {
        return;
    }
    Track& cleared = *_tracks[track];
    // Only current gets an End here: previous had its own when it was replaced.
    if (cleared.current != nullptr) {
        silence(*cleared.current);
        report(*cleared.current, track, EventType::End);
        retire(std::move(cleared.current));
    }
    if (cleared.previous != nullptr) {
        retire(std::move(cleared.previous));
    }
    for (auto& waiting : cleared.queue) {
        retire(std::move(waiting));
    }
    cleared.queue.clear();
}

void AnimationState::clearTracks() {
    for (size_t track = 0; track < _tracks.size(); ++track) {
        clearTrack(static_cast<int>(track));
    }
}

void AnimationState::report(TrackEntry& entry, int track, EventType type, const Event* event, int loopCount) {
    _reports.push_back({&entry, track, type, event, loopCount});
}

void AnimationState::silence(const TrackEntry& entry) {
    if (!_sending) {
        return;
    }
    // Outside a run nothing is withdrawn, as those reports tell of what came before the call.
    // Within one, the report at _sent is already going out, so the search starts behind it.
    for (size_t index = _sent + 1; index < _reports.size(); ++index) {
        Report& waiting = _reports[index];
        if (waiting.entry == &entry &&
            (waiting.type == EventType::Event || waiting.type == EventType::Complete)) {
            // Blanked instead of erased, so that _sent keeps its place in the list.
            waiting.entry = nullptr;
        }
    }
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    _retired.push_back(std::move(entry));
}

// Listeners and the hook may change the tracks, and a listener may call update: the reports that
// this adds go out in the same run, and an entry is disposed only once every report naming it is sent.
void AnimationState::sendReports() {
    if (_sending) {
        return;
    }
    // Clears the flag and the reports even when a listener throws; otherwise later updates would
    // send nothing.
    struct Sending {
        AnimationState& state;
        explicit Sending(AnimationState& sending) : state(sending) { state._sending = true; }
        ~Sending() {
            state._sending = false;
            state._reports.clear();
        }
        Sending(const Sending&) = delete;
        Sending& operator=(const Sending&) = delete;
    } sending(*this);
    for (;;) {
        // The size is read anew each time round, as listeners may add reports.
        for (_sent = 0; _sent < _reports.size(); ++_sent) {
            // A copy, because a report added by a listener may reallocate _reports.
            const Report report = _reports[_sent];
            if (report.entry == nullptr) {
                continue;
            }
            if (_listener) {
                _listener(*this, report.track, report.type, report.event, report.loopCount);
            }
            if (report.entry->listener) {
                report.entry->listener(*this, report.track, report.type, report.event, report.loopCount);
            }
        }
        _reports.clear();
        if (_retired.empty()) {
            return;
        }
        // Taken out of the list before the hook runs, as the hook may retire more entries. Only
        // one goes per round: the hook may also add reports, and these must be sent before the
        // entries they name are disposed.
        const std::unique_ptr<TrackEntry> entry = std::move(_retired.back());
        _retired.pop_back();
        if (_disposeHook) {
            _disposeHook(*entry);
        }
    }
}

} // namespace skel

/*
 * Joins a skeleton to a state that plays animations on tracks: each update advances the state,
 * poses the skeleton from it and then recomputes the world transforms. The state is made only when
 * there is skeleton data, and the track calls do nothing or return null without it. Reports take
 * two routes: the state's listener leads to the node's own listeners, and a track entry's listener
 * to the set kept in that entry's userData. The state refers to the mix durations, so it has to go
 * before them.
 */
#include "animation/skeleton/skeleton_animation.h"

#include "engine-patches/error_log.h"
#include "skeleton/atlas.h"

// Hangs on a track entry's userData: listenersOf() allocates it for the first listener set on the
// entry, and the state's dispose hook deletes it.
struct SkeletonAnimation::EntryListeners {
    StartListener start;
    EndListener end;
    CompleteListener complete;
    EventListener event;
};

SkeletonAnimation* SkeletonAnimation::create() {
    auto node = eng::makeRef<SkeletonAnimation>();
    node->initialize();
    return eng::autoreleased(node);
}

SkeletonAnimation* SkeletonAnimation::createWithData(skel::SkeletonData* data, bool ownsSkeletonData) {
    if (!data) {
        return nullptr;
    }
    // One pointer type serves both cases. With ownership the last holder deletes the data; without
    // it the empty deleter leaves it to the caller, who must keep it alive for as long as the node
    // uses it.
    std::shared_ptr<const skel::SkeletonData> held =
        ownsSkeletonData ? std::shared_ptr<const skel::SkeletonData>(data)
                         : std::shared_ptr<const skel::SkeletonData>(data, [](const skel::SkeletonData*) {});
    return createFrom<SkeletonAnimation>(std::move(held), nullptr);
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile,
                                                         std::shared_ptr<skel::Atlas> atlas, float scale) {
    if (!atlas) {
        return nullptr;
    }
    // Read before the atlas is moved away on the next line, since the reader needs it.
    auto data = readSkeleton(skeletonFile, *atlas, scale, false);
    return createFrom<SkeletonAnimation>(std::move(data), std::move(atlas));
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonFile,
                                                         const std::string& atlasFile, float scale) {
    // A null atlas from readAtlas() ends at the null check of the other overload.
    return createWithJsonFile(skeletonFile, readAtlas(atlasFile), scale);
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skeletonFile,
                                                           std::shared_ptr<skel::Atlas> atlas, float scale) {
    if (!atlas) {
        return nullptr;
    }
    auto data = readSkeleton(skeletonFile, *atlas, scale, true);
    return createFrom<SkeletonAnimation>(std::move(data), std::move(atlas));
}

SkeletonAnimation* SkeletonAnimation::createWithBinaryFile(const std::string& skeletonFile,
                                                           const std::string& atlasFile, float scale) {
    return createWithBinaryFile(skeletonFile, readAtlas(atlasFile), scale);
}

SkeletonAnimation::SkeletonAnimation() = default;

SkeletonAnimation::~SkeletonAnimation() {
    // The listener members are declared after the state and would be destroyed before it.
    // Resetting it here means that a callback made while it goes still finds them whole.
    _state.reset();
}

void SkeletonAnimation::initialize() {
    SkeletonRenderer::initialize();
    if (const auto& data = getSkeletonData()) {
        _ownedStateData = std::make_unique<skel::AnimationStateData>(*data);
        makeState(*_ownedStateData);
    }
}

void SkeletonAnimation::makeState(skel::AnimationStateData& data) {
    _stateData = &data;
    _state = std::make_unique<skel::AnimationState>(data);
    _state->setListener([this](skel::AnimationState&, int track, skel::EventType type,
                               const skel::Event* event,
                               int loopCount) { onAnimationStateEvent(track, type, event, loopCount); });
    // Frees what listenersOf() allocated. An entry without listeners holds null, which delete
    // accepts, and the null left behind makes onTrackEntryEvent() return at once.
    _state->setDisposeHook([](skel::TrackEntry& entry) {
        delete static_cast<EntryListeners*>(entry.userData);
        entry.userData = nullptr;
    });
}

void SkeletonAnimation::setAnimationStateData(skel::AnimationStateData* data) {
    // The state poses this skeleton by the indexes of the data that the durations were made for.
    if (!data || !getSkeleton() || &data->skeletonData() != getSkeletonData().get()) {
        return;
    }
    // The order matters: the old state goes while the durations it refers to still exist, and
    // owned durations are freed only after the new state has taken over. What the tracks were
    // playing goes with the old state.
    _state.reset();
    makeState(*data);
    _ownedStateData.reset();
}

bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    return _stateData && _stateData->setMix(from, to, duration);
}

const skel::Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    const auto& data = getSkeletonData();
    return data ? data->findAnimation(name) : nullptr;
}

skel::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    if (!_state) {
        return nullptr;
    }
    const skel::Animation* animation = findAnimation(name);
    if (!animation) {
        LogE("skeleton animation not found: %s", name.c_str());
        // There is data to ask, because a state is made only where data was found. The result may
        // still be null, which the return below passes on.
        animation = getSkeletonData()->firstAnimation();
    }
    return animation ? _state->setAnimation(track, animation, loop) : nullptr;
}

skel::TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop,
                                                  float delay) {
    if (!_state) {
        return nullptr;
    }
    const skel::Animation* animation = findAnimation(name);
    // No substitute here, unlike in setAnimation(): an unknown name leaves the queue as it was.
    if (!animation) {
        LogE("skeleton animation not found: %s", name.c_str());
        return nullptr;
    }
    return _state->addAnimation(track, animation, loop, delay);
}

skel::TrackEntry* SkeletonAnimation::getCurrent(int track) const {
    return _state ? _state->getCurrent(track) : nullptr;
}

void SkeletonAnimation::clearTracks() {
    if (_state) {
        _state->clearTracks();
    }
}

void SkeletonAnimation::clearTrack(int track) {
    // kMaxTracks itself is already outside the range, as tracks count from 0.
    if (_state && track >= 0 && track < skel::AnimationState::kMaxTracks) {
        _state->clearTrack(track);
    }
}

SkeletonAnimation::EntryListeners& SkeletonAnimation::listenersOf(skel::TrackEntry& entry) {
    // A set userData marks the entry as wired up: the first listener allocates the set and
    // installs the callback, later ones only fill their slot. Other code must therefore not keep
    // its own pointer in the userData of these entries.
    if (!entry.userData) {
        entry.userData = new EntryListeners();
        // The entry's own listeners, whatever entry is current when it reports.
        entry.listener = [this, &entry](skel::AnimationState&, int track, skel::EventType type,
                                        const skel::Event* event, int loopCount) {
            onTrackEntryEvent(entry, track, type, event, loopCount);
        };
    }
    return *static_cast<EntryListeners*>(entry.userData);
}

void SkeletonAnimation::setTrackStartListener(skel::TrackEntry* entry, StartListener listener) {
    if (entry) {
        // Replaces the listener set before; an empty function turns the report off, since each one
        // is tested before it is called.
        listenersOf(*entry).start = std::move(listener);
    }
}

void SkeletonAnimation::setTrackEndListener(skel::TrackEntry* entry, EndListener listener) {
    if (entry) {
        listenersOf(*entry).end = std::move(listener);
    }
}

void SkeletonAnimation::setTrackCompleteListener(skel::TrackEntry* entry, CompleteListener listener) {
    if (entry) {
        listenersOf(*entry).complete = std::move(listener);
    }
}

void SkeletonAnimation::setTrackEventListener(skel::TrackEntry* entry, EventListener listener) {
    if (entry) {
        listenersOf(*entry).event = std::move(listener);
    }
}

void SkeletonAnimation::update(float dt) {
    // Leaves before the base class's update too, so that does not run without a state.
    if (!_state) {
        return;
    }
    // A listener may drop the last reference to the node.
    const eng::RefPtr<SkeletonAnimation> self(this);
    SkeletonRenderer::update(dt);
    // The time scale applies to the state alone: at a scale of 2, a dt of 0.016 advances the
    // tracks by 0.032, while the base class has received 0.016.
    _state->update(dt * getTimeScale());
    // Applying writes the bones' local pose, and the world transforms are computed from that. In
    // the other order they would show the pose of the update before.
    _state->apply(*getSkeleton());
    getSkeleton()->updateWorldTransform();
}

void SkeletonAnimation::onAnimationStateEvent(int track, skel::EventType type, const skel::Event* event,
                                              int loopCount) {
    // Copied: a listener may replace itself.
    switch (type) {
    case skel::EventType::Start:
        if (auto listener = _startListener) {
            listener(track);
        }
        break;
    case skel::EventType::End:
        if (auto listener = _endListener) {
            listener(track);
        }
        break;
    case skel::EventType::Complete:
        if (auto listener = _completeListener) {
            listener(track, loopCount);
        }
        break;
    case skel::EventType::Event:
        if (auto listener = _eventListener) {
            listener(track, event);
        }
        break;
    }
}

void SkeletonAnimation::onTrackEntryEvent(skel::TrackEntry& entry, int track, skel::EventType type,
                                          const skel::Event* event, int loopCount) {
    const auto* listeners = static_cast<const EntryListeners*>(entry.userData);
    // Null when the dispose hook has already freed the set.
    if (!listeners) {
        return;
    }
    // Copied: the listener may replace itself, or the entry may go.
    switch (type) {
    case skel::EventType::Start:
        if (StartListener start = listeners->start) {
            // The listener may clear its own track and so have the set deleted; the copy keeps the
            // running function alive, and `listeners` must not be read after the call.
            start(track);
        }
        break;
    case skel::EventType::End:
        if (EndListener end = listeners->end) {
            end(track);
        }
        break;
    case skel::EventType::Complete:
        if (CompleteListener complete = listeners->complete) {
            complete(track, loopCount);
        }
        break;
    case skel::EventType::Event:
        if (EventListener listener = listeners->event) {
            listener(track, event);
        }
        break;
    }
}

#pragma once

#include "animation/skeleton/skeleton_renderer.h"
#include "skeleton/animation_state.h"

#include <functional>
#include <memory>
#include <string>

// A skeleton node that plays animations on tracks, cross-fading by the mix durations, and reports their
// start, end, completion and events to listeners of the node and of each track entry. Main (GL) thread.
class SkeletonAnimation : public SkeletonRenderer {
public:
    using StartListener = std::function<void(int track)>;
    using EndListener = std::function<void(int track)>;
    using CompleteListener = std::function<void(int track, int loopCount)>;
    using EventListener = std::function<void(int track, const skel::Event* event)>;

    // Without a skeleton.
    static SkeletonAnimation* create();
    static SkeletonAnimation* createWithData(skel::SkeletonData* data, bool ownsSkeletonData = false);
    // Null, with a line in the log, when a file cannot be read. An atlas given is shared with its other
    // users.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile,
                                                 std::shared_ptr<skel::Atlas> atlas, float scale = 1);
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonFile,
                                                 const std::string& atlasFile, float scale = 1);
    static SkeletonAnimation* createWithBinaryFile(const std::string& skeletonFile,
                                                   std::shared_ptr<skel::Atlas> atlas, float scale = 1);
    static SkeletonAnimation* createWithBinaryFile(const std::string& skeletonFile,
                                                   const std::string& atlasFile, float scale = 1);

    SkeletonAnimation();
    ~SkeletonAnimation() override;

    void initialize() override;
    // Plays on over the given mix durations, which must outlive the node; those made for another
    // skeleton's data are ignored.
    void setAnimationStateData(skel::AnimationStateData* data);
    // Into the mix durations in use. False for an unknown name.
    bool setMix(const std::string& from, const std::string& to, float duration);

    // An unknown name is logged and the data's first animation plays instead. Null, changing nothing,
    // when the data has no animation or the track is outside the state's tracks.
    skel::TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    // Null, changing nothing, for an unknown name (logged) or a track outside the state's tracks.
    skel::TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    const skel::Animation* findAnimation(const std::string& name) const;
    skel::TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track = 0);
    // Null without a skeleton.
    skel::AnimationState* getState() const { return _state.get(); }

    void setStartListener(StartListener listener) { _startListener = std::move(listener); }
    void setEndListener(EndListener listener) { _endListener = std::move(listener); }
    void setCompleteListener(CompleteListener listener) { _completeListener = std::move(listener); }
    void setEventListener(EventListener listener) { _eventListener = std::move(listener); }
    // For one entry, after the node's own; they go with the entry. A null entry is ignored.
    void setTrackStartListener(skel::TrackEntry* entry, StartListener listener);
    void setTrackEndListener(skel::TrackEntry* entry, EndListener listener);
    void setTrackCompleteListener(skel::TrackEntry* entry, CompleteListener listener);
    void setTrackEventListener(skel::TrackEntry* entry, EventListener listener);

    void update(float dt) override;

    virtual void onAnimationStateEvent(int track, skel::EventType type, const skel::Event* event,
                                       int loopCount);
    virtual void onTrackEntryEvent(skel::TrackEntry& entry, int track, skel::EventType type,
                                   const skel::Event* event, int loopCount);

private:
    struct EntryListeners;
    EntryListeners& listenersOf(skel::TrackEntry& entry);
    void makeState(skel::AnimationStateData& data);

    // Declared before the state, which refers to them and goes first.
    std::unique_ptr<skel::AnimationStateData> _ownedStateData;
    // The state's, owned or given.
    skel::AnimationStateData* _stateData = nullptr;
    std::unique_ptr<skel::AnimationState> _state;
    StartListener _startListener;
    EndListener _endListener;
    CompleteListener _completeListener;
    EventListener _eventListener;
};

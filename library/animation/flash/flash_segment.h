#pragma once

#include "animation/flash/flash_data.h"
#include "engine/core/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/script/script_handler.h"

#include <memory>
#include <vector>

// The node that plays one keyframe-animation file. A root, made by a script, turns the time it plays
// into frame numbers and shows each element from the frame its chain starts at, moving it along its
// keyframes, tweening where they ask for it, until the chain ends; it counts plays, pauses at a stop
// frame and calls frame scripts. A nested animation is played by a segment below it that the root
// drives with its own frame numbers. Main thread.
//
// A frame script may do anything to the segment, destroy it too: each one is taken out of the list
// before its last call, and its handler released after it.
class FlashSegment : public eng::Node {
public:
    // How deep nested animations go under a root, and how many a root may play at once: beyond them a
    // nested element shows nothing, so a file that nests itself ends.
    static constexpr int kMostNestingDepth = 8;
    static constexpr int kMostNestedSegments = 256;

    // A playing root of the file, paused until play(); null when neither it nor the fallback can be read.
    static FlashSegment* create(const std::string& path);
    ~FlashSegment() override;

    // Takes the data; false for none. A root schedules its update and starts paused.
    virtual bool init(CFlashData* data, bool isRoot);
    virtual CFlashData* getFlashData() const { return _data.get(); }

    // For a paused root: from `beginFrame` on. `second` is kept and not read.
    void play(int beginFrame, int second);
    // For a root: pauses on reaching `frame`, or now when it has reached it.
    void stopPlay(int frame);
    // For a root: forgets the stop frame and goes on.
    void resumePlay();
    // For a nested segment or a paused root: removes every element; a root then starts again from
    // frame -1 with no time played. A playing root ignores it.
    void reset();
    // Removes every element, without resetting nested segments.
    void clearFlashElement();

    // 0 plays for ever.
    void setPlayTimes(int times) { _playTimes = times; }
    int getPlayTimes() const { return _playTimes; }
    // Milliseconds per frame; 0 stays at frame 0.
    void setFrameInterval(int milliseconds) { _frameInterval = milliseconds; }
    // The frame shown, from the root frame it started at; -1 before the first.
    int getFrame() const { return _curFrame; }
    bool isFinish() const { return _finished; }
    int getPlayCount() const { return _playCount; }
    bool isPlaying() const { return _isRoot && !_paused; }
    void setLeavesNotRotate(bool leavesNotRotate) { _leavesNotRotate = leavesNotRotate; }
    virtual bool getLeavesNotRotate() const { return _leavesNotRotate; }
    void setLastFrame(int frame);
    int getLastFrame() const;

    virtual float getH() const { return _h; }
    virtual void setH(float h) { _h = h; }
    virtual float get3dHCorrected() const { return _heightCorrection; }
    virtual void set3dHCorrected(float correction) { _heightCorrection = correction; }
    virtual int getInitAtRootFrame() const { return _initAtRootFrame; }
    virtual void setInitAtRootFrame(int frame) { _initAtRootFrame = frame; }
    // Itself for a root; null for a segment that no root holds.
    virtual FlashSegment* getRootFlashSegment() const;
    virtual void setRootFlashSegment(FlashSegment* root) { _root = root; }
    virtual int getBeginFrame() const { return _beginFrame; }
    virtual void setBeginFrame(int frame) { _beginFrame = frame; }

    // A root also lifts its elements' heights by the sine of its rotation about x.
    void setRotation3D(const eng::Vec3& degrees) override;

    // Calls `handler` with {self} on the frame advances after `frame` is passed, times + 1 times; a frame
    // of 0 waits for the end of the play, a negative one never comes. Ignored once finished, or for a
    // frame passed already.
    void addFrameScript(eng::ScriptHandler handler, int frame, int times);
    // The same for each frame of the list, sharing one handler.
    void addFrameScripts(eng::ScriptHandler handler, const std::vector<int>& frames, int times);
    std::size_t getFrameScriptCount() const { return _frameScripts.size(); }

    // Shows the root frame `frame`: moves every element on, and adds those whose chains start since the
    // last frame shown. Sets finished when all are done at the last frame.
    void updateFrame(int frame);
    // A root's update: `dt` in seconds.
    void updateFlash(float dt);

    // For the pool: whether a nested animation may be played below this one.
    bool mayNest() const;
    // For the pool: this nested segment plays below `parent`.
    void nestUnder(const FlashSegment& parent);

private:
    struct ElementNode {
        ElementNode(eng::Node* child, FlashElementData* keyframe) : node(child), data(keyframe) {}

        eng::RefPtr<eng::Node> node;
        eng::RefPtr<FlashElementData> data;
        bool shown = false;
        bool done = false;
    };
    // One entry per frame; the entries of one addFrameScripts() share the handler, which goes with the
    // last of them.
    struct SActionFrameCallback {
        std::shared_ptr<eng::ScriptHandler> handler;
        int frame = 0;
        int times = 0;
        int fired = 0;
        bool active = true;
    };

    void updateFlashElement(ElementNode& element, int frame);
    void updateFlashElementAnimation(ElementNode& element, int frame);
    void updateFlashElementDefault(ElementNode& element, int frame);
    void frameCallBack(int frame);
    void pausePlay();
    void removeElements(bool resetNested);

    eng::RefPtr<CFlashData> _data;
    std::vector<ElementNode> _elements;
    float _h = 0;
    float _heightCorrection = 0;
    int _initAtRootFrame = 0;
    bool _leavesNotRotate = false;
    int _curFrame = -1;
    bool _finished = false;
    // Not held: a segment holds its children, and the root lies above.
    FlashSegment* _root = nullptr;
    bool _isRoot = false;
    float _elapsed = 0;
    int _lastFrame = 0;
    int _playCount = 0;
    bool _paused = false;
    int _playTimes = 1;
    int _beginFrame = 0;
    int _playSecond = 0;
    int _stopFrame = 0;
    int _frameInterval = 20;
    std::vector<SActionFrameCallback> _frameScripts;
    // Below its root, 0 for a root; and the nested segments that the root plays, which all share.
    int _depth = 0;
    std::shared_ptr<int> _nestedCount;
    // Counts the walks of the elements and their removals, so that a walk sees whether a script changed
    // the list meanwhile.
    unsigned int _walks = 0;
};

/*
 * Plays one keyframe animation as a node whose children show the elements now current. The
 * scheduler calls updateFlash() on a root alone; it turns elapsed time into a frame, updateFrame()
 * moves the current elements and starts the new ones, and frameCallBack() then runs the scripts.
 * Nested segments are not scheduled: their parent passes them frames on the root's count, from
 * which they subtract the frame they began at. Scripts can re-enter a segment in mid-update, so
 * updateFrame() works on copies and compares `_walks` to see whether the list was replaced.
 */
#include "animation/flash/flash_segment.h"

#include "animation/flash/flash_pool.h"
#include "animation/flash/flash_sprite.h"
#include "engine-patches/qz_map.h"
#include "engine/core/scheduler.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// What a keyframe, or a tween between two, gives the node that shows it.
struct Pose {
    float x;
    float y;
    float zOrder;
    float rotation;
    float rotationX;
    float rotationY;
    float scaleX;
    float scaleY;
    std::uint8_t alpha;
};

Pose poseOf(const FlashElementData& keyframe) {
    return {keyframe.x,         keyframe.y,      keyframe.zOrder, keyframe.rotation, keyframe.rotationX,
            keyframe.rotationY, keyframe.scaleX, keyframe.scaleY, keyframe.alpha};
}

// Whether the keyframe tweens towards the next one.
bool tweens(const FlashElementData& keyframe) {
    // The next keyframe needs a tween type as well: with types 1 and then 0, the first pose is
    // held until the second keyframe's frame.
    return keyframe.easeType == 1 && keyframe.getNext() && keyframe.getNext()->easeType > 0;
}

// Linear from `from` at its frame to `to` at its frame; z order from `to`.
Pose calcEaseTypeLiner(const FlashElementData& from, const FlashElementData& to, int frame) {
    // This test and the next also keep the divisor below from being 0, as two keyframes on one
    // frame end in one of them.
    if (frame <= from.frame) {
        return poseOf(from);
    }
    if (frame >= to.frame) {
        return poseOf(to);
    }
    // In double: keyframes far apart are more frames apart than an int holds.
    const float t = static_cast<float>((static_cast<double>(frame) - from.frame) /
                                       (static_cast<double>(to.frame) - from.frame));
    // From x 0 at frame 10 to x 50 at frame 20, frame 13 gives t 0.3 and x 15. Angles mix as plain
    // numbers: 350 to 10 degrees turns back through 180.
    const auto mix = [t](float start, float end) { return start + (end - start) * t; };
    return {mix(from.x, to.x),
            mix(from.y, to.y),
            to.zOrder,
            mix(from.rotation, to.rotation),
            mix(from.rotationX, to.rotationX),
            mix(from.rotationY, to.rotationY),
            mix(from.scaleX, to.scaleX),
            mix(from.scaleY, to.scaleY),
            static_cast<std::uint8_t>(static_cast<int>(mix(from.alpha, to.alpha)))};
}

// The whole part, held to the range of int; NaN gives 0.
int toInt(double value) {
    if (!(value == value)) {
        return 0;
    }
    return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Whole frames of `interval` milliseconds in `elapsed` seconds; 0 for an interval of 0. The milliseconds
// are worked out in float, which rounds an update of whole intervals, such as 0.02 s, to their exact count.
long long calcFrame(float elapsed, int interval) {
    // 50 ms at an interval of 20 give 2 frames; the other 10 ms are not lost, since the caller
    // passes the running total and not one update's time.
    return interval == 0 ? 0 : static_cast<long long>(toInt(elapsed * 1000.0F)) / interval;
}

// Anchors are left as they are. `zRotation` replaces the keyframe's rotation about z.
void updateFlashElementAttr(eng::Node& node, const Pose& pose, float zRotation) {
    node.setPosition(pose.x, pose.y);
    node.setLocalZOrder(toInt(pose.zOrder));
    node.setRotation3D({pose.rotationX, pose.rotationY, zRotation});
    node.setScaleX(pose.scaleX);
    node.setScaleY(pose.scaleY);
    node.setOpacity(pose.alpha);
}

} // namespace

FlashSegment* FlashSegment::create(const std::string& path) {
    return FlashPool::getInstance()->allocFlashSegment(path, true);
}

FlashSegment::~FlashSegment() {
    // A root is not counted. The count is shared by pointer, so it outlives a root that is
    // destroyed first.
    if (_nestedCount && !_isRoot) {
        --*_nestedCount;
    }
}

bool FlashSegment::init(CFlashData* data, bool isRoot) {
    if (!data) {
        return false;
    }
    _data = data;
    _isRoot = isRoot;
    if (isRoot) {
        _root = this;
        _nestedCount = std::make_shared<int>(0);
        setRotation3DOrderZXY(true);
        // Scheduled but paused, so nothing moves until play(). A nested segment skips this and
        // advances when its parent updates it.
        eng::Scheduler::getInstance()->schedule(this, &FlashSegment::updateFlash);
        _paused = true;
        pause();
    }
    return true;
}

void FlashSegment::play(int beginFrame, int second) {
    if (!_isRoot || !_paused) {
        return;
    }
    _beginFrame = beginFrame;
    _playSecond = second;
    // Shows the first frame now rather than at the next update. resumePlay() then drops a stop
    // frame set earlier, so stopPlay() belongs after play().
    updateFrame(beginFrame);
    resumePlay();
}

void FlashSegment::stopPlay(int frame) {
    if (!_isRoot) {
        return;
    }
    _stopFrame = frame;
    // At frame 12, a stop at 10 pauses now; a stop at 20 is left to updateFlash(), which pauses at
    // the first frame that is 20 or more.
    if (_curFrame >= frame) {
        pausePlay();
    }
}

void FlashSegment::resumePlay() {
    if (!_isRoot) {
        return;
    }
    // A stop frame already reached would pause the segment again at its next new frame.
    if (_stopFrame > 0) {
        _stopFrame = 0;
    }
    if (_paused) {
        _paused = false;
        resume();
    }
}

void FlashSegment::pausePlay() {
    _paused = true;
    pause();
}

void FlashSegment::reset() {
    // A running root is left alone; it has to be paused first. Frame scripts and the play count
    // outlast a reset.
    if (_isRoot && !_paused) {
        return;
    }
    removeElements(true);
    if (_isRoot) {
        _finished = false;
        _curFrame = -1;
        _stopFrame = 0;
        _elapsed = 0;
    }
}

void FlashSegment::clearFlashElement() {
    removeElements(false);
}

void FlashSegment::removeElements(bool resetNested) {
    const eng::RefPtr<FlashSegment> hold(this);
    // Tells an updateFrame() under way that its list is gone. The list is emptied before the nodes
    // are removed, so a call back into this segment finds no elements.
    ++_walks;
    const std::vector<ElementNode> elements = std::exchange(_elements, {});
    for (const ElementNode& element : elements) {
        if (!element.node || element.node->getParent() == nullptr) {
            continue;
        }
        if (auto* nested = dynamic_cast<FlashSegment*>(element.node.get()); nested && resetNested) {
            nested->reset();
        }
        element.node->removeFromParent();
    }
}

void FlashSegment::setLastFrame(int frame) {
    if (_isRoot) {
        _lastFrame = frame;
    }
}

int FlashSegment::getLastFrame() const {
    if (_isRoot) {
        return _lastFrame;
    }
    // On the root's count: a file whose largest frame is 30, begun at root frame 12, ends at 42.
    return toInt(static_cast<double>(_data ? _data->getMaxFrame() : 0) + _initAtRootFrame);
}

FlashSegment* FlashSegment::getRootFlashSegment() const {
    // Only a root that holds this segment, so that none outlives it here.
    for (const eng::Node* above = this; above && _root; above = above->getParent()) {
        if (above == _root) {
            return _root;
        }
    }
    return nullptr;
}

void FlashSegment::setRotation3D(const eng::Vec3& degrees) {
    Node::setRotation3D(degrees);
    if (_isRoot) {
        _heightCorrection = std::sin(degrees.x * 0.017453292F);
    }
}

void FlashSegment::addFrameScript(eng::ScriptHandler handler, int frame, int times) {
    // Frame 0 means the end of the animation in frameCallBack(), yet meets the same test, so such
    // a handler has to be added before the segment goes past frame 0.
    if (_finished || frame < _curFrame) {
        return;
    }
    _frameScripts.push_back({std::make_shared<eng::ScriptHandler>(std::move(handler)), frame, times});
}

void FlashSegment::addFrameScripts(eng::ScriptHandler handler, const std::vector<int>& frames, int times) {
    if (_finished) {
        return;
    }
    // The frames share one handler, but each entry counts its own calls.
    const auto shared = std::make_shared<eng::ScriptHandler>(std::move(handler));
    for (const int frame : frames) {
        if (frame >= _curFrame) {
            _frameScripts.push_back({shared, frame, times});
        }
    }
}

bool FlashSegment::mayNest() const {
    return _depth < kMostNestingDepth && (!_nestedCount || *_nestedCount < kMostNestedSegments);
}

void FlashSegment::nestUnder(const FlashSegment& parent) {
    // Leaves the old count first, so that a segment placed under another parent is counted once.
    if (_nestedCount && !_isRoot) {
        --*_nestedCount;
    }
    _depth = parent._depth + 1;
    _nestedCount = parent._nestedCount;
    if (_nestedCount) {
        ++*_nestedCount;
    }
}

void FlashSegment::updateFlash(float dt) {
    const eng::RefPtr<FlashSegment> hold(this);
    // The last frame stays visible until this update. With `_playTimes` 2, the count is 1 after
    // the first play and a second starts; at 2 the segment stays cleared.
    if (_finished) {
        clearFlashElement();
        if (_playCount < _playTimes || _playTimes == 0) {
            _finished = false;
            _curFrame = -1;
            _elapsed = 0;
            if (_paused) {
                _paused = false;
                resume();
            }
        }
    }
    _elapsed += dt;
    const int frame = toInt(static_cast<double>(calcFrame(_elapsed, _frameInterval)) + _beginFrame);
    // Several updates can fall within one frame. After a restart `_curFrame` is -1, so frame 0
    // gets past this test.
    if (frame <= _curFrame) {
        return;
    }
    // The frame is still shown and its scripts still run. Pausing first lets a script that calls
    // resumePlay() have the last word.
    if (_stopFrame > 0 && frame >= _stopFrame) {
        pausePlay();
    }
    const bool finishedBefore = _finished;
    updateFrame(frame);
    frameCallBack(frame);
    // Counts plays, not the frames after the last one, so that a finished segment stays finished.
    if (_finished && !finishedBefore && _playCount < INT_MAX) {
        ++_playCount;
    }
}

void FlashSegment::updateFrame(int frame) {
    if (!_data) {
        return;
    }
    const eng::RefPtr<FlashSegment> hold(this);
    // A script that runs meanwhile (one told of a missing file) may reset this segment or show another
    // frame of it: each entry is updated as a copy, and the walk ends there, leaving the list to that.
    const unsigned int walk = ++_walks;
    const int previous = _curFrame;
    _curFrame = toInt(static_cast<double>(frame) - _initAtRootFrame);
    bool allDone = true;
    for (std::size_t at = 0; at < _elements.size(); ++at) {
        ElementNode element = _elements[at];
        if (element.node && element.node->getParent() != nullptr) {
            updateFlashElement(element, _curFrame);
            if (_walks != walk) {
                return;
            }
            allDone = allDone && (!element.node || element.done);
        } else {
            element.node = nullptr;
        }
        _elements[at] = std::move(element);
    }
    std::erase_if(_elements, [](const ElementNode& element) { return !element.node; });
    if (_curFrame > previous) {
        std::vector<eng::RefPtr<FlashElementData>> starting;
        const auto& index = _data->getFrameIndex();
        const auto end = index.upper_bound(_curFrame);
        // Starts what lies after the previous frame up to the current one: from 4 to 7, the frames
        // 5, 6 and 7, so a long update skips no start. After a restart the previous frame is -1,
        // which includes frame 0.
        for (auto at = index.upper_bound(previous); at != end; ++at) {
            starting.insert(starting.end(), at->second.begin(), at->second.end());
        }
        for (const auto& head : starting) {
            const eng::RefPtr<eng::Node> node(FlashPool::getInstance()->allocNode(head.get(), this));
            if (_walks != walk) {
                return;
            }
            if (!node) {
                continue;
            }
            addChild(node.get());
            _elements.emplace_back(node.get(), head.get());
            ElementNode element = _elements.back();
            // Updated at once, so that an element whose start was jumped over catches up with the
            // keyframe that is current now.
            updateFlashElement(element, _curFrame);
            if (_walks != walk) {
                return;
            }
            allDone = allDone && element.done;
            _elements.back() = std::move(element);
        }
    }
    // With no elements `allDone` stays true, so the test of the largest frame keeps a gap between
    // elements from ending the play.
    if (allDone && _curFrame >= _data->getMaxFrame()) {
        _finished = true;
    }
}

void FlashSegment::updateFlashElement(ElementNode& element, int frame) {
    // An element that ended stays visible for that frame; its node goes at the next update.
    if (element.done) {
        if (element.node) {
            element.node->removeFromParent();
        }
        element.node = nullptr;
        return;
    }
    if (element.data->type == FlashElementData::kAnimation) {
        updateFlashElementAnimation(element, frame);
    } else {
        updateFlashElementDefault(element, frame);
    }
}

void FlashSegment::updateFlashElementAnimation(ElementNode& element, int frame) {
    auto* nested = dynamic_cast<FlashSegment*>(element.node.get());
    if (!nested) {
        element.done = true;
        return;
    }
    if (element.data->getNext() && frame >= element.data->getNext()->frame) {
        element.data = element.data->getNext();
        element.shown = false;
        // The last of several keyframes ends the element on arrival. An element with a single
        // keyframe does not pass here and lasts until the nested animation finishes.
        element.done = !element.data->getNext();
    }
    // Back to the root's count: a segment begun at root frame 12 and now at its frame 5 passes 17,
    // and a nested one begun at 15 shows 2.
    nested->updateFrame(toInt(static_cast<double>(frame) + _initAtRootFrame));
    const FlashElementData& keyframe = *element.data;
    if (tweens(keyframe)) {
        const Pose pose = calcEaseTypeLiner(keyframe, *keyframe.getNext(), frame);
        updateFlashElementAttr(*nested, pose, pose.rotation);
        if (nested->_finished) {
            // It loops while it is tweened.
            nested->_finished = false;
            // Its count begins again at the present frame. With `_curFrame` at -1, an update one
            // frame later shows its frame 1 and starts the elements of frames 0 and 1.
            nested->_initAtRootFrame = toInt(static_cast<double>(frame) + _initAtRootFrame);
            nested->_curFrame = -1;
            nested->clearFlashElement();
        }
    } else {
        if (!element.shown) {
            updateFlashElementAttr(*nested, poseOf(keyframe), keyframe.rotation);
        }
        if (nested->_finished) {
            element.done = true;
        }
    }
    element.shown = true;
}

void FlashSegment::updateFlashElementDefault(ElementNode& element, int frame) {
    const auto showPose = [this](const ElementNode& shown, const Pose& pose) {
        const FlashSegment* root = _leavesNotRotate ? getRootFlashSegment() : nullptr;
        // Takes off the turn inherited from the root: with the root at 30 degrees, a keyframe of
        // 10 gives -20.
        updateFlashElementAttr(*shown.node, pose,
                               root ? pose.rotation - root->getRotation3D().z : pose.rotation);
    };
    if (!element.data->getNext()) {
        // An end frame of 0 makes this true as soon as the last keyframe is reached.
        element.done = element.done || frame >= element.data->endFrame;
        if (element.shown) {
            return;
        }
    } else if (frame >= element.data->getNext()->frame) {
        // Every keyframe passed since the last update.
        while (element.data->getNext() && frame >= element.data->getNext()->frame) {
            // With keyframes at 0, 5, 9 and 20, a jump from frame 3 to 10 lands on the one at 9.
            element.data = element.data->getNext();
        }
        element.shown = false;
        element.done = !element.data->getNext() && frame >= element.data->endFrame;
    } else if (element.shown) {
        if (tweens(*element.data)) {
            showPose(element, calcEaseTypeLiner(*element.data, *element.data->getNext(), frame));
        }
        return;
    }
    auto* sprite = dynamic_cast<FlashSprite*>(element.node.get());
    if (!sprite || !element.data->getTexture()) {
        // Tried again on the next update, so that a texture that arrives late shows then.
        return;
    }
    sprite->initTexture(element.data->getTexture());
    const FlashElementData& keyframe = *element.data;
    showPose(element,
             tweens(keyframe) ? calcEaseTypeLiner(keyframe, *keyframe.getNext(), frame) : poseOf(keyframe));
    element.shown = true;
}

void FlashSegment::frameCallBack(int frame) {
    const eng::RefPtr<FlashSegment> hold(this);
    // Entries that the handlers add wait for the next frame.
    std::size_t unvisited = _frameScripts.size();
    for (std::size_t at = 0; unvisited > 0 && at < _frameScripts.size(); --unvisited) {
        SActionFrameCallback& entry = _frameScripts[at];
        // An entry for frame 10 is due from frame 11 on, at each new frame until it is used up;
        // one for frame 0, while the segment is finished.
        const bool due = (entry.frame > 0 && entry.frame < frame) || (entry.frame == 0 && _finished);
        if (!entry.active || !due) {
            ++at;
            continue;
        }
        ++entry.fired;
        // Copied before the erase and the call: either may invalidate `entry`, and the copy keeps
        // the handler alive while it runs.
        const std::shared_ptr<eng::ScriptHandler> handler = entry.handler;
        // An entry fires `times` + 1 times: with 0 the first call removes it, with 1 the second.
        if (entry.fired > entry.times) {
            _frameScripts.erase(_frameScripts.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            ++at;
        }
        QZMap::call(*handler, {{"self", this}});
    }
}

/*
 * Plays one action of a shared sprite-animation file, from loading it to timing, scripts, touch
 * and drawing. A source is found in the SPX_Manager cache or read from disk, its images arrive at
 * once or through callbacks, and InitSprite() then installs the data and picks the action.
 * SetAction() starts the scheduler, whose ticks go through spxUpdate() and Update() to
 * NextFrame(), which moves the sequence index, while draw() hands the entry at that index to the
 * frame node. Setters that alter how tiles are placed raise _forceRefresh. Script handlers may
 * re-enter the sprite or drop its last reference, so code that calls them tends to hold a
 * reference first and read its state again afterwards.
 */
#include "animation/spx/spx_sprite.h"

#include "animation/spx/spx_frame_node.h"
#include "animation/spx/spx_manager.h"
#include "engine-patches/qz_map.h"
#include "engine/core/director.h"
#include "engine/core/event_dispatcher.h"
#include "engine/core/scheduler.h"
#include "engine/effects/effect_type.h"
#include "engine/files/file_utils.h"
#include "engine/textures/texture_cache.h"
#include "resources/texture_manager.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {

std::uint32_t frameTime() {
    return eng::Director::getInstance()->getFrameTime();
}

// With loops of 0 a script is picked by its frame; otherwise by its loop count alone, and `frame`
// is ignored: frame 5 with loops 3 picks an entry of 3 loops whatever its frame.
bool matches(const SActionFrameCallback& script, int frame, int loops) {
    return (script.frame == frame && loops == 0) || (loops != 0 && script.loops == loops);
}

// Empties the handler object itself before dropping the pointer, so that other entries sharing the
// object find it empty and do not call it.
void releaseScript(SActionFrameCallback& script) {
    if (script.handler) {
        *script.handler = eng::ScriptHandler();
        script.handler.reset();
    }
}

} // namespace

SPX_Sprite::SPX_Sprite() {
    setTouchMode(TouchMode::OneByOne);
}

// The manager's queue holds a plain pointer to this node, so the requests go first.
// setData(nullptr) gives back the use count. Scripts are dropped without a call, as no handler may
// be given a node that is being destroyed, and the listeners go because their callbacks capture
// `this`.
SPX_Sprite::~SPX_Sprite() {
    SPX_Manager::CheckDisable(this);
    _pendingSource.clear();
    setData(nullptr);
    clearFrameScript(false, 0);
    _activeScripts.clear();
    removeListeners();
}

void SPX_Sprite::removeListeners() {
    eng::EventDispatcher* dispatcher = eng::EventDispatcher::getInstance();
    for (const auto& [image, id] : _textureListeners) {
        dispatcher->removeEventListener(id);
    }
    _textureListeners.clear();
    if (_dataListener != 0) {
        dispatcher->removeEventListener(std::exchange(_dataListener, 0));
    }
}

// Keeps the wanted action across a change of file: if _actionName exists in the new data it is
// selected, otherwise the first action is and its name is taken over. SetAction() relies on this
// when it stores a name for a file that is still loading.
void SPX_Sprite::InitSprite(SPX_Data* data) {
    if (!data) {
        return;
    }
    setOpacityModifyRGB(true);
    setOpacity(255);
    setColor(eng::Color3B{255, 255, 255});
    _flipX = false;
    _flipY = false;
    setData(data);
    _skin.resize(data->bitmaps.size());
    if (!data->actions.empty()) {
        int index = data->GetActionIndex(_actionName.c_str());
        if (index < 0) {
            index = 0;
            _actionName = data->actions[0].name;
        }
        _actionIndex = index;
        _updateSpxRect();
        _transform = data->actions[static_cast<std::size_t>(index)].transform;
    }
    // The frame node is made once and kept for later data; a second call only binds it to this
    // sprite again.
    if (!_frameNode) {
        _frameNode = eng::makeRef<SPX_FrameNode>(this);
        addChild(_frameNode.get());
        _frameNode->setPosition(0, 0);
    } else {
        _frameNode->setSpriteX(this);
    }
    // Frames of another data may lie where the shown one did.
    _forceRefresh = true;
    _updateTransform();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// Keeps the data's use count equal to the nodes that show it, which decides whether the manager
// may destroy it. Setting the same data again returns early, or the node would be counted twice.
void SPX_Sprite::setData(SPX_Data* data) {
    if (data == _data) {
        return;
    }
    if (_data) {
        --_data->useCount;
    }
    _data = data;
    if (data) {
        // A count below zero starts over at 1 instead of being incremented: -2 becomes 1, just as
        // 0 does, while 3 becomes 4.
        data->useCount = data->useCount < 0 ? 1 : data->useCount + 1;
        data->revertTextgures();
    }
}

// The copy shares the data and plays the same action from its first entry in an endless loop (-1).
// Replaced bitmaps, frame scripts and the position in the sequence are not carried over.
SPX_Sprite* SPX_Sprite::clone() {
    auto copy = eng::makeRef<SPX_Sprite>();
    if (_data) {
        copy->InitSprite(_data);
        copy->SetAction(_actionName.c_str(), 0, -1, 1.0F, false);
    }
    return eng::autoreleased(copy);
}

// A name that the file lacks leaves the copy playing the action that clone() started.
SPX_Sprite* SPX_Sprite::copyForLua(const char* actionName) {
    SPX_Sprite* copy = clone();
    if (actionName) {
        copy->SetAction(actionName, 0, -1, 1.0F, false);
    }
    return copy;
}

std::string SPX_Sprite::getSource() const {
    return _data ? _data->path : std::string();
}

void SPX_Sprite::setCanFree(bool flag) {
    if (_data) {
        _data->setCanFree(flag);
    }
}

void SPX_Sprite::SetBitmap(int bitmapId, const std::string& imagePath) {
    if (!_data) {
        return;
    }
    // The skin runs parallel to the data's bitmap list, so the id has to be turned into an index
    // first. An id that the file does not have changes nothing.
    const int index = _data->GetBitmapIndex(bitmapId);
    if (index >= 0 && index < static_cast<int>(_skin.size())) {
        _skin[static_cast<std::size_t>(index)] = SPX_CreateTexture(imagePath);
    }
}

// Loading.

void SPX_Sprite::setSource(const std::string& path, bool async, bool force) {
    // The default file serves a single request: it is copied and reset before loading starts, so
    // that a nested or later setSource() does not pick it up again.
    TextureManager* manager = TextureManager::getInstance();
    const std::string fallback = manager->getDefaultSPXSprite();
    manager->resetDefaultSPXSprite();
    setSourceOnce(path, async, force, fallback, true);
}

// Takes the first way that works: data cached and loaded is shown now, data cached but still
// loading is queued for, and anything else is read from disk. `first` is true for the requested
// path and false for its fallbacks, so only the requested path gets a download listener.
void SPX_Sprite::setSourceOnce(const std::string& path, bool async, bool force, const std::string& fallback,
                               bool first) {
    // A file waited for is asked for again once DeleteAll has dropped it: nothing would complete the wait.
    const bool waiting = path == _pendingSource && SPX_Manager::findData(path);
    // The node must already show some data, even if that is empty, before it accepts a source.
    // Without `force`, a path that is shown or still awaited is left alone; with it, the same path
    // goes through the steps below again.
    if (!_data || path.empty() || (!force && (path == _data->path || waiting))) {
        return;
    }
    // An image load can complete at once and run a script handler, which may release the node
    // while this method is still working on it.
    const eng::RefPtr<SPX_Sprite> self(this);
    if (SPX_Data* cached = SPX_Manager::findData(path)) {
        _actionIndex = 0;
        if (cached->loaded) {
            _pendingSource.clear();
            InitSprite(cached);
        } else {
            // The pending path is what marks the node as loading: SetAction() then remembers
            // unknown names, and AsyncLoadBitmap() knows which data to look for.
            _pendingSource = path;
            SPX_Manager::AddDataByAsync(this, path);
        }
        return;
    }
    auto data = std::make_unique<SPX_Data>();
    if (data->ReadData(path) != SPX_OK) {
        data.reset();
        // The fallback is tried once; when it is unreadable too, the placeholder file that the default
        // was reset to is tried once more, and never falls back itself: it may be missing as well.
        if (!fallback.empty() && fallback != path) {
            setSourceOnce(fallback, true, false, first ? TextureManager::kPlaceholderSprite : "", false);
        }
        TextureManager::getInstance()->toDownloadRes(path.c_str());
        if (first && _dataListener == 0) {
            _dataListener = eng::EventDispatcher::getInstance()->addCustomEventListener(path, [this, path] {
                const eng::RefPtr<SPX_Sprite> held(this);
                // Taken away first, so that a download that is still unreadable waits again.
                eng::EventDispatcher::getInstance()->removeEventListener(std::exchange(_dataListener, 0));
                setSource(path, true, true);
            });
        }
        return;
    }
    // insertData() caches under the data's own path, so the path must be set before the data is
    // handed over.
    data->path = path;
    _actionIndex = 0;
    if (!async) {
        data->LoadBitmapBySprite(GE_GetFilePath(path));
        // A load begun earlier must not replace this file when it completes.
        _pendingSource.clear();
        InitSprite(SPX_Manager::insertData(std::move(data)));
        return;
    }
    // Set before any load begins, since a load that completes at once looks for the pending path.
    _pendingSource = path;
    SPX_Data* cached = SPX_Manager::insertData(std::move(data));
    loadBitmapsAsync(*cached, path);
}

void SPX_Sprite::loadBitmapsAsync(SPX_Data& data, const std::string& path) {
    TextureManager* manager = TextureManager::getInstance();
    const std::string folder = GE_GetFilePath(path);
    // Named before any load starts: a load of an image that is cached already completes at once, and its
    // load-end handler may have the data destroyed.
    std::vector<std::string> images;
    std::set<std::string> named;
    for (const SPX_Bitmap& bitmap : data.bitmaps) {
        std::string image = folder + bitmap.name;
        if (!bitmap.texture && named.insert(image).second) {
            images.push_back(std::move(image));
        }
    }
    for (const std::string& image : images) {
        const std::string file = manager->isReMap() ? manager->imageRemap(image) : image;
        if (eng::FileUtils::getInstance()->isFileExist(file)) {
            eng::TextureCache::getInstance()->addImageAsync(
                image, [self = eng::RefPtr<SPX_Sprite>(this)](eng::Texture2D*) { self->AsyncLoadBitmap(); });
            continue;
        }
        manager->toDownloadRes(image.c_str());
        // One listener for each image: asking for the same file again while its download is
        // outstanding adds no second one.
        if (!_textureListeners.contains(image)) {
            _textureListeners[image] = eng::EventDispatcher::getInstance()->addCustomEventListener(
                image, [this, image] { textureListener(image); });
        }
    }
}

void SPX_Sprite::textureListener(const std::string& image) {
    const auto found = _textureListeners.find(image);
    if (found != _textureListeners.end()) {
        eng::EventDispatcher::getInstance()->removeEventListener(found->second);
        _textureListeners.erase(found);
    }
    eng::TextureCache::getInstance()->addImageAsync(
        image, [self = eng::RefPtr<SPX_Sprite>(this)](eng::Texture2D*) { self->AsyncLoadBitmap(); });
}

// Runs after each image, not just the last, and ignores the texture it is given. The textures are
// collected from the cache instead, and the node finishes only when its pending data counts as
// loaded. With three images to load one by one, the first two calls normally leave it waiting.
void SPX_Sprite::AsyncLoadBitmap() {
    const eng::RefPtr<SPX_Sprite> self(this);
    SPX_Manager::collectAsyncTextures();
    // A node that already shows the pending file needs no second installation.
    if (!_pendingSource.empty() && !(_data && _pendingSource == _data->path)) {
        SPX_Data* data = SPX_Manager::findData(_pendingSource);
        if (data && data->loaded) {
            finishAsyncLoad(data);
        }
    }
    // The image may also have completed a file that other nodes wait for, so the queue is served
    // whether or not this node has finished.
    SPX_Manager::CreateDataByAsync();
}

// The handler is moved out and the pending path cleared before the call. It therefore runs once
// for each registration, and may itself register another handler or start another source.
void SPX_Sprite::finishAsyncLoad(SPX_Data* data) {
    const eng::RefPtr<SPX_Sprite> self(this);
    if (_data) {
        InitSprite(data);
    }
    _pendingSource.clear();
    const eng::ScriptHandler handler = std::move(_asyncLoadEndHandler);
    if (handler) {
        QZMap::call(handler, {{"self", this}});
    }
}

// Playback.

void SPX_Sprite::SetAction(const char* name, int startFrame, int loops, float delayScale,
                           bool hideIfMissing) {
    if (!_data || !name || *name == '\0') {
        return;
    }
    const eng::RefPtr<SPX_Sprite> self(this);
    const int index = _data->GetActionIndex(name);
    if (index < 0) {
        // The name may belong to the file still loading, so it is kept for InitSprite() to look up
        // there, and the present action plays on.
        if (!_pendingSource.empty() && _pendingSource != _data->path) {
            _actionName = name;
        } else if (hideIfMissing) {
            gotoAndStop(-1);
            if (_frameNode) {
                _frameNode->SetFrameNotVisible();
            }
            // No sequence entry has index -1, so frame lookups give null and the delay is 0 until
            // an action is started.
            _sequenceIndex = -1;
        }
        return;
    }
    // -1 is outside any sequence, so this only resumes a stopped sprite; the start entry is chosen
    // further down.
    gotoAndPlay(-1);
    _loops = loops;
    _delayScale = delayScale;
    if (index != _actionIndex) {
        _actionName = name;
        _actionIndex = index;
        _forceRefresh = true;
        // Scripts of the action being left are called with result -1 and dropped. Such a handler
        // may start yet another action, which is why the lines after it read _actionIndex again
        // and not `index`.
        clearFrameScript(true, -1);
        if (const SPX_Action* action = getAction(_actionIndex)) {
            _transform = action->transform;
        }
        _updateSpxRect();
        _updateTransform();
    }
    // Lets NextFrame() notice that a handler began an action during its walk, even when it is the
    // same action again.
    ++_passesBegun;
    _sequenceIndex = 0;
    _lastFrameTime = frameTime();
    // A start outside the sequence falls back to the first entry: with 8 entries, 7 is accepted
    // and 8 starts at 0.
    if (startFrame > 0 && startFrame < GetSequenceCount()) {
        _sequenceIndex = startFrame;
    }
    _playEnd = false;
}

// Moves one entry on, runs the scripts that come due, then handles the end of a pass. The index
// may equal the count during the walk, which is how scripts see that a pass has ended. With 4
// entries and _loops at 2, index 4 leaves 1 loop and restarts at 0; the next time it leaves 0 and
// stops on entry 3. A negative loop count is never lowered, so it plays on.
void SPX_Sprite::NextFrame() {
    const eng::RefPtr<SPX_Sprite> self(this);
    ++_sequenceIndex;
    for (SActionFrameCallback& script : _pendingScripts) {
        _activeScripts.push_back(std::move(script));
    }
    _pendingScripts.clear();
    const int count = GetSequenceCount();
    const int index = _sequenceIndex;
    const unsigned int passes = _passesBegun;
    // Scripts added by a handler during the walk come due at a later frame.
    std::size_t end = _activeScripts.size();
    for (std::size_t at = 0; at < end && at < _activeScripts.size();) {
        SActionFrameCallback& script = _activeScripts[at];
        bool due = false;
        if (script.loops > 0) {
            if (index >= count) {
                ++script.counter;
            }
            due = script.counter >= script.loops;
        } else if (script.loops == 0) {
            // A negative frame counts from the end. With 10 entries, frame -1 is due once the
            // index exceeds 9, so after the last entry, and frame -2 once it exceeds 8. Comparing
            // with <= also catches a script whose frame has been passed already.
            due = script.frame >= 0 ? script.frame <= index : index > count + script.frame;
        }
        if (!due && script.alive) {
            ++at;
            continue;
        }
        // Moved out and erased before it is called, because a handler may add scripts and so move
        // the list in memory, leaving `script` dangling. A dead entry is erased here as well,
        // without a call.
        SActionFrameCallback taken = std::move(script);
        _activeScripts.erase(_activeScripts.begin() + static_cast<std::ptrdiff_t>(at));
        --end;
        if (due && taken.alive && taken.handler && *taken.handler) {
            // Entries that share a handler are numbered down to 1, so the entry with mark 1 is the
            // last to run and the one that empties it.
            fire(taken.handler, taken.releaseMark == 1, 0);
        }
    }
    // A script that started an action, this one again or another, has begun its pass already.
    if (_passesBegun != passes) {
        return;
    }
    if (index < count) {
        _playEnd = false;
        return;
    }
    if (_loops > 0) {
        --_loops;
    }
    if (_loops == 0) {
        gotoAndStop(-1);
        // Parked on the last entry, so that the final picture stays visible after stopping.
        _sequenceIndex = count - 1;
    } else {
        _sequenceIndex = 0;
    }
    _playEnd = true;
}

void SPX_Sprite::fire(const std::shared_ptr<eng::ScriptHandler>& handler, bool release, int result) {
    QZMap::call(*handler, {{"self", this}, {"result", result}});
    if (release) {
        *handler = eng::ScriptHandler();
    }
}

void SPX_Sprite::PrevFrame() {
    _sequenceIndex = _sequenceIndex == 0 ? GetSequenceCount() - 1 : _sequenceIndex - 1;
}

void SPX_Sprite::SetSequenceIndex(int index) {
    if (index >= 0 && index < GetSequenceCount()) {
        _sequenceIndex = index;
    }
}

int SPX_Sprite::GetSequenceCount() const {
    const SPX_Action* action = getAction(_actionIndex);
    return action ? static_cast<int>(action->sequence.items.size()) : 0;
}

unsigned int SPX_Sprite::GetSequenceFrameDelay() const {
    const SPX_Action* action = getAction(_actionIndex);
    if (!action || _sequenceIndex < 0 || _sequenceIndex >= static_cast<int>(action->sequence.items.size())) {
        return 0;
    }
    const auto& item = action->sequence.items[static_cast<std::size_t>(_sequenceIndex)];
    // The sprite's extra delay is added before scaling: 20 extra on an entry of 80 at scale 0.5
    // gives 50.
    const float delay = (static_cast<float>(_delay) + static_cast<float>(item.delay)) * _delayScale;
    // A negative or not-a-number scale from a script lasts no time.
    if (!(delay > 0)) {
        return 0;
    }
    // Converting a float beyond the range of the target integer is undefined in C++, so large
    // delays are capped.
    return delay >= static_cast<float>(UINT_MAX) ? UINT_MAX : static_cast<unsigned int>(delay);
}

void SPX_Sprite::scheduleUpdate() {
    // A node that is not running stays unscheduled; onEnter() schedules it later if it is not
    // stopped.
    if (isRunning()) {
        eng::Scheduler::getInstance()->schedule(this, &SPX_Sprite::spxUpdate);
    }
}

void SPX_Sprite::unscheduleUpdate() {
    eng::Scheduler::getInstance()->unschedule(this, &SPX_Sprite::spxUpdate);
}

// Acts only on a stopped sprite. While it is playing, `frame` is ignored and the sequence goes on
// from where it is.
void SPX_Sprite::gotoAndPlay(int frame) {
    if (!_stopped) {
        return;
    }
    if (frame >= 0 && frame < GetSequenceCount()) {
        SetSequenceIndex(frame);
    }
    _stopped = false;
    scheduleUpdate();
}

// Acts only on a playing sprite, so a stopped one does not move to `frame`. A valid frame is
// selected and rendered at once; any other value, such as -1, just stops.
void SPX_Sprite::gotoAndStop(int frame) {
    if (_stopped) {
        return;
    }
    unscheduleUpdate();
    _stopped = true;
    if (frame >= 0 && frame < GetSequenceCount()) {
        SetSequenceIndex(frame);
        Render();
    }
}

void SPX_Sprite::onEnter() {
    eng::Control::onEnter();
    if (!_stopped) {
        scheduleUpdate();
    }
}

// _stopped is left as it is, so a sprite that was playing carries on when it enters a scene again.
void SPX_Sprite::onExit() {
    eng::Control::onExit();
    unscheduleUpdate();
}

void SPX_Sprite::spxUpdate(float dt) {
    const eng::RefPtr<SPX_Sprite> self(this);
    const std::uint32_t now = frameTime();
    // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFFB to 5 is 10. Ticks
    // that come too early only add their time, which is passed on with the next full update so
    // that the script's intervals lose nothing.
    if (now - _lastUpdateTime < _updateInterval) {
        _accumulated += dt;
        return;
    }
    Update(now);
    updateFrameScript(dt + _accumulated);
    _lastUpdateTime = now;
    _accumulated = 0;
}

void SPX_Sprite::Update(std::uint32_t now) {
    // Moves at most one entry for each update and restarts the delay from now, so after a long
    // pause the animation goes on without skipping entries to catch up. A delay of 0 moves at
    // every update.
    if (now - _lastFrameTime >= GetSequenceFrameDelay()) {
        NextFrame();
        _lastFrameTime = now;
    }
}

int SPX_Sprite::GetActionCount() const {
    return _data ? static_cast<int>(_data->actions.size()) : 0;
}

const char* SPX_Sprite::GetActionName(int index) const {
    if (!_data) {
        return nullptr;
    }
    const SPX_Action* action = getAction(index);
    // An index out of range gives the name of the current action; null is left for when that does
    // not exist either.
    if (!action) {
        action = getAction(_actionIndex);
    }
    return action ? action->name : nullptr;
}

SPX_Action* SPX_Sprite::getAction(int index) const {
    if (!_data || index < 0 || index >= static_cast<int>(_data->actions.size())) {
        return nullptr;
    }
    return &_data->actions[static_cast<std::size_t>(index)];
}

// Looks up in two steps, as a sequence entry holds only the number of a frame in the file: in a
// sequence of frames 4, 2, index 1 gives frame 2. Both numbers are checked, and null means that
// there is nothing to draw.
SPX_Frame* SPX_Sprite::getFrame(int action, int index) const {
    const SPX_Action* played = getAction(action);
    if (!played || index < 0 || index >= static_cast<int>(played->sequence.items.size())) {
        return nullptr;
    }
    const int frame = played->sequence.items[static_cast<std::size_t>(index)].frameIndex;
    if (frame < 0 || frame >= static_cast<int>(_data->frames.size())) {
        return nullptr;
    }
    return &_data->frames[static_cast<std::size_t>(frame)];
}

// Frame scripts.

void SPX_Sprite::takeActionHandling(const std::string& actionName) {
    // An empty name leaves the current action and its scripts in place. A given name drops the old
    // scripts silently first, so that SetAction() finds none left to notify.
    if (actionName.empty()) {
        return;
    }
    clearFrameScript(false, 0);
    if (actionName != _actionName) {
        SetAction(actionName.c_str(), 0, -1, 1.0F, false);
    }
}

void SPX_Sprite::addFrameScript(eng::ScriptHandler handler, const std::string& actionName, int frame,
                                int loops) {
    takeActionHandling(actionName);
    // Has to follow the change of action, because the limit is the new action's length. With 10
    // entries, frame 50 becomes 10, the index reached when a pass ends.
    frame = std::min(frame, GetSequenceCount());
    if (loops > 0) {
        _pendingScripts.push_back(
            {std::make_shared<eng::ScriptHandler>(std::move(handler)), 0, loops, 0, 1, true});
    } else if (handler.getId() >= 1) {
        _activeScripts.push_back(
            {std::make_shared<eng::ScriptHandler>(std::move(handler)), frame, 0, 0, 1, true});
    }
}

void SPX_Sprite::addFrameScripts(eng::ScriptHandler handler, const std::string& actionName,
                                 const std::vector<int>& frames, int loops) {
    if (frames.empty()) {
        return;
    }
    takeActionHandling(actionName);
    // At least 1, because an entry with 0 loops would be judged by its frame and not by completed
    // passes.
    loops = std::max(loops, 1);
    const auto shared = std::make_shared<eng::ScriptHandler>(std::move(handler));
    // All entries share one handler. Marks fall from the number of entries to 1, so the last one
    // added carries the mark that releases it.
    for (int mark = static_cast<int>(frames.size()); mark >= 1; --mark) {
        _pendingScripts.push_back({shared, 0, loops, 0, mark, true});
    }
}

void SPX_Sprite::removeFrameScript(int frame, int loops) {
    for (SActionFrameCallback& script : _activeScripts) {
        if (matches(script, frame, loops)) {
            script.alive = false;
        }
        releaseScript(script);
    }
    _pendingScripts.clear();
}

bool SPX_Sprite::isRegistFrameScript(int frame, int loops) const {
    const auto registered = [&](const SActionFrameCallback& script) {
        return script.alive && matches(script, frame, loops);
    };
    return std::ranges::any_of(_activeScripts, registered) ||
           std::ranges::any_of(_pendingScripts, registered);
}

void SPX_Sprite::clearFrameScript(bool notify, int result) {
    // Taken out of both lists before any is called, as a handler may add or clear scripts.
    std::vector<std::shared_ptr<eng::ScriptHandler>> owned;
    for (auto* scripts : {&_activeScripts, &_pendingScripts}) {
        for (SActionFrameCallback& script : *scripts) {
            // Mark 1 occurs once in a group that shares a handler, so the group is notified once
            // and not once for each entry.
            if (script.handler && *script.handler && script.releaseMark == 1) {
                owned.push_back(script.handler);
            }
            script.handler.reset();
        }
    }
    // Active entries only lose their handlers and keep their places, as NextFrame() may be walking
    // that list by index; it erases them without a call when they come due.
    _pendingScripts.clear();
    // Only taken when handlers are called. The destructor passes false, and a reference taken on a
    // node being destroyed would end in a second destruction.
    const eng::RefPtr<SPX_Sprite> self(notify ? this : nullptr);
    for (const auto& handler : owned) {
        if (notify) {
            QZMap::call(*handler, {{"result", result}});
        }
        *handler = eng::ScriptHandler();
    }
}

void SPX_Sprite::updateFrameScript(float dt) {
    if (_frameScriptHandler) {
        const eng::RefPtr<SPX_Sprite> self(this);
        QZMap::call(_frameScriptHandler, {{"interval", dt}, {"self", this}});
    }
    // The content size follows the shown frame, unscaled, so the bounding box used for touches
    // changes with the animation.
    setContentSize(getFrameContentSize(true));
}

// Touch.

void SPX_Sprite::setTouchEnabled(bool enabled) {
    setOneByOneTouchEnabled(enabled, isSwallowsTouches());
}

void SPX_Sprite::registerScriptFunc(eng::ScriptHandler handler) {
    _tapHandler = std::move(handler);
    setTouchEnabled(true);
}

void SPX_Sprite::registerTouchOutsideHandle(eng::ScriptHandler handler) {
    _touchOutsideHandler = std::move(handler);
    setTouchEnabled(true);
}

// Tests in the parent's space, where the bounding box lies. A frame with collision rectangles is
// hit only inside one of them; a frame without any uses the whole box, shifted by the action's
// offset; without a frame, the zero-frame size serves as the area.
bool SPX_Sprite::isTouchInside(eng::Touch* touch) {
    if (!touch || !getParent()) {
        return false;
    }
    const eng::Point point = getParent()->convertToNodeSpace(touch->getLocation());
    const eng::Rect box = getBoundingBox();
    const float scaleX = getScaleX();
    const float scaleY = getScaleY();
    if (const SPX_Frame* frame = getCurrentFrame()) {
        float offsetX = _offsetRect.origin.x;
        const float offsetY = _offsetRect.origin.y;
        if (frame->collisionRects.empty()) {
            eng::Rect area = box;
            if (_transform == 2 && scaleX != 0) {
                // Transform 2 mirrors horizontally, so the offset is taken from the other side. At
                // scale 1 with width 100, an offset of -30 becomes -70: an area from -30 to 70
                // turns into one from -70 to 30. The box width is divided by the scale because the
                // scale is applied again below.
                offsetX = -(area.size.width / scaleX + offsetX);
            }
            area.origin.x += scaleX * offsetX;
            area.origin.y += scaleY * offsetY;
            return area.containsPoint(point);
        }
        for (const SPX_Rect& collision : frame->collisionRects) {
            float left = collision.x1;
            if (_transform == 2) {
                // Mirrored about x = 0: a rectangle that starts at -10 and is 30 wide, reaching
                // 20, then starts at -20 and reaches 10.
                left = -(collision.GetWidth() + collision.x1);
            }
            eng::Rect area = box;
            area.origin.x += scaleX * offsetX + scaleX * (left - frame->bounds.x1);
            // File coordinates grow downwards and node coordinates upwards, so the bottom edges
            // are compared: a frame bottom of 50 and a rectangle bottom of 40 place it 10 units
            // above the frame's bottom, before scaling.
            area.origin.y += scaleY * offsetY + scaleY * (frame->bounds.y2 - collision.y2);
            area.size = {collision.GetWidth() * scaleX, collision.GetHeight() * scaleY};
            if (area.containsPoint(point)) {
                return true;
            }
        }
        return false;
    }
    if (_zeroFrameContentSize.width != 0 && _zeroFrameContentSize.height != 0) {
        eng::Rect area = box;
        area.origin.x -= _zeroFrameContentSize.width / 2;
        area.origin.y -= _zeroFrameContentSize.height / 2;
        return area.containsPoint(point);
    }
    return false;
}

bool SPX_Sprite::onTouchBegan(eng::Touch* touch, eng::EventTouch* /*event*/) {
    if (isTouchInside(touch)) {
        return isTouchEnabled();
    }
    // A touch outside is reported to the handler but not claimed, as the result stays false.
    if (_touchOutsideHandler) {
        const eng::RefPtr<SPX_Sprite> self(this);
        _touchOutsideHandler.call();
    }
    return false;
}

void SPX_Sprite::onTouchEnded(eng::Touch* touch, eng::EventTouch* /*event*/) {
    // The release must be inside as well, so sliding off the sprite before letting go cancels the
    // tap.
    if (_tapHandler && isTouchInside(touch)) {
        const eng::RefPtr<SPX_Sprite> self(this);
        const eng::Point location = touch->getLocation();
        QZMap::call(_tapHandler, {{"self", this}, {"x", location.x}, {"y", location.y}});
    }
}

// Geometry.

const eng::Size& SPX_Sprite::getFrameContentSize(bool unscaled) {
    // Falls back from the current frame to the first entry of this action, then to that of the
    // first action, and last to the zero-frame size. The result refers to _frameSize, which the
    // next call overwrites, so a caller that needs both sizes must copy the first.
    const SPX_Frame* frame = getCurrentFrame();
    if (!frame) {
        frame = getFrame(_actionIndex, 0);
    }
    if (!frame) {
        frame = getFrame(0, 0);
    }
    if (!frame) {
        _frameSize = _zeroFrameContentSize;
        return _frameSize;
    }
    _frameSize = {frame->bounds.GetWidth(), frame->bounds.GetHeight()};
    if (!unscaled) {
        _frameSize.width *= getScaleX();
        _frameSize.height *= getScaleY();
    }
    return _frameSize;
}

int SPX_Sprite::getMaxFrameHeight(bool unscaled) const {
    const SPX_Action* action = getAction(_actionIndex);
    if (!action) {
        return 0;
    }
    float factor = 1;
    if (!unscaled) {
        // Unlike getFrameContentSize(), this includes the parent's scale: a height of 80 at scale
        // 0.5 under a parent at 1.5 gives 60. Fractions are cut off.
        factor = getScaleY() * (getParent() ? getParent()->getScaleY() : 1);
    }
    int highest = 0;
    for (std::size_t index = 0; index < action->sequence.items.size(); ++index) {
        if (const SPX_Frame* frame = getFrame(_actionIndex, static_cast<int>(index))) {
            highest = std::max(highest, static_cast<int>(frame->bounds.GetHeight() * factor));
        }
    }
    return highest;
}

SPX_Point* SPX_Sprite::getCustomPointByKey(const std::string& key, const char* actionName) const {
    int index = _actionIndex;
    if (actionName && _data) {
        const int named = _data->GetActionIndex(actionName);
        // An unknown action name is not an error: the point is then looked up in the current
        // action.
        if (named >= 0) {
            index = named;
        }
    }
    SPX_Action* action = getAction(index);
    return action ? action->pointMap.getPoint(key) : nullptr;
}

void SPX_Sprite::setTransform(int transform) {
    _transform = transform;
    _updateTransform();
}

// Turns the transform number into flips and rotations. 0 to 5 set the sprite's own rotation,
// replacing one a caller has set, while 6 and 7 turn only the frame node and leave the sprite's
// rotation alone.
void SPX_Sprite::_updateTransform() {
    if (!_frameNode) {
        return;
    }
    // Undoes what an earlier 6, 7 or flip left behind, since the cases below set only what they
    // need.
    _frameNode->setRotation(0);
    _flipX = false;
    _flipY = false;
    switch (_transform) {
    case 0:
        setRotation(0);
        break;
    case 1:
        _flipX = _flipY = true;
        setRotation(0);
        break;
    case 2:
        _flipX = true;
        setRotation(0);
        break;
    case 3:
        _flipY = true;
        setRotation(0);
        break;
    case 4:
        _flipX = true;
        setRotation(270);
        break;
    case 5:
        setRotation(90);
        break;
    case 6:
        _frameNode->setRotation(270);
        break;
    case 7:
        _flipX = true;
        _frameNode->setRotation(90);
        break;
    default:
        break;
    }
    // The flips apply when the tiles are placed.
    _forceRefresh = true;
}

eng::Point SPX_Sprite::GetFlipPoint(eng::Point point) const {
    if (_flipX) {
        point.x = -point.x;
    }
    if (_flipY) {
        point.y = -point.y;
    }
    return point;
}

// Computes the box around all frames of the action, so the offset stays steady while frames
// change. File y is negated to point upwards: x1 = -20 and y2 = 10 with size 50 by 60 give origin
// (-20, -10). The limits start at 0, so the box always includes the origin: a frame from 10 to 40
// gives 0 to 40.
void SPX_Sprite::_updateSpxRect() {
    const SPX_Action* action = getAction(_actionIndex);
    if (!action) {
        return;
    }
    _transform = action->transform;
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    for (std::size_t index = 0; index < action->sequence.items.size(); ++index) {
        if (const SPX_Frame* frame = getFrame(_actionIndex, static_cast<int>(index))) {
            const float x = frame->bounds.x1;
            const float y = -frame->bounds.y2;
            left = std::min(left, x);
            bottom = std::min(bottom, y);
            right = std::max(right, x + frame->bounds.GetWidth());
            top = std::max(top, y + frame->bounds.GetHeight());
        }
    }
    _offsetRect = {{left, bottom}, {right - left, top - bottom}};
}

// Drawing.

void SPX_Sprite::draw(eng::Renderer& /*renderer*/, const eng::AffineTransform& /*transform*/,
                      bool /*transformChanged*/) {
    Render();
}

void SPX_Sprite::Render() {
    if (!isVisible()) {
        return;
    }
    if (_eventSink) {
        _eventSink->OnRender(this);
    }
    // Also covers a node without data: its action count is 0, which no index from 0 up is below.
    if (_actionIndex >= GetActionCount() || !_frameNode) {
        return;
    }
    SPX_Frame* frame = getCurrentFrame();
    // An entry whose frame is not in the file shows nothing, not the frame before it.
    if (!frame) {
        if (_frameNode->getShownFrame()) {
            _frameNode->SetFrameNotVisible();
        }
        return;
    }
    // Applied at every render, so a new mode, colour or rate shows at the next one without a
    // refresh. The effect is switched on before its arguments are passed.
    switch (_shaderMode) {
    case kShaderUColor:
        _frameNode->setShaderEnabled(true, eng::EffectType::kUColor);
        _frameNode->setShaderUColorArguments(_shaderColor, _tintRates[0], _tintRates[1], _tintRates[2]);
        break;
    case kShaderShine:
        _frameNode->setShaderEnabled(true, eng::EffectType::kShine);
        _frameNode->setShaderShineArguments(_shaderColor, _shaderRate);
        break;
    case kShaderWhite:
        _frameNode->setShaderEnabled(true, eng::EffectType::kWhite);
        _frameNode->setShaderWhiteRate(_shaderRate);
        break;
    default:
        // Also an effect that a script gave the tiles itself.
        _frameNode->setShaderEnabled(false, 0);
        break;
    }
    _frameNode->SetFrame(frame, this);
}

// Builds a separate still picture of one sequence entry. An unknown action name means the current
// action, and an entry without a frame gives null. Elements that are not tiles, or whose tile
// cannot be found, are left out, and the sprite's present flips are applied.
SPX_FrameNode* SPX_Sprite::getSpxFrameNode(const char* actionName, int index) {
    int action = _actionIndex;
    if (actionName && _data) {
        const int named = _data->GetActionIndex(actionName);
        if (named >= 0) {
            action = named;
        }
    }
    const SPX_Frame* frame = getFrame(action, index);
    if (!frame) {
        return nullptr;
    }
    SPX_FrameNode* still = SPX_FrameNode::create(this);
    for (const auto& slot : frame->elements) {
        const auto* element = dynamic_cast<const SPX_TileElement*>(slot.get());
        eng::Texture2D* texture = nullptr;
        eng::Rect rect;
        if (!element || !SPX_FrameNode::findTile(*_data, *element, texture, rect)) {
            continue;
        }
        auto tile = eng::makeRef<eng::Sprite>();
        tile->setTexture(texture);
        tile->setTextureRect(rect);
        tile->setSPXTexFilterMode(true);
        SPX_FrameNode::placeTile(*tile, *element, rect, {}, _flipX, _flipY);
        still->addChild(tile.get());
    }
    return still;
}

void SPX_Sprite::setDiscolored(bool discolored) {
    if (_frameNode && discolored != _frameNode->getDiscolored()) {
        _frameNode->setDiscolored(discolored);
        // The frame on show has not changed, so without this mark nothing would signal that its
        // tiles need another pass.
        _forceRefresh = true;
    }
}

// Only stores the values; Render() passes them on while the matching mode is set. The colour is
// shared with the shine effect, so setting either one replaces it for both.
void SPX_Sprite::setShaderUColorArguments(const eng::Color3B& color, float r, float g, float b) {
    _shaderColor = color;
    _tintRates[0] = r;
    _tintRates[1] = g;
    _tintRates[2] = b;
}

// The rate stored here is also the one that Render() passes to the white effect.
void SPX_Sprite::setShaderShineArguments(const eng::Color3B& color, float rate) {
    _shaderColor = color;
    _shaderRate = rate;
}

#pragma once

#include "animation/spx/spx_data.h"
#include "engine/controls/control.h"
#include "engine/core/ref_ptr.h"
#include "engine/script/script_handler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SPX_FrameNode;
class SPX_Sprite;

// Told of every render of a node, at its start.
class SPX_ISpriteEvent {
public:
    virtual ~SPX_ISpriteEvent() = default;
    virtual void OnRender(SPX_Sprite* sprite) = 0;
};

// One frame script. A negative frame counts from the end of the sequence. Several scripts may share one
// handler; the one whose release mark is 1 releases it.
struct SActionFrameCallback {
    std::shared_ptr<eng::ScriptHandler> handler;
    int frame = 0;
    int loops = 0;
    int counter = 0;
    int releaseMark = 1;
    bool alive = true;
};

// Plays one action of a sprite-animation file: it steps through the action's frames on the director's
// millisecond frame time, at most one frame per tick, loops, calls the scripts of chosen frames,
// hit-tests touches against the frame's collision rectangles and shows the frame through its one
// SPX_FrameNode child. Its data is shared through SPX_Manager, which also makes it. A node without data
// (from `new`) shows nothing and ignores playback. Main thread.
//
// Handlers are called with the node held and their entry taken out of any list first, so a handler may
// change the action, add scripts or destroy the node.
class SPX_Sprite : public eng::Control {
public:
    SPX_Sprite();
    ~SPX_Sprite() override;

    // Shows `data`, keeping the action of the current name when the data has one; nothing for null.
    void InitSprite(SPX_Data* data);
    // Counts the node as a user of `data` in place of its previous data, whose textures come back.
    void setData(SPX_Data* data);
    SPX_Data* getData() const { return _data; }
    // An autoreleased node of the same data and action.
    virtual SPX_Sprite* clone();
    SPX_Sprite* copyForLua(const char* actionName);
    // The data's path; "" without data.
    std::string getSource() const;
    void setCanFree(bool flag);
    // The skin's slot of that bitmap holds the image; the frames draw with the data's textures.
    void SetBitmap(int bitmapId, const std::string& imagePath);

    // Switches to another file: at once from the cache, or once its images have loaded (`async`). A
    // file that cannot be read is reported, the texture manager's default file is shown meanwhile, and
    // the file is tried again when its download is announced.
    void setSource(const std::string& path, bool async = true, bool force = false);
    void registerAsyncLoadEndHandle(eng::ScriptHandler handler) { _asyncLoadEndHandler = std::move(handler); }
    void unRegisterAsyncLoadEndHandle() { _asyncLoadEndHandler = {}; }
    // The pending source; empty when the node waits for nothing.
    const std::string& getPendingSource() const { return _pendingSource; }
    void clearPendingSource() { _pendingSource.clear(); }
    // Takes the data of the pending source when it is loaded, then has the waiting nodes served.
    void AsyncLoadBitmap();
    // Shows `data`, which the node has waited for, and calls the load-end handler once.
    void finishAsyncLoad(SPX_Data* data);

    // Playback. A missing action leaves the action as it is, or with `hideIfMissing` shows no frame.
    void SetAction(const char* name, int startFrame = 0, int loops = -1, float delayScale = 1.0F,
                   bool hideIfMissing = false);
    void NextFrame();
    void PrevFrame();
    void SetSequenceIndex(int index);
    int GetSequenceIndex() const { return _sequenceIndex; }
    int GetSequenceCount() const;
    // Milliseconds that the current entry lasts.
    unsigned int GetSequenceFrameDelay() const;
    // Only while stopped.
    void gotoAndPlay(int frame);
    // Only while playing.
    void gotoAndStop(int frame);
    bool IsPlayEnd() const { return _playEnd; }
    bool isStopped() const { return _stopped; }
    void SetDelay(unsigned int ms) { _delay = ms; }
    void setUpdateInterval(unsigned int ms) { _updateInterval = ms; }
    unsigned int getUpdateInterval() const { return _updateInterval; }
    void spxUpdate(float dt);
    void Update(std::uint32_t now);
    int GetActionCount() const;
    const char* GetActionName(int index) const;
    const std::string& getActionName() const { return _actionName; }
    int getActionIndex() const { return _actionIndex; }
    SPX_Action* getAction(int index) const;
    SPX_Frame* getFrame(int action, int index) const;
    // The frame shown now, or null.
    SPX_Frame* getCurrentFrame() const { return getFrame(_actionIndex, _sequenceIndex); }

    // Frame scripts.
    void addFrameScript(eng::ScriptHandler handler, const std::string& actionName, int frame, int loops = 0);
    void addFrameScripts(eng::ScriptHandler handler, const std::string& actionName,
                         const std::vector<int>& frames, int loops = 0);
    void removeFrameScript(int frame, int loops);
    bool isRegistFrameScript(int frame, int loops) const;
    void clearFrameScript(bool notify, int result);
    void scheduleFrameScript(eng::ScriptHandler handler) { _frameScriptHandler = std::move(handler); }
    void unScheduleFrameScript() { _frameScriptHandler = {}; }
    void updateFrameScript(float dt);
    std::size_t getFrameScriptCount() const { return _activeScripts.size() + _pendingScripts.size(); }

    // Touch.
    void setTouchEnabled(bool enabled) override;
    void registerScriptFunc(eng::ScriptHandler handler);
    void unregisterScriptTouchHandler() { _tapHandler = {}; }
    void registerTouchOutsideHandle(eng::ScriptHandler handler);
    void unRegisterTouchOutsideHandle() { _touchOutsideHandler = {}; }
    bool isTouchInside(eng::Touch* touch) override;
    const eng::Rect& getOffsetRect() const { return _offsetRect; }
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* /*touch*/, eng::EventTouch* /*event*/) override {}
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* /*touch*/, eng::EventTouch* /*event*/) override {}

    // Geometry, in frame units unless scaled.
    const eng::Size& getFrameContentSize(bool unscaled = false);
    int getMaxFrameHeight(bool unscaled = false) const;
    void setZeroFrameContentSize(const eng::Size& size) { _zeroFrameContentSize = size; }
    SPX_Point* getCustomPointByKey(const std::string& key, const char* actionName) const;
    void SetPosition(float x, float y) { setPosition(x, y); }
    int getTransform() const { return _transform; }
    void setTransform(int transform);
    void _updateTransform();
    eng::Point GetFlipPoint(eng::Point point) const;
    // A change shows at the next render, as the tiles are placed again.
    virtual bool getFlipX() const { return _flipX; }
    virtual void setFlipX(bool flip) {
        _forceRefresh = _forceRefresh || flip != _flipX;
        _flipX = flip;
    }
    virtual bool getFlipY() const { return _flipY; }
    virtual void setFlipY(bool flip) {
        _forceRefresh = _forceRefresh || flip != _flipY;
        _flipY = flip;
    }
    void setZOrder(int order) { setLocalZOrder(order); }
    void setOpacityModifyRGB(bool on) { _opacityModifyRGB = on; }
    bool isOpacityModifyRGB() const { return _opacityModifyRGB; }

    // Drawing.
    void draw(eng::Renderer& renderer, const eng::AffineTransform& transform, bool transformChanged) override;
    void Render();
    // A still picture of entry `index` of the named action (the current one when none is named), not
    // shown anywhere; null when there is no such frame.
    SPX_FrameNode* getSpxFrameNode(const char* actionName, int index);
    SPX_FrameNode* getFrameNode() const { return _frameNode.get(); }
    // Shows at the next render.
    void setDiscolored(bool discolored);
    void setShaderWhiteEnabled(bool on) { _shaderMode = on ? kShaderWhite : kShaderNone; }
    void setShaderUColorEnabled(bool on) { _shaderMode = on ? kShaderUColor : kShaderNone; }
    void setShaderShineEnabled(bool on) { _shaderMode = on ? kShaderShine : kShaderNone; }
    void setShaderWhiteRate(float rate) { _shaderRate = rate; }
    void setShaderUColorArguments(const eng::Color3B& color, float r, float g, float b);
    void setShaderShineArguments(const eng::Color3B& color, float rate);
    // Set by a change of action or data: the frame node builds its sprites again at the next render.
    bool isForceRefresh() const { return _forceRefresh; }
    void clearForceRefresh() { _forceRefresh = false; }

    void SetEventProc(SPX_ISpriteEvent* sink) { _eventSink = sink; }
    SPX_ISpriteEvent* GetEventProc() const { return _eventSink; }
    // Kept and released; no event calls it.
    void registerUpdateEndHandle(eng::ScriptHandler handler) { _updateEndHandler = std::move(handler); }
    void unRegisterUpdateEndHandle() { _updateEndHandler = {}; }

    void onEnter() override;
    void onExit() override;

private:
    enum ShaderMode { kShaderNone = 0, kShaderWhite = 1, kShaderUColor = 3, kShaderShine = 4 };

    void _updateSpxRect();
    void scheduleUpdate();
    void unscheduleUpdate();
    // Calls the script of an entry that is out of the lists already; the caller holds the node.
    void fire(const std::shared_ptr<eng::ScriptHandler>& handler, bool release, int result);
    void takeActionHandling(const std::string& actionName);
    void removeListeners();
    // `fallback` is shown when the file cannot be read; the first attempt also waits for its download.
    void setSourceOnce(const std::string& path, bool async, bool force, const std::string& fallback,
                       bool first);
    void loadBitmapsAsync(SPX_Data& data, const std::string& path);
    void textureListener(const std::string& image);

    SPX_Data* _data = nullptr;
    std::vector<eng::RefPtr<eng::Texture2D>> _skin;
    SPX_ISpriteEvent* _eventSink = nullptr;
    eng::Rect _offsetRect;
    std::string _actionName;
    int _actionIndex = 0;
    // Counts the passes that SetAction began, so that a step can tell whether a script began one meanwhile.
    unsigned int _passesBegun = 0;
    int _sequenceIndex = 0;
    std::uint32_t _lastFrameTime = 0;
    unsigned int _delay = 0;
    bool _playEnd = true;
    int _transform = 0;
    eng::ScriptHandler _frameScriptHandler;
    std::vector<SActionFrameCallback> _activeScripts;
    std::vector<SActionFrameCallback> _pendingScripts;
    eng::ScriptHandler _touchOutsideHandler;
    eng::ScriptHandler _asyncLoadEndHandler;
    eng::ScriptHandler _tapHandler;
    eng::ScriptHandler _updateEndHandler;
    bool _stopped = false;
    std::string _pendingSource;
    bool _forceRefresh = false;
    int _loops = -1;
    float _delayScale = 1.0F;
    eng::RefPtr<SPX_FrameNode> _frameNode;
    bool _flipX = false;
    bool _flipY = false;
    bool _opacityModifyRGB = false;
    eng::Size _frameSize;
    eng::Size _zeroFrameContentSize;
    std::uint32_t _lastUpdateTime = 0;
    float _accumulated = 0;
    unsigned int _updateInterval = 0;
    int _shaderMode = kShaderNone;
    float _shaderRate = 0;
    eng::Color3B _shaderColor;
    float _tintRates[3] = {};
    // Custom-event listener ids: 0 for none.
    int _dataListener = 0;
    std::map<std::string, int> _textureListeners;
};

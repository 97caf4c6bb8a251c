#pragma once

#include "engine/controls/layer.h"
#include "engine/scene/nine_patch.h"
#include "engine/scene/sprite.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/value_range.h"
#include "ui/lists/qz_scroll_view.h"

// A horizontal slider: a track, a filled part growing from its left end, and a thumb that the player
// drags. In one of two forms, fixed by its creation:
// - nine-patch: the filled part lies on a layer seen through a scroll view that only clips it, as wide
//   as the filled share;
// - sprite: the filled part is a sprite whose texture rectangle is cut to the filled width.
// Every value set is announced with the value-changed event. Scripts get four handlers, each called with
// {self}: change (at release, and on each move with live dragging), thumb drag (each move), thumb press
// and thumb release (only for a touch that began on the thumb, in the nine-patch form). Main thread.
//
// Touch input snaps to the snap interval in a way of its own, which scripts rely on: the remainder of the
// value by the interval is added or taken off, not the distance to the next multiple (see snapTo).
class QZSlider : public QZUIComponent {
public:
    QZSlider() = default;
    ~QZSlider() override;
    // Null when a part is missing.
    static QZSlider* create(eng::NinePatch* track, eng::NinePatch* progress, eng::NinePatch* thumb,
                            const eng::Rect& rect);
    static QZSlider* create(eng::Sprite* track, eng::Sprite* progress, eng::Sprite* thumb);

    // The rectangle is not used: the full travel is the filled part's width. 0 of 0 to 100.
    virtual bool initWithSprites(eng::NinePatch* track, eng::NinePatch* progress, eng::NinePatch* thumb,
                                 const eng::Rect& rect);
    virtual bool initWithSprites(eng::Sprite* track, eng::Sprite* progress, eng::Sprite* thumb);

    // Every part is retained, the new one before the old one goes. The plain-sprite setters only store.
    virtual eng::Sprite* getBackgroundSprite() const { return _backgroundSprite.get(); }
    virtual void setBackgroundSprite(eng::Sprite* sprite) { _backgroundSprite = eng::RefPtr(sprite); }
    virtual eng::Sprite* getProgressSprite() const { return _progressSprite.get(); }
    virtual void setProgressSprite(eng::Sprite* sprite) { _progressSprite = eng::RefPtr(sprite); }
    virtual eng::Sprite* getThumbSprite() const { return _thumbSprite.get(); }
    virtual void setThumbSprite(eng::Sprite* sprite) { _thumbSprite = eng::RefPtr(sprite); }
    // A nine-patch given while there is one of its kind takes the old one's anchor, position and size and
    // its place: the track on the slider at z 0, the thumb at z 2, the filled part on the progress layer.
    // The first of its kind is only stored.
    virtual eng::NinePatch* getBackgroundScale9Sprite() const { return _backgroundScale9Sprite.get(); }
    virtual void setBackgroundScale9Sprite(eng::NinePatch* patch);
    virtual eng::NinePatch* getProgressScale9Sprite() const { return _progressScale9Sprite.get(); }
    virtual void setProgressScale9Sprite(eng::NinePatch* patch);
    virtual eng::NinePatch* getThumbScale9Sprite() const { return _thumbScale9Sprite.get(); }
    virtual void setThumbScale9Sprite(eng::NinePatch* patch);
    // Stored only; neither moves a node.
    virtual eng::Layer* getProgressLayer() const { return _progressLayer.get(); }
    virtual void setProgressLayer(eng::Layer* layer) { _progressLayer = eng::RefPtr(layer); }
    virtual QZScrollView* getScrollView() const { return _scrollView.get(); }
    virtual void setScrollView(QZScrollView* view) { _scrollView = eng::RefPtr(view); }
    // Its width is the full travel of the nine-patch form's filled part.
    virtual eng::Rect getFullRect() const { return _fullRect; }
    virtual void setFullRect(const eng::Rect& rect) { _fullRect = rect; }
    virtual eng::Rect getProgressRect() const { return _progressRect; }
    virtual void setProgressRect(const eng::Rect& rect) { _progressRect = rect; }
    // Nine-patch form: where the scroll view lies. Sprite form: the filled sprite's position.
    virtual eng::Point getProgressOffset() const;
    virtual void setProgressOffset(const eng::Point& offset);
    // Nine-patch form: the thumb's shift, of its place and of the touches; the content then bounds the
    // track and the thumb. Sprite form: the thumb sprite's position.
    virtual eng::Point getThumbOffset() const;
    virtual void setThumbOffset(const eng::Point& offset);

    virtual float getValue() const { return _range.value; }
    virtual float getMinimumValue() const { return _range.minimum; }
    virtual float getMaximumValue() const { return _range.maximum; }
    // The range that touches may reach.
    virtual float getMinimumAllowedValue() const { return _range.minimumAllowed; }
    virtual void setMinimumAllowedValue(float value) { _range.minimumAllowed = value; }
    virtual float getMaximumAllowedValue() const { return _range.maximumAllowed; }
    virtual void setMaximumAllowedValue(float value) { _range.maximumAllowed = value; }
    virtual bool getLiveDragging() const { return _liveDragging; }
    virtual void setLiveDragging(bool live) { _liveDragging = live; }
    // 0 for none.
    virtual float getSnapInterval() const { return _snapInterval; }
    virtual void setSnapInterval(float interval) { _snapInterval = interval; }

    // Clamped to the minimum, then to the maximum; laid out and announced. It calls no script handler.
    void setValue(float value);
    // Also the minimum allowed; a minimum at or above the maximum lifts the maximum to it + 1.
    void setMinimumValue(float minimum);
    // Also the maximum allowed; a maximum at or below the minimum lowers the minimum to it - 1.
    void setMaximumValue(float maximum);
    // Places the thumb and cuts the filled part; nothing while a part of the form is missing. The
    // argument is not used.
    void needLayout(float = 0);

    // The nine-patch form's test marks a touch on the thumb; the sprite form's widens the bounds by the
    // thumb's width.
    bool IsTouchInside(eng::Touch* touch);
    // In the slider's space, x kept on the track.
    eng::Point locationFromTouch(eng::Touch* touch) const;
    // The value at the point's x, kept in the allowed range.
    float valueForLocation(const eng::Point& location) const;

    void registerChangeScriptFunc(eng::ScriptHandler handler) { _changeHandler = std::move(handler); }
    void unregisterChangeScriptFunc() { _changeHandler = eng::ScriptHandler(); }
    void registerThumbDragScriptFunc(eng::ScriptHandler handler) { _dragHandler = std::move(handler); }
    void unregisterThumbDragScriptFunc() { _dragHandler = eng::ScriptHandler(); }
    void registerThumbPressScriptFunc(eng::ScriptHandler handler) { _pressHandler = std::move(handler); }
    void unregisterThumbPressScriptFunc() { _pressHandler = eng::ScriptHandler(); }
    void registerThumbReleaseScriptFunc(eng::ScriptHandler handler) { _releaseHandler = std::move(handler); }
    void unregisterThumbReleaseScriptFunc() { _releaseHandler = eng::ScriptHandler(); }
    // Calls the slider's handler of that id with {self}. An id that is none of its four runs nothing.
    void executeScriptFunc(int handler);

    // Sprite form: the thumb is dimmed while disabled.
    void setEnabled(bool enabled) override;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onEnter() override;
    void onExit() override;

private:
    // The thumb of the form: the nine-patch or the sprite.
    eng::Sprite* thumb() const;
    // The touch's point on the track, the thumb offset taken off.
    eng::Point touchPoint(eng::Touch* touch) const;
    // The value at v, snapped with the threshold as a share of the interval.
    void snapTo(float value, double threshold);
    void releaseThumb();
    // A press that gets no more phases: deselected, the thumb's tint back, and no callback.
    void dropThumb();
    void call(const eng::ScriptHandler& handler);
    void replacePatch(eng::RefPtr<eng::NinePatch>& slot, eng::NinePatch* patch, eng::Node* parent, int z);

    eng::RefPtr<eng::Sprite> _backgroundSprite;
    eng::RefPtr<eng::Sprite> _progressSprite;
    eng::RefPtr<eng::Sprite> _thumbSprite;
    eng::RefPtr<eng::NinePatch> _backgroundScale9Sprite;
    eng::RefPtr<eng::NinePatch> _progressScale9Sprite;
    eng::RefPtr<eng::NinePatch> _thumbScale9Sprite;
    eng::RefPtr<eng::Layer> _progressLayer;
    eng::RefPtr<QZScrollView> _scrollView;
    eng::Rect _fullRect;
    eng::Rect _progressRect;
    eng::Point _progressOffset;
    eng::Point _thumbOffset;
    ValueRange _range{.maximumAllowed = 100};
    bool _liveDragging = false;
    float _snapInterval = 0;
    bool _ninePatchForm = true;
    bool _thumbPressed = false;
    bool _entered = false;
    eng::ScriptHandler _changeHandler;
    eng::ScriptHandler _dragHandler;
    eng::ScriptHandler _pressHandler;
    eng::ScriptHandler _releaseHandler;
};

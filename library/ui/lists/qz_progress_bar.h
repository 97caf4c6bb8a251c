#pragma once

#include "engine/scene/nine_patch.h"
#include "engine/scene/sprite.h"
#include "ui/core/qz_ui_component.h"
#include "ui/core/script_index.h"
#include "ui/core/value_range.h"
#include "ui/lists/qz_scissor.h"

#include <string>
#include <vector>

// A value shown as a partly filled bar, in one of three forms fixed by its creation:
// - nine-patch: a nine-patch track and bar; a scissor as wide as the filled part clips the bar;
// - layers: a nine-patch track and several nine-patch bars; the first is clipped as above, the others
//   lie full-length beneath it, and when the clipped one runs empty the next takes its place, full;
// - sprite: a track sprite and a bar sprite whose texture rectangle is cut to the filled width.
// Every value set is announced with the value-changed event, and has no script handler of its own.
// Every layout resets the minimum to 0, so a minimum only clamps the value of the call that sets it.
// Main thread.
class QZProgressBar : public QZUIComponent {
public:
    using Layers = std::vector<eng::RefPtr<eng::NinePatch>>;

    QZProgressBar() = default;
    // Null when a sprite is missing, or a layer list is empty or holds a null layer.
    static QZProgressBar* create(eng::NinePatch* track, eng::NinePatch* bar, const eng::Rect& fullRect,
                                 bool trackOnTop);
    static QZProgressBar* create(eng::NinePatch* track, const Layers& layers, const eng::Rect& fullRect,
                                 bool trackOnTop);
    static QZProgressBar* create(eng::Sprite* track, eng::Sprite* bar);

    // The nine-patch form, full at 100 of 100. The scissor's first view size is the size of fullRect.
    virtual bool initWithSprites(eng::NinePatch* track, eng::NinePatch* bar, const eng::Rect& fullRect,
                                 bool trackOnTop);
    // The sprite form, empty at 0 of 100.
    virtual bool initWithSprites(eng::Sprite* track, eng::Sprite* bar);
    // The layer form, full at 100 of 100 on its first layer.
    virtual bool initWithSprites(eng::NinePatch* track, const Layers& layers, const eng::Rect& fullRect,
                                 bool trackOnTop);

    // The setters of the parts retain the new one before releasing the old one; none places or adds it.
    virtual eng::Sprite* getBackgroundSprite() const { return _backgroundSprite.get(); }
    virtual void setBackgroundSprite(eng::Sprite* sprite) { _backgroundSprite = eng::RefPtr(sprite); }
    virtual eng::Sprite* getProgressSprite() const { return _progressSprite.get(); }
    virtual void setProgressSprite(eng::Sprite* sprite) { _progressSprite = eng::RefPtr(sprite); }
    virtual eng::NinePatch* getBackgroundScale9Sprite() const { return _backgroundScale9Sprite.get(); }
    virtual void setBackgroundScale9Sprite(eng::NinePatch* patch) {
        _backgroundScale9Sprite = eng::RefPtr(patch);
    }
    // The bar that is clipped: in the layer form, the active layer.
    virtual eng::NinePatch* getProgressScale9Sprite() const { return _progressScale9Sprite.get(); }
    virtual void setProgressScale9Sprite(eng::NinePatch* patch) {
        _progressScale9Sprite = eng::RefPtr(patch);
    }
    virtual Layers getProgressVector() const { return _progressVector; }
    // Replaces the layers of the layer form, whose first then shows full; other forms, and a list that
    // is empty or holds a null layer, change nothing.
    virtual void setProgressVector(const Layers& layers);
    // Stored only, but for the first view size of the scissor.
    virtual eng::Rect getFullRect() const { return _fullRect; }
    virtual void setFullRect(const eng::Rect& rect) { _fullRect = rect; }
    virtual eng::Rect getProgressRect() const { return _progressRect; }
    virtual void setProgressRect(const eng::Rect& rect) { _progressRect = rect; }

    virtual float getValue() const { return _range.value; }
    virtual float getMinimumValue() const { return _range.minimum; }
    virtual float getMaximumValue() const { return _range.maximum; }
    virtual float getMinimumAllowedValue() const { return _range.minimumAllowed; }
    virtual void setMinimumAllowedValue(float value) { _range.minimumAllowed = value; }
    virtual float getMaximumAllowedValue() const { return _range.maximumAllowed; }
    virtual void setMaximumAllowedValue(float value) { _range.maximumAllowed = value; }
    // In the sprite form its x follows the filled width.
    virtual eng::Point getEffectSkinPos() const { return _effectSkinPos; }
    virtual void setEffectSkinPos(const eng::Point& position) { _effectSkinPos = position; }
    // The full width of the sprite form's bar.
    virtual float getProgressWidth() const { return _progressWidth; }
    virtual void setProgressWidth(float width) { _progressWidth = width; }
    // The active layer, counted from 0. A negative index is refused.
    virtual float getProgressIndex() const { return _progressIndex; }
    virtual void setProgressIndex(float index);
    // The node that clips the nine-patch bar; retained.
    virtual QZScissor* getScissor() const { return _scissor.get(); }
    virtual void setScissor(QZScissor* scissor) { _scissor = eng::RefPtr(scissor); }

    // Clamped to the minimum, then to the maximum; then laid out and announced.
    void setValue(float value);
    // (value - minimum) / (maximum - minimum); 1, as drawn, when the two are equal.
    float getProgress() const;
    // Also the minimum allowed value; a minimum at or above the maximum lifts the maximum to it + 1.
    void setMinimumValue(float minimum);
    // Also the maximum allowed value; a maximum at or below the minimum lowers the minimum to it - 1.
    void setMaximumValue(float maximum);
    void setMaxValue(float maximum) { setMaximumValue(maximum); }
    float getMaxValue() const { return getMaximumValue(); }
    // Nothing when both are as they are; otherwise one clamp, layout and announcement.
    void setMaxAndValue(float maximum, float value);
    // The value at the fraction of the way from the minimum to the maximum.
    void setProcess(float fraction);
    // The layout pass; the argument is not used.
    void needLayout(float);

    // The active layer, counted from 1; a layer past int, which a script may set, reads as the largest.
    int getProgressIndexLua() const {
        return _progressIndex < static_cast<float>(INT_MAX) ? toScriptIndex(static_cast<int>(_progressIndex))
                                                            : INT_MAX;
    }
    // Mirrors the bar once and for good: it fills from its right end. False changes nothing.
    void setFlix(bool flix);
    // The bar's left end at its vertical middle, in the bar's space.
    void setBarSkinPosition(float x, float y);
    eng::Point getBarSkinPosition() const;
    void setTrackSkinPosition(float x, float y);
    eng::Point getTrackSkinPosition() const;
    // The sprite form's bar or track from an image file, where the old one was; the width of the bar
    // and the layout stay as they were. The nine-patch forms, and a file that makes no sprite, change
    // nothing.
    void setBarSkin(const std::string& file);
    void setTrackSkin(const std::string& file);

    // These do nothing.
    void setEffectSkin(const std::string&) {}
    void setEffectSkinAnchorPoint(float, float) {}
    eng::Point getEffectSkinAnchorPoint() const { return {}; }
    void registerChangeScriptFunc(eng::ScriptHandler) {}

private:
    void initBase(eng::Node* track);
    void layoutNinePatch();
    void layoutSprite();
    // Layers from the last down to the second, each centred on the track beneath the active one.
    void placeLowerLayers();
    // Puts the layer at the origin of the scissor, alone there.
    void clipLayer(eng::NinePatch* layer);
    void replaceSkin(eng::RefPtr<eng::Sprite>& skin, const std::string& file, const eng::Point& anchor,
                     int z);
    float fraction() const;

    eng::RefPtr<eng::Sprite> _backgroundSprite;
    eng::RefPtr<eng::Sprite> _progressSprite;
    eng::RefPtr<eng::NinePatch> _backgroundScale9Sprite;
    eng::RefPtr<eng::NinePatch> _progressScale9Sprite;
    Layers _progressVector;
    eng::Rect _fullRect;
    eng::Rect _progressRect;
    ValueRange _range;
    eng::Point _effectSkinPos;
    float _progressWidth = 0;
    float _progressIndex = 0;
    eng::RefPtr<QZScissor> _scissor;
    bool _ninePatchForm = true;
    bool _layered = false;
    bool _trackOnTop = false;
    bool _flix = false;
};

#pragma once

#include "ui/core/qz_ui_component.h"

#include <cstdint>
#include <map>
#include <string>

namespace eng {
class Dictionary;
class NinePatch;
} // namespace eng

class QZLinkLabel;

// A push button drawn with one nine-patch skin per control state and an optional link label holding a
// text per state. It zooms while pressed when asked, takes touches in its bounds enlarged, tells a tap
// from a double tap, and sends the control events. Its tap handler is the component's and is called with
// {self}; the double-tap handler too. It reports no press to the components above it. A skin's
// preferred size is its content size. Main thread.
class QZButton : public QZUIComponent {
public:
    // The tag of the zoom action.
    static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001U);

    QZButton();
    ~QZButton() override;
    // Null when initButtonStyle fails.
    static QZButton* create(QZLinkLabel* label, eng::NinePatch* skin);
    // The component's initialisation, then the label (a child at z-order 1, its own zoom and taps off)
    // and the skin of the normal state, touch on, the anchor in the middle and used for the position.
    bool initButtonStyle(QZLinkLabel* label, eng::NinePatch* skin);
    bool init() override { return initButtonStyle(nullptr, nullptr); }

    // Shows the skin of the current state at the button's centre, and takes the button's size from the
    // label and the skin; the skin follows the label plus padding while adjustSkin is on.
    void needsLayout() override;
    // Shows the skin of the current state and takes its size, leaving the label alone.
    virtual void skinLayout();

    // Texts and dimensions reach the label's states 1, 2 and 4; without a label, getters give empty values.
    virtual std::string getTextForState(int state) const;
    virtual void setTextForState(const std::string& text, int state);
    virtual eng::Size getLabelDimensionForState(int state) const;
    virtual void setLabelDimensionForState(const eng::Size& dimensions, int state);
    // Always white; the setter does nothing.
    virtual eng::Color3B getLabelColorForState(int state) const;
    virtual void setLabelColorForState(const eng::Color3B& color, int state);
    // The normal, highlighted and disabled texts.
    virtual void setText(const std::string& text);
    std::string getText() const { return getTextForState(kNormal); }

    // The state's skin, else the normal state's, else null.
    virtual eng::NinePatch* getSkinForState(int state) const;
    // Replaces the state's skin, which becomes a hidden child of the button; sized to the preferred size
    // when there is one.
    virtual void setSkinForState(eng::NinePatch* skin, int state);
    // A new dictionary of the skins by state. Setting one keeps its skins under integer keys, without
    // adding them as children or laying out.
    virtual eng::Dictionary* getSkinDispatchMap() const;
    virtual void setSkinDispatchMap(eng::Dictionary* skins);

    virtual bool getAdjustSkin() const { return _adjustSkin; }
    virtual void setAdjustSkin(bool adjust) { _adjustSkin = adjust; }
    // In points. The single setters only store; setPadding also lays out.
    virtual float getPaddingX() const { return _paddingX; }
    virtual void setPaddingX(float padding) { _paddingX = padding; }
    virtual float getPaddingY() const { return _paddingY; }
    virtual void setPaddingY(float padding) { _paddingY = padding; }
    void setPadding(float x, float y);
    // These only store.
    virtual QZLinkLabel* getCurrentLabel() const;
    virtual void setCurrentLabel(QZLinkLabel* label);
    virtual eng::NinePatch* getBackgroundSkin() const;
    virtual void setBackgroundSkin(eng::NinePatch* skin);
    // The zero size lets the skins follow the label; another size fixes every skin of the map to it, a
    // side of 0 taken from the label plus padding.
    virtual eng::Size getPreferredSize() const { return _preferredSize; }
    virtual void setPreferredSize(const eng::Size& size);

    virtual bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    // In seconds.
    virtual float getZoomTouchTime() const { return _zoomTouchTime; }
    virtual void setZoomTouchTime(float seconds) { _zoomTouchTime = seconds; }
    virtual float getZoomTouchScale() const { return _zoomTouchScale; }
    virtual void setZoomTouchScale(float scale) { _zoomTouchScale = scale; }
    void setZoomTouchScaleWithTime(float scale, float seconds);

    // Called with {self} in place of the tap handler for the second of two touch ends within 200 ms.
    virtual void registerDoubleScriptFunc(eng::ScriptHandler handler) { _doubleHandler = std::move(handler); }
    void unregisterDoubleScriptFunc() { _doubleHandler = eng::ScriptHandler(); }
    int getDoubleScriptHandler() const { return _doubleHandler.getId(); }

    // Factors of the bounds about their centre: at a touch's begin, only along sides shorter than 60
    // points, and at its move and end.
    void extendTouchBeginRect(float ratio) { extendTouchBeginRect(ratio, ratio); }
    void extendTouchBeginRect(float x, float y) { _touchBeginRatio = {x, y}; }
    void extendTouchEndRect(float ratio) { extendTouchEndRect(ratio, ratio); }
    void extendTouchEndRect(float x, float y) { _touchEndRatio = {x, y}; }
    // Without a parent, false. Unless unconditional, a side at least 60 points long is not enlarged.
    bool isTouchInsideWithRatio(eng::Touch* touch, eng::Point ratio, bool unconditional);

    // Also the label's state. A locked button claims touches and does nothing with them.
    void setCurrentState(int state, bool lock);
    int getCurrentState() const { return getState(); }
    bool isStateLocked() const { return _stateLocked; }
    // The touch of the last drag or release outside the button; null before one.
    eng::Touch* getOutsideTouch() const { return _outsideTouch.get(); }

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    // Also the label's state, and the zoom when asked: to the zoom scale times the scale that the
    // button was given, while highlighted, enabled and not selected.
    void setHighlighted(bool highlighted) override;
    // The scale that the zoom returns to.
    void setScale(float scale) override;
    void onExit() override;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

private:
    void showSkin();

    bool _adjustSkin = false;
    float _paddingX = 8;
    float _paddingY = 8;
    eng::RefPtr<QZLinkLabel> _currentLabel;
    eng::RefPtr<eng::NinePatch> _backgroundSkin;
    eng::Size _preferredSize;
    bool _zoomOnTouchDown = false;
    float _zoomTouchTime = 0.05F;
    float _zoomTouchScale = 1.1F;
    std::map<int, eng::RefPtr<eng::NinePatch>> _skins;
    eng::ScriptHandler _doubleHandler;
    bool _initialised = false;
    bool _stateLocked = false;
    bool _noLabel = false;
    // Engine clock milliseconds, cut to 32 bits, of the touch end that armed the double tap.
    std::uint32_t _lastTapTime = 0;
    bool _tapArmed = false;
    eng::Point _touchBeginRatio{1.6F, 1.6F};
    eng::Point _touchEndRatio{2.0F, 2.0F};
    eng::Size _ratioLimit{60, 60};
    float _baseScale = 1;
    eng::RefPtr<eng::Touch> _outsideTouch;
};

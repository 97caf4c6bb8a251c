#pragma once

#include "ui/core/qz_ui_component.h"

#include <map>

namespace eng {
class Dictionary;
}

// A button that shows one node of its own per control state, any node: a sprite, a label. It zooms while
// pressed, takes touches in its bounds enlarged for small buttons, can refuse a second finger while
// one is down, sends the control events, and calls its tap handler with {self, tag}. Main thread.
class QZSimpleButton : public QZUIComponent {
public:
    // The tag of the zoom actions.
    static constexpr int kZoomActionTag = static_cast<int>(0xCCCB0001U);

    QZSimpleButton();
    ~QZSimpleButton() override;
    // Null when init fails.
    static QZSimpleButton* create(eng::Node* node);
    // The component's initialisation, then touch on, the node for the normal state, the anchor in the
    // middle and used for the position, white at full opacity.
    bool init(eng::Node* node);
    bool init() override { return init(nullptr); }

    std::uint8_t getOpacity() const override { return Node::getOpacity(); }
    // The button's own, then that of each of its children of the moment.
    void setOpacity(std::uint8_t opacity) override;

    eng::Node* getCurStateNode() const { return _curStateNode.get(); }
    void setCurStateNode(eng::Node* node) { _curStateNode = eng::RefPtr<eng::Node>(node); }
    bool getZoomOnTouchDown() const { return _zoomOnTouchDown; }
    void setZoomOnTouchDown(bool zoom) { _zoomOnTouchDown = zoom; }
    // In seconds.
    float getZoomTouchTime() const { return _zoomTouchTime; }
    void setZoomTouchTime(float seconds) { _zoomTouchTime = seconds; }
    float getZoomTouchScale() const { return _zoomTouchScale; }
    void setZoomTouchScale(float scale) { _zoomTouchScale = scale; }
    void setZoomTouchScaleWithTime(float scale, float seconds);
    // The bounce style: a zoom in always runs to its end before the button shrinks back.
    bool getZoomTouchNewType() const { return _zoomTouchNewType; }
    void setZoomTouchNewType(bool bounce) { _zoomTouchNewType = bounce; }

    // Replaces the node of the state, which becomes a hidden child of the button.
    void setNodeForState(eng::Node* node, unsigned int state);
    // The state's node, else the normal state's, else null.
    eng::Node* getNodeForState(unsigned int state) const;
    // A new dictionary of the nodes by state. Setting one keeps its nodes under integer keys, without
    // adding them as children or laying out.
    eng::Dictionary* getStateNodeDispatchMap() const;
    void setStateNodeDispatchMap(eng::Dictionary* nodes);

    // A locked button claims touches and does nothing with them.
    void setCurrentState(int state, bool lock);
    int getCurrentState() const { return getState(); }

    // The tap handler of the button, apart from the component's; it does not change touch handling.
    void registerScriptFunc(eng::ScriptHandler handler) { _tapHandler = std::move(handler); }
    void unregisterScriptFunc() { _tapHandler = eng::ScriptHandler(); }
    int getScriptHandler() const { return _tapHandler.getId(); }

    // The layer's script touch handler, with its settings kept in the user object, a dictionary, under
    // "touchMode" (0 all at once, 1 one by one), "priority" and "swallowTouches". A change of a setting
    // installs the listener again while "touchEnabled" holds true there.
    void registerScriptTouchFunction(eng::ScriptHandler handler, bool multiTouch = false, int priority = 0,
                                     bool swallow = true);
    // Records the flag in the user object and installs, or removes, a listener of those settings that
    // hands each phase to the script touch handler.
    void setTouchEnabledForLayer(bool enabled);

    void setSingleTouch(bool single) { _singleTouch = single; }
    bool isSingleTouch() const { return _singleTouch; }
    // Factors of the bounds along each side shorter than 150 points: at a touch's begin, and at its move
    // and end.
    void extendTouchBeginRect(float ratio) { extendTouchBeginRect(ratio, ratio); }
    void extendTouchBeginRect(float x, float y) { _touchBeginRatio = {x, y}; }
    void extendTouchEndRect(float ratio) { extendTouchEndRect(ratio, ratio); }
    void extendTouchEndRect(float x, float y) { _touchEndRatio = {x, y}; }
    bool isTouchInsideWithRatio(eng::Touch* touch, eng::Point ratio);
    // The touch of the last drag or release outside the button; null before one.
    eng::Touch* getOutsideTouch() const { return _outsideTouch.get(); }

    void setHighlighted(bool highlighted) override;
    void needsLayout() override;
    void onExit() override;

    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

private:
    bool zoomsIn() const { return isHighlighted() && isEnabled() && !isSelected(); }
    void runZoom(float scale);
    void zoomActionCallback();
    // Ends the press of a touch that was counted, without events: for a button that stops taking it.
    void releasePress(eng::Touch* touch);
    // Takes the highlight of a press away, and puts an unlocked button back to normal.
    void endPress();
    eng::Dictionary* touchSettings();
    void removeLayerListener();

    eng::RefPtr<eng::Node> _curStateNode;
    bool _zoomOnTouchDown = true;
    float _zoomTouchTime = 0.05F;
    float _zoomTouchScale = 1.1F;
    bool _zoomTouchNewType = false;
    std::map<unsigned int, eng::RefPtr<eng::Node>> _stateNodes;
    bool _stateLocked = false;
    eng::ScriptHandler _tapHandler;
    bool _initialised = false;
    eng::Point _touchBeginRatio{1.4F, 1.4F};
    eng::Point _touchEndRatio{2.0F, 2.0F};
    // The claimed touches that are counted, each once: a touch that a locked button or a second finger
    // in single-touch mode claims is not among them.
    std::map<int, eng::RefPtr<eng::Touch>> _activeTouches;
    bool _singleTouch = true;
    eng::RefPtr<eng::Touch> _outsideTouch;
};

#pragma once

#include "engine/script/script_handler.h"
#include "ui/core/qz_hbox.h"
#include "ui/core/qz_slide_switch_sprite.h"
#include "ui/core/qz_ui_component.h"

// An on/off switch of three nodes of the script's: the on and the off node side by side in a horizontal
// box, and a thumb below the box that slides between a stop on the left (on) and one on the right (off).
// A tap toggles it; after a drag, lifting the finger on the left half turns it on and on the right half
// off. Every change sends the value-changed event at once, and calls the switch handler with {self},
// while the switch is in a scene, once the thumb has arrived. Main thread.
class QZSlideSwitch : public QZUIComponent {
public:
    ~QZSlideSwitch() override;
    // Autoreleased; null when a node is missing.
    static QZSlideSwitch* create(eng::Node* onNode, eng::Node* offNode, eng::Node* thumbNode, float itemGap);
    // The stops lie half a thumb inside the box's ends; the switch starts off, and takes touches.
    bool initWithSwitchNode(eng::Node* onNode, eng::Node* offNode, eng::Node* thumbNode, float itemGap);

    // Each setter retains the new node before releasing the old one; none moves anything.
    virtual eng::Node* getOnNode() const { return _onNode.get(); }
    virtual void setOnNode(eng::Node* node) { _onNode = eng::RefPtr<eng::Node>(node); }
    virtual eng::Node* getOffNode() const { return _offNode.get(); }
    virtual void setOffNode(eng::Node* node) { _offNode = eng::RefPtr<eng::Node>(node); }
    virtual eng::Node* getThumbNode() const { return _thumbNode.get(); }
    virtual void setThumbNode(eng::Node* node) { _thumbNode = eng::RefPtr<eng::Node>(node); }
    virtual QZHBox* getScrollBox() const { return _scrollBox.get(); }
    virtual void setScrollBox(QZHBox* box) { _scrollBox = eng::RefPtr<QZHBox>(box); }
    virtual float getItemGap() const { return _itemGap; }
    virtual void setItemGap(float gap) { _itemGap = gap; }

    bool isOn() const { return _on; }
    bool hasMoved() const { return _moved; }
    QZSlideSwitchSprite* getSlideSprite() const { return _slideSprite.get(); }
    // Animated: the thumb takes 0.2 s to its stop, and the handler runs when it gets there.
    void setOn(bool on, bool animated);
    void onSwitchDown() { executeScriptFunc(); }
    void executeScriptFunc();
    // A handler replaces the last one; none releases it.
    void registerSwitchFunc(eng::ScriptHandler handler) { _switchHandler = std::move(handler); }
    void unregisterSwitchFunc() { _switchHandler = eng::ScriptHandler(); }
    // In the switch's own space.
    eng::Point locationFromTouch(eng::Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchMoved(eng::Touch* touch, eng::EventTouch* event) override;
    // Reports the release to the parent; calls no tap handler.
    void onTouchEnded(eng::Touch* touch, eng::EventTouch* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::EventTouch* event) override;

private:
    // What the end of a touch turns the switch to.
    void decide(eng::Touch* touch);
    // Moves the thumb to the stop of the state, sliding when asked, without the value-changed event.
    void placeThumb(bool animated);

    eng::RefPtr<eng::Node> _onNode;
    eng::RefPtr<eng::Node> _offNode;
    eng::RefPtr<eng::Node> _thumbNode;
    eng::RefPtr<QZHBox> _scrollBox;
    float _itemGap = 0;
    eng::RefPtr<QZSlideSwitchSprite> _slideSprite;
    float _touchOffset = 0;
    bool _moved = false;
    bool _on = false;
    bool _inScene = false;
    eng::ScriptHandler _switchHandler;
};

#pragma once

#include "engine/controls/layer.h"
#include "engine/core/weak_ptr.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

// A layer with a state and control events, the base of widgets. Enabled from construction. Main
// thread.
class ENG_EXPORT Control : public Layer {
public:
    // The states by which widgets look their skins and texts up.
    enum State { kNormal = 1, kHighlighted = 2, kDisabled = 4, kSelected = 8 };
    // Control events, as bits.
    enum Event {
        kTouchDown = 1 << 0,
        kDragInside = 1 << 1,
        kDragOutside = 1 << 2,
        kDragEnter = 1 << 3,
        kDragExit = 1 << 4,
        kTouchUpInside = 1 << 5,
        kTouchUpOutside = 1 << 6,
        kTouchCancel = 1 << 7,
        kValueChanged = 1 << 8,
    };
    // The sender and the one event sent.
    using Action = std::function<void(Control* sender, int event)>;

    static Control* create();
    // The layer's, then the normal state, enabled, neither selected nor highlighted.
    bool init() override;

    void setState(int state) { _state = state; }
    int getState() const { return _state; }
    // Disabling also puts the control in the disabled state, enabling in the normal one.
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    virtual bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    virtual bool isHighlighted() const { return _highlighted; }
    // Lays the control out after a change of state; nothing here.
    virtual void needsLayout() {}

    // The action runs for each of the events. The target names the action for its removal and is not
    // retained; once it is destroyed its actions run no more. A null target's action runs for as long
    // as it stays.
    void addTargetWithActionForControlEvents(Ref* target, Action action, int events);
    // Of that target, or of every target for a null one; scripts' handlers stay.
    void removeTargetWithActionForControlEvents(Ref* target, int events);
    // A script's handler for the events, called with (sender, event). One per event: a new one replaces
    // the last.
    void registerControlEventHandler(ScriptHandler handler, int events);
    void unregisterControlEventHandler(int events);
    // Runs the actions and handlers of each event, lowest bit first, those of one event in the order of
    // their adding. One that is added or removed meanwhile counts from the next event on.
    virtual void sendActionsForControlEvents(int events);

    // Whether the touch lies in the control's bounding box, in its parent's space.
    virtual bool isTouchInside(Touch* touch);
    // The touch's location in the parent's space; the world's for a control without a parent.
    Point getTouchLocation(const Touch* touch) const;

private:
    struct Target {
        WeakPtr<Ref> target;
        bool named;
        int events;
        Action action;
    };

    int _state = kNormal;
    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    std::vector<Target> _targets;
    // One per event bit; a handler registered for several events is shared by them.
    std::shared_ptr<ScriptHandler> _handlers[9];
};

} // namespace eng

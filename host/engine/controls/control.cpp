/*
 * Keeps a control's flags and delivers its events, first to native actions and then to the script
 * handler of the event. The flag setters store the new value before they call needsLayout(), so an
 * override reads current flags. Sending takes the event mask apart bit by bit and works on copies
 * and held references, since the callbacks may change the tables or drop the control.
 */
#include "engine/controls/control.h"

#include "engine/input/touch.h"

#include <bit>

namespace eng {

Control* Control::create() {
    auto control = makeRef<Control>();
    return control->init() ? autoreleased(control) : nullptr;
}

bool Control::init() {
    if (!Layer::init()) {
        return false;
    }
    // The fields are set directly, so no layout runs from here.
    _state = kNormal;
    _enabled = true;
    _selected = false;
    _highlighted = false;
    return true;
}

void Control::setEnabled(bool enabled) {
    _enabled = enabled;
    _state = enabled ? kNormal : kDisabled;
    needsLayout();
}

void Control::setSelected(bool selected) {
    _selected = selected;
    needsLayout();
}

void Control::setHighlighted(bool highlighted) {
    _highlighted = highlighted;
    needsLayout();
}

void Control::addTargetWithActionForControlEvents(Ref* target, Action action, int events) {
    if (action && events != 0) {
        // The flag tells an action added without a target from one whose target has died: both
        // read as null later.
        _targets.push_back({target, target != nullptr, events, std::move(action)});
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, int events) {
    for (auto it = _targets.begin(); it != _targets.end();) {
        if (!target || it->target.get() == target) {
            // Clears only the given events: a mask of 33 less 32 keeps 1 and the entry stays,
            // while a mask that reaches 0 is erased.
            it->events &= ~events;
        }
        it = it->events == 0 ? _targets.erase(it) : it + 1;
    }
}

void Control::registerControlEventHandler(ScriptHandler handler, int events) {
    const std::shared_ptr<ScriptHandler> shared = std::make_shared<ScriptHandler>(std::move(handler));
    for (int bit = 0; bit < static_cast<int>(std::size(_handlers)); ++bit) {
        if ((events & (1 << bit)) != 0) {
            _handlers[bit] = shared;
        }
    }
}

void Control::unregisterControlEventHandler(int events) {
    for (int bit = 0; bit < static_cast<int>(std::size(_handlers)); ++bit) {
        if ((events & (1 << bit)) != 0) {
            _handlers[bit] = nullptr;
        }
    }
}

void Control::sendActionsForControlEvents(int events) {
    // An action may remove this control, or change its targets.
    const RefPtr<Control> self(this);
    for (int bit = 0; bit < static_cast<int>(std::size(_handlers)); ++bit) {
        const int event = 1 << bit;
        if ((events & event) == 0) {
            continue;
        }
        // Each target is held while the actions run: one may drop another.
        std::vector<std::pair<RefPtr<Ref>, Action>> actions;
        for (const Target& target : _targets) {
            Ref* const live = target.target.get();
            // A named target that has died is passed over; an unnamed one goes in as null.
            if ((target.events & event) != 0 && (live || !target.named)) {
                actions.emplace_back(live, target.action);
            }
        }
        for (const auto& [target, action] : actions) {
            action(this, event);
        }
        // The local pointer keeps the handler alive if the script unregisters or replaces it while
        // it runs.
        if (const std::shared_ptr<ScriptHandler> handler = _handlers[bit]) {
            handler->call({static_cast<Ref*>(this), event});
        }
    }
}

bool Control::isTouchInside(Touch* touch) {
    return touch && getBoundingBox().containsPoint(getTouchLocation(touch));
}

Point Control::getTouchLocation(const Touch* touch) const {
    // A null touch counts as the world's origin.
    const Point world = touch ? touch->getLocation() : Point{};
    return getParent() ? getParent()->convertToNodeSpace(world) : world;
}

} // namespace eng

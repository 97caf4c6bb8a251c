#pragma once

#include "engine/input/touch.h"

#include <functional>

namespace eng {

class Node;

// What the event dispatcher calls with touches. It holds a reference to each listener that it has
// added, and the listener knows where: under the scene-graph priority of a node, which it does not
// retain, or under a fixed priority. Main thread.
class ENG_EXPORT EventListener : public Ref {
public:
    // A disabled listener gets nothing, and claims nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // Between its adding and its removal.
    bool isRegistered() const { return _registered; }
    // Null unless it was added with a node's scene-graph priority.
    Node* getSceneGraphNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener() = default;

private:
    friend class TouchDispatch;

    Node* _node = nullptr;
    int _fixedPriority = 0;
    // The order of adding, among listeners that are otherwise equal.
    unsigned long long _arrival = 0;
    bool _enabled = true;
    bool _registered = false;
};

// Takes one finger at a time. The began callback says whether the listener claims the touch; only a
// claimant then hears of its moves and its end or cancel, wherever its node has gone meanwhile.
class ENG_EXPORT EventListenerTouchOneByOne : public EventListener {
public:
    using Began = std::function<bool(Touch*, EventTouch*)>;
    using Phase = std::function<void(Touch*, EventTouch*)>;

    static EventListenerTouchOneByOne* create() {
        return autoreleased(makeRef<EventListenerTouchOneByOne>());
    }

    // A swallowing claimant hides the touch from every listener after it.
    void setSwallowTouches(bool swallows) { _swallows = swallows; }
    bool isSwallowTouches() const { return _swallows; }

    // Without a began callback the listener claims nothing.
    Began onTouchBegan;
    Phase onTouchMoved;
    Phase onTouchEnded;
    Phase onTouchCancelled;

private:
    bool _swallows = false;
};

// Takes, in each phase, every finger that no swallowing claimant has hidden. It comes after all the
// one-by-one listeners.
class ENG_EXPORT EventListenerTouchAllAtOnce : public EventListener {
public:
    // The touches are those of the event.
    using Phase = std::function<void(const std::vector<Touch*>&, EventTouch*)>;

    static EventListenerTouchAllAtOnce* create() {
        return autoreleased(makeRef<EventListenerTouchAllAtOnce>());
    }

    Phase onTouchesBegan;
    Phase onTouchesMoved;
    Phase onTouchesEnded;
    Phase onTouchesCancelled;
};

} // namespace eng

#pragma once

#include "engine/input/touch_listener.h"

#include <unordered_map>
#include <vector>

namespace eng {

// The touch listeners of the event dispatcher, and the claims that they hold on the fingers. Main
// thread.
//
// Order: fixed negative priorities, lowest first; then scene-graph listeners, front-most node first
// (the reverse of the drawing order: global z, then local z and order of arrival), several of one node
// in the order of their adding; then fixed priorities from 0 up. All the one-by-one listeners come
// before all the all-at-once ones. Only listeners of nodes in the running scene take part; hidden
// nodes do.
//
// A listener removed during a dispatch is not called again, and lives until the dispatch is over; one
// added during a dispatch takes part from the next touch on. Offering a new touch walks the running
// scene; a move, end or cancel costs only what its claimants and the all-at-once listeners cost.
class TouchDispatch {
public:
    TouchDispatch() = default;
    TouchDispatch(const TouchDispatch&) = delete;

    // With a node, under its scene-graph priority, else under the fixed priority. Throws for a null
    // listener and for one that is added already.
    void add(EventListener* listener, Node* node, int fixedPriority);
    // Ignores a listener that is not added.
    void remove(EventListener* listener);
    void removeForNode(const Node* node, bool withDescendants);
    void removeAll();
    long count() const { return static_cast<long>(_registry.size()); }

    void dispatch(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches);

private:
    struct Claims {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
    };

    // Both give whether the touch is swallowed.
    bool offer(Touch& touch, EventTouch& event);
    bool passOn(Touch& touch, EventTouch& event);
    void tellAllAtOnce(const std::vector<RefPtr<EventListenerTouchAllAtOnce>>& listeners,
                       EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches);
    void sort();
    std::vector<Claims>::iterator findClaims(const Touch& touch);

    std::unordered_map<EventListener*, RefPtr<EventListener>> _registry;
    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    // In the order of dispatch, as of the last sort; valid while nothing has been added or removed since.
    std::vector<EventListenerTouchOneByOne*> _oneByOne;
    std::vector<EventListenerTouchAllAtOnce*> _allAtOnce;
    bool _unsorted = false;
    std::vector<Claims> _claims;
    unsigned long long _lastArrival = 0;
};

} // namespace eng

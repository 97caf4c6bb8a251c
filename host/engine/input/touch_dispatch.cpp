/*
 * Keeps the touch listeners, decides their order and hands each batch of touches to them. sort()
 * turns the registry and the per-node lists into two ordered lists, one for each kind of listener.
 * For each touch of a batch, dispatch() goes through offer(), which asks the one-by-one listeners
 * and records the claimants, or through passOn(), which calls the recorded ones. What no claimant
 * swallowed goes to tellAllAtOnce() in a single call. Callbacks may add or remove listeners, so
 * the loops that call them run over retaining copies and test takesPart() just before each call.
 */
#include "engine/input/touch_dispatch.h"

#include "engine/core/director.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <tuple>

namespace eng {
namespace {

// One listener with its sort keys. Fixed-priority listeners use only the arrival; scene-graph ones
// use all three keys.
struct Placed {
    float globalZ;
    std::size_t drawIndex;
    unsigned long long arrival;
    EventListener* listener;
};

// Walks the scene in the order in which it is drawn, hidden nodes included.
class DrawingOrder {
public:
    using ByNode = std::unordered_map<const Node*, std::vector<EventListener*>>;

    explicit DrawingOrder(const ByNode& byNode) : _byNode(byNode) {}

    void walk(Node& node) {
        // The split below at local z 0 needs the children in order.
        node.sortAllChildren();
        const Node::Children& children = node.getChildren();
        std::size_t index = 0;
        for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
            walk(*children[index]);
        }
        // Counted between the two groups of children: with children at local z -1 and 2, the first
        // gets index 1, the node 2 and the last 3. Nodes without listeners are counted too, which
        // leaves harmless gaps.
        ++_drawIndex;
        if (const auto found = _byNode.find(&node); found != _byNode.end()) {
            // A script may give NaN, which would leave the order undefined.
            const float globalZ = std::isnan(node.getGlobalZOrder()) ? 0 : node.getGlobalZOrder();
            for (EventListener* listener : found->second) {
                // The arrival stays 0 here, as only TouchDispatch may read it from the listener;
                // sort() fills it in.
                placed.push_back({globalZ, _drawIndex, 0, listener});
            }
        }
        for (; index < children.size(); ++index) {
            walk(*children[index]);
        }
    }

    std::vector<Placed> placed;

private:
    const ByNode& _byNode;
    std::size_t _drawIndex = 0;
};

// By event code; a one-by-one listener's began callback is a case of its own.
constexpr EventListenerTouchOneByOne::Phase EventListenerTouchOneByOne::*kOneByOnePhases[] = {
    nullptr, &EventListenerTouchOneByOne::onTouchMoved, &EventListenerTouchOneByOne::onTouchEnded,
    &EventListenerTouchOneByOne::onTouchCancelled};
// Entry 0 is filled here, as the began phase takes the same path as the others.
constexpr EventListenerTouchAllAtOnce::Phase EventListenerTouchAllAtOnce::*kAllAtOncePhases[] = {
    &EventListenerTouchAllAtOnce::onTouchesBegan, &EventListenerTouchAllAtOnce::onTouchesMoved,
    &EventListenerTouchAllAtOnce::onTouchesEnded, &EventListenerTouchAllAtOnce::onTouchesCancelled};

// Asked anew before each call, since an earlier callback may have disabled or removed the
// listener, or taken its node out of the running scene.
bool takesPart(const EventListener& listener) {
    return listener.isRegistered() && listener.isEnabled() &&
           (!listener.getSceneGraphNode() || listener.getSceneGraphNode()->isRunning());
}

template <class Callback, class... Arguments>
void callCopy(const Callback& callback, Arguments&&... arguments) {
    // A copy, since the callback may replace itself or destroy its listener.
    if (callback) {
        const Callback copy = callback;
        copy(std::forward<Arguments>(arguments)...);
    }
}

} // namespace

void TouchDispatch::add(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        throw std::invalid_argument("there is no listener to add");
    }
    if (listener->_registered) {
        throw std::invalid_argument("the listener is added already");
    }
    listener->_registered = true;
    listener->_node = node;
    // A node overrides the given priority.
    listener->_fixedPriority = node ? 0 : fixedPriority;
    // A listener that is removed and added again gets a new number, so it goes behind its equals.
    listener->_arrival = ++_lastArrival;
    // The only lasting reference apart from claims; the per-node and sorted lists hold bare
    // pointers and rely on it.
    _registry.emplace(listener, listener);
    if (node) {
        _byNode[node].push_back(listener);
    }
    _unsorted = true;
}

void TouchDispatch::remove(EventListener* listener) {
    if (!listener || !listener->_registered) {
        return;
    }
    listener->_registered = false;
    if (const Node* node = std::exchange(listener->_node, nullptr)) {
        const auto found = _byNode.find(node);
        // The entry must exist, since add() made it and it is erased only with its last listener.
        std::erase(found->second, listener);
        if (found->second.empty()) {
            _byNode.erase(found);
        }
    }
    for (Claims& claims : _claims) {
        // An entry left without claimants stays until its touch ends, is cancelled or begins
        // again, and swallows nothing.
        std::erase_if(claims.claimants,
                      [listener](const auto& claimant) { return claimant.get() == listener; });
    }
    _unsorted = true;
    // Released last, out of the registry: its destruction may remove other listeners.
    const auto found = _registry.find(listener);
    const RefPtr<EventListener> held = std::move(found->second);
    _registry.erase(found);
}

void TouchDispatch::removeForNode(const Node* node, bool withDescendants) {
    if (!node) {
        return;
    }
    if (const auto found = _byNode.find(node); found != _byNode.end()) {
        // A copy, since remove() erases from this very list and drops the map entry with the last
        // listener.
        for (EventListener* listener : std::vector(found->second)) {
            remove(listener);
        }
    }
    if (withDescendants) {
        // A copy again: releasing a listener may run code that changes the children.
        for (const auto& child : Node::Children(node->getChildren())) {
            removeForNode(child.get(), true);
        }
    }
}

void TouchDispatch::removeAll() {
    // Moved into a local, so that the listeners are released only on return, when the members are
    // already cleared.
    const auto registry = std::exchange(_registry, {});
    for (const auto& [listener, held] : registry) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
    _byNode.clear();
    _oneByOne.clear();
    _allAtOnce.clear();
    _claims.clear();
    // Empty lists are in order as they are.
    _unsorted = false;
}

void TouchDispatch::sort() {
    std::vector<Placed> fixed;
    for (const auto& [listener, held] : _registry) {
        if (!listener->_node) {
            fixed.push_back({0, 0, listener->_arrival, listener});
        }
    }
    std::ranges::sort(fixed, {}, [](const Placed& placed) {
        // Lowest priority first, then the earlier added.
        return std::tuple(placed.listener->_fixedPriority, placed.arrival);
    });
    // Splits the list around the scene-graph listeners: of -5, 0 and 3, only -5 comes before them.
    const auto firstPositive = std::ranges::find_if(
        fixed, [](const Placed& placed) { return placed.listener->_fixedPriority >= 0; });

    DrawingOrder order(_byNode);
    // Listeners whose node is not reached by this walk get no place in either list, though they
    // stay registered.
    if (Scene* scene = Director::getInstance()->getRunningScene(); scene && !_byNode.empty()) {
        order.walk(*scene);
    }
    for (Placed& placed : order.placed) {
        placed.arrival = placed.listener->_arrival;
    }
    // Front-most first: what is drawn last.
    std::ranges::sort(order.placed, [](const Placed& first, const Placed& second) {
        // Negation and complement reverse the first two keys: at equal global z, draw index 5
        // comes before 3, as ~5 is less than ~3. The arrival stays ascending, for several
        // listeners of one node.
        return std::tuple(-first.globalZ, ~first.drawIndex, first.arrival) <
               std::tuple(-second.globalZ, ~second.drawIndex, second.arrival);
    });

    _oneByOne.clear();
    _allAtOnce.clear();
    const auto place = [this](const Placed& placed) {
        if (auto* oneByOne = dynamic_cast<EventListenerTouchOneByOne*>(placed.listener)) {
            _oneByOne.push_back(oneByOne);
        } else if (auto* allAtOnce = dynamic_cast<EventListenerTouchAllAtOnce*>(placed.listener)) {
            _allAtOnce.push_back(allAtOnce);
        }
    };
    std::for_each(fixed.begin(), firstPositive, place);
    std::ranges::for_each(order.placed, place);
    std::for_each(firstPositive, fixed.end(), place);
    _unsorted = false;
}

std::vector<TouchDispatch::Claims>::iterator TouchDispatch::findClaims(const Touch& touch) {
    // Compared by address, which cannot be reused while the entry holds its reference to the
    // touch.
    return std::ranges::find_if(_claims, [&touch](const Claims& claims) { return claims.touch == &touch; });
}

void TouchDispatch::dispatch(EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches) {
    if (touches.empty()) {
        return;
    }
    const bool began = code == EventTouch::EventCode::Began;
    // A new touch sorts every time, because nodes may have moved in the scene without any listener
    // being added or removed. Later phases go by claims and need the sort only for the all-at-once
    // list.
    if (began || _unsorted) {
        sort();
    }
    // Taken before any callback runs, so an all-at-once listener added by one of them waits for
    // the next dispatch.
    const std::vector<RefPtr<EventListenerTouchAllAtOnce>> allAtOnce(_allAtOnce.begin(), _allAtOnce.end());
    const auto event = makeRef<EventTouch>(code, touches);
    std::vector<RefPtr<Touch>> unswallowed;
    for (std::size_t index = 0; index < touches.size(); ++index) {
        Touch& touch = *touches[index];
        // Each further new touch meets the scene and the listeners as they are now.
        if (began && index > 0) {
            sort();
        }
        if (!(began ? offer(touch, *event) : passOn(touch, *event))) {
            unswallowed.push_back(touches[index]);
        }
    }
    if (!unswallowed.empty() && !allAtOnce.empty()) {
        tellAllAtOnce(allAtOnce, code, unswallowed);
    }
}

bool TouchDispatch::offer(Touch& touch, EventTouch& event) {
    // A finger that lands again starts afresh.
    if (const auto old = findClaims(touch); old != _claims.end()) {
        _claims.erase(old);
    }
    const std::vector<RefPtr<EventListenerTouchOneByOne>> listeners(_oneByOne.begin(), _oneByOne.end());
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimants;
    bool swallowed = false;
    for (const auto& listener : listeners) {
        if (!takesPart(*listener) || !listener->onTouchBegan) {
            continue;
        }
        // Copied for the same reason as in callCopy, which gives no result and so cannot serve
        // here.
        const EventListenerTouchOneByOne::Began began = listener->onTouchBegan;
        if (began(&touch, &event)) {
            claimants.push_back(listener);
            if (listener->isSwallowTouches()) {
                swallowed = true;
                // Later listeners are not even asked, so a swallowing claimant is the last in its
                // list.
                break;
            }
        }
    }
    // A claimant that its own callback removed holds no claim.
    std::erase_if(claimants, [](const auto& claimant) { return !claimant->isRegistered(); });
    if (!claimants.empty()) {
        _claims.push_back({&touch, std::move(claimants)});
    }
    return swallowed;
}

bool TouchDispatch::passOn(Touch& touch, EventTouch& event) {
    const auto found = findClaims(touch);
    if (found == _claims.end()) {
        return false;
    }
    // A copy, since a callback may remove listeners, which edits the stored list.
    const auto claimants = found->claimants;
    const EventTouch::EventCode code = event.getEventCode();
    if (code != EventTouch::EventCode::Moved) {
        // An end or cancel gives up the claims before the callbacks run, while the iterator is
        // still valid.
        _claims.erase(found);
    }
    for (const auto& listener : claimants) {
        if (!takesPart(*listener)) {
            // A swallowing claimant that is disabled is passed over here, so the touch goes on to
            // the all-at-once listeners for that phase.
            continue;
        }
        callCopy(listener.get()->*kOneByOnePhases[static_cast<int>(code)], &touch, &event);
        if (listener->isSwallowTouches()) {
            return true;
        }
    }
    return false;
}

void TouchDispatch::tellAllAtOnce(const std::vector<RefPtr<EventListenerTouchAllAtOnce>>& listeners,
                                  EventTouch::EventCode code, const std::vector<RefPtr<Touch>>& touches) {
    // A new event, for the first one also holds the swallowed touches: of two fingers with one
    // swallowed, listeners get one, in the event as in the list.
    const auto event = makeRef<EventTouch>(code, touches);
    std::vector<Touch*> handed;
    for (const auto& touch : touches) {
        handed.push_back(touch.get());
    }
    for (const auto& listener : listeners) {
        if (!takesPart(*listener)) {
            continue;
        }
        callCopy(listener.get()->*kAllAtOncePhases[static_cast<int>(code)], handed, event.get());
    }
}

} // namespace eng

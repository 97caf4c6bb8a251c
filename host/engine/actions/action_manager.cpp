/*
 * Keeps a list of running actions and steps them from one scheduler callback. addAction() starts
 * an action and appends it; removal only empties its entry, and the next update() erases emptied
 * entries before stepping. Positions in the list therefore hold throughout a step, although
 * callbacks may add or remove actions.
 */
#include "engine/actions/action_manager.h"

#include "engine/core/scheduler.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <stdexcept>

namespace eng {
namespace {

Singleton<ActionManager>& instance() {
    static Singleton<ActionManager> manager;
    return manager;
}

} // namespace

bool ActionManager::Running::holds(const Action* held) const {
    return action.get() == held;
}

ActionManager* ActionManager::getInstance() {
    return instance().get();
}

ActionManager* ActionManager::existing() {
    return instance().existing();
}

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) {
        throw std::invalid_argument("there is no action to run, or no node to run it on");
    }
    // An action may have a target without being listed here, as a part of a composite does. It may
    // also be listed without one, if it stopped itself during the current step. Either way it is
    // refused.
    if (action->getTarget() ||
        std::ranges::any_of(_running, [&](const Running& running) { return running.holds(action); })) {
        throw std::invalid_argument("the action runs already");
    }
    ensureScheduled();
    // The entry is added only after the start, so a start that throws leaves none behind.
    action->startWithTarget(target);
    _running.push_back({target, action});
}

void ActionManager::removeAction(Action* action) {
    const auto found =
        std::ranges::find_if(_running, [&](const Running& running) { return running.holds(action); });
    // A null action would match an entry already emptied, hence the test.
    if (action && found != _running.end()) {
        remove(*found, true);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    const auto found = std::ranges::find_if(_running, [&](const Running& running) {
        return running.target == target && running.action && running.action->getTag() == tag;
    });
    if (found != _running.end()) {
        remove(*found, true);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Indices, as a stop may start other actions.
    for (std::size_t index = 0; index < _running.size(); ++index) {
        // The size is read anew each round, so actions that a stop adds to this target are removed
        // as well.
        if (_running[index].target == target && _running[index].action) {
            remove(_running[index], true);
        }
    }
}

void ActionManager::forgetTarget(const Node* target) {
    for (Running& running : _running) {
        if (running.target == target && running.action) {
            // Without stopping, no override of stop() runs on a target that is being destroyed.
            remove(running, false);
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const auto found = std::ranges::find_if(_running, [&](const Running& running) {
        return running.target == target && running.action && running.action->getTag() == tag;
    });
    return found == _running.end() ? nullptr : found->action.get();
}

long ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return std::ranges::count_if(
        _running, [&](const Running& running) { return running.target == target && running.action; });
}

void ActionManager::update(float elapsed) {
    std::erase_if(_running, [](const Running& running) { return !running.action; });
    // The count is fixed before the loop: with three entries, one added by the first step lands at
    // index 3 and waits for the next frame.
    for (std::size_t index = 0, count = _running.size(); index < count; ++index) {
        if (!_running[index].action || !_running[index].target->isRunning() ||
            _running[index].target->isPaused()) {
            continue;
        }
        // Both stay alive through the step, whatever its callbacks do.
        const RefPtr<Node> target = _running[index].target;
        const RefPtr<Action> action = _running[index].action;
        action->step(elapsed);
        // The step may have removed the action, or grown the list and moved its entries, so the
        // entry is looked up again by index.
        if (_running[index].holds(action.get()) && action->isDone()) {
            remove(_running[index], true);
        }
    }
}

void ActionManager::ensureScheduled() {
    Scheduler* scheduler = Scheduler::getInstance();
    if (!scheduler->isScheduled(this, &ActionManager::update)) {
        scheduler->schedule(this, &ActionManager::update);
    }
}

// The entry is emptied before the stop, which may reach the manager again.
void ActionManager::remove(Running& running, bool stopping) {
    // The local reference keeps the action alive through its stop. That stop may add actions and
    // move the list's storage, so `running` must not be used after it.
    const RefPtr<Action> action = std::move(running.action);
    running.action = nullptr;
    if (stopping) {
        action->stop();
    } else if (action->getTarget()) {
        // The qualified call clears the target and bypasses any override.
        action->Action::stop();
    }
}

} // namespace eng

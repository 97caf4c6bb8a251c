#pragma once

#include "engine/actions/action.h"

#include <vector>

namespace eng {

class Node;

// Steps the running actions of all nodes, once in each frame of the scheduler, in the order of their
// start. The actions of a node that is not running stand still. It retains the actions, not their
// targets: a node's destruction or cleanup removes its actions. Time counts from the manager's last tick,
// and an action started while the manager steps waits for the next frame. An action may stop itself,
// and its callbacks may remove or destroy its target. Main thread.
class ActionManager : public Ref {
public:
    static ActionManager* getInstance();
    // Null if there is none yet.
    static ActionManager* existing();

    // Starts the action on the target. Throws for a null one, or for one that runs already.
    void addAction(Action* action, Node* target);
    // Stopping calls the action's stop().
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Forgets the target's actions without stopping them: the target is being destroyed.
    void forgetTarget(const Node* target);

    // The first running one with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    long getNumberOfRunningActionsInTarget(const Node* target) const;

    void update(float elapsed);

private:
    struct Running {
        Node* target;
        // Null once it is removed.
        RefPtr<Action> action;

        bool holds(const Action* held) const;
    };

    void ensureScheduled();
    void remove(Running& running, bool stopping);

    // Removed entries stay until the next update.
    std::vector<Running> _running;
};

} // namespace eng

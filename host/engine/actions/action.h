#pragma once

#include "engine/core/ref.h"

namespace eng {

class Node;

// Changes a node over time. The action manager steps it once a frame from its start on the node until it
// is done or stopped; an action runs on one node at a time. It does not retain its target: the manager
// keeps the target alive while it steps the action. Main thread.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Remembers the target and what the action starts from.
    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; a stopped action changes nothing more.
    virtual void stop();
    virtual bool isDone() const { return true; }
    // Seconds since the last step.
    virtual void step(float elapsed);
    // The action at a fraction of its course: 0 at the start, 1 at the end. An ease may give values
    // outside [0, 1].
    virtual void update(float progress);

    // A new autoreleased action of the same kind and values, not started; null for a kind that cannot be
    // copied.
    virtual Action* clone() const { return nullptr; }
    // A new autoreleased action that undoes this one, or null where there is none.
    virtual Action* reverse() const { return nullptr; }

    // Null while it is not running.
    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;

private:
    int _tag = kInvalidTag;
};

// An action with an end, after its duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override { return nullptr; }
    FiniteTimeAction* reverse() const override { return nullptr; }

private:
    float _duration = 0;
};

// An action that runs over its duration. A subclass overrides update(). Its progress is the elapsed time
// over the duration, clamped to [0, 1]; the last update has a progress of exactly 1, also for a duration
// of 0, and a first step of 0 s gives a progress of 0.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval() = default;
    explicit ActionInterval(float duration) { initWithDuration(duration); }

    // False, and the duration unchanged, for one that is negative or not a number.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float elapsed) override;
    // Seconds since the start.
    float getElapsed() const { return _elapsed; }

    ActionInterval* clone() const override { return nullptr; }
    ActionInterval* reverse() const override { return nullptr; }

private:
    float _elapsed = 0;
    bool _done = false;
};

// An action that does everything at once: its one update has a progress of 1.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return _done; }
    void step(float elapsed) override;

    ActionInstant* clone() const override { return nullptr; }
    ActionInstant* reverse() const override { return nullptr; }

private:
    bool _done = false;
};

} // namespace eng

#pragma once

#include "engine/actions/action.h"

#include <vector>

// The actions that run other actions: one after another, together, or again.
namespace eng {

using FiniteTimeActions = std::vector<RefPtr<FiniteTimeAction>>;

// Runs its parts one after another. Each part starts when the one before it has ended, and each gets
// its own last update with a progress of 1, also when a long frame passes several. The progress only
// moves forward through the parts: an ease that goes back stays in the current part.
class Sequence : public ActionInterval {
public:
    // Throws for a null part.
    explicit Sequence(FiniteTimeActions parts);
    static Sequence* create(FiniteTimeActions parts) {
        return autoreleased(makeRef<Sequence>(std::move(parts)));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    // Null if a part gives none.
    Sequence* clone() const override;
    // The parts' reverses in the reverse order; null if a part has none.
    Sequence* reverse() const override;

private:
    FiniteTimeActions _parts;
    // Where each part ends, in seconds from the start.
    std::vector<float> _ends;
    std::size_t _current = 0;
    bool _currentStarted = false;
};

// Runs its parts together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    // Throws for a null part.
    explicit Spawn(FiniteTimeActions parts);
    static Spawn* create(FiniteTimeActions parts) { return autoreleased(makeRef<Spawn>(std::move(parts))); }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    FiniteTimeActions _parts;
    std::vector<bool> _ended;
};

// Runs an action a number of times, each time from its start and to its last update with a progress of 1.
// Zero times does nothing.
class Repeat : public ActionInterval {
public:
    // Throws for a null action.
    Repeat(FiniteTimeAction* action, unsigned int times);
    static Repeat* create(FiniteTimeAction* action, unsigned int times) {
        return autoreleased(makeRef<Repeat>(action, times));
    }

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    RefPtr<FiniteTimeAction> _action;
    unsigned int _times;
    unsigned int _completed = 0;
    bool _started = false;
};

// Runs an interval action again and again; it is never done. The time of a frame that runs past the end
// of a round carries over into the next.
class RepeatForever : public ActionInterval {
public:
    // Throws for a null action.
    explicit RepeatForever(ActionInterval* action);
    static RepeatForever* create(ActionInterval* action) {
        return autoreleased(makeRef<RepeatForever>(action));
    }

    void startWithTarget(Node* target) override;
    void step(float elapsed) override;
    bool isDone() const override { return false; }
    void stop() override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

private:
    RefPtr<ActionInterval> _action;
};

} // namespace eng

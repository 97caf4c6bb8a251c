#pragma once

#include "engine/actions/action.h"

#include <string>

namespace eng {

// What an action tween drives: a node that also derives from this.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    // The property's value at this point of the tween; `key` names the property.
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

// Takes a named property of its target along a straight line from one value to another. A target that
// is no ActionTweenDelegate is left alone.
class ActionTween : public ActionInterval {
public:
    ActionTween(float duration, std::string key, float from, float to)
        : ActionInterval(duration), _key(std::move(key)), _from(from), _to(to) {}
    static ActionTween* create(float duration, const std::string& key, float from, float to) {
        return autoreleased(makeRef<ActionTween>(duration, key, from, to));
    }

    void update(float progress) override;
    ActionTween* clone() const override { return create(getDuration(), _key, _from, _to); }
    ActionTween* reverse() const override { return create(getDuration(), _key, _to, _from); }

private:
    std::string _key;
    float _from;
    float _to;
};

} // namespace eng

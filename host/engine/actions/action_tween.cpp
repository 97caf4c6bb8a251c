/*
 * Hands the target a linearly interpolated value: from 10 to 20, progress 0.25 gives 12.5.
 */
#include "engine/actions/action_tween.h"

#include "engine/scene/node.h"

namespace eng {

void ActionTween::update(float progress) {
    if (auto* delegate = dynamic_cast<ActionTweenDelegate*>(_target)) {
        delegate->updateTweenAction(_from + (_to - _from) * progress, _key);
    }
}

} // namespace eng

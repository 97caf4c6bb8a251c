/*
 * Makes the single change of each instant action in update, whatever the progress, and only while
 * there is a target.
 */
#include "engine/actions/instant_actions.h"

#include "engine/scene/node.h"

namespace eng {

void Show::update(float) {
    if (_target) {
        _target->setVisible(true);
    }
}

// Defined out of line because Hide is declared after Show.
ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Hide::update(float) {
    if (_target) {
        _target->setVisible(false);
    }
}

void ToggleVisibility::update(float) {
    if (_target) {
        _target->setVisible(!_target->isVisible());
    }
}

void Place::update(float) {
    if (_target) {
        _target->setPosition(_position);
    }
}

} // namespace eng

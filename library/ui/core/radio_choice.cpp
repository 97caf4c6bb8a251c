/*
 * Moves a radio group's selection between options and has the group's Looks show each change, with
 * tap and select sharing the current and the last index.
 */
#include "ui/core/radio_choice.h"

#include "engine/scene/node.h"

void RadioChoice::unselect(const Looks& looks, int index) const {
    if (eng::Node* option = index >= 0 ? looks.optionAt(index) : nullptr) {
        looks.show(option, false);
    }
}

bool RadioChoice::tap(const Looks& looks, eng::Node* option, int tag) {
    if (_current == -1) {
        _last = -1;
    } else {
        if (looks.showsSelected(option)) {
            return false;
        }
        // After taps on 2 and then 5, the last index is 2 and the current one 5.
        _last = _current;
        unselect(looks, _current);
    }
    _current = tag;
    if (tag != -1) {
        looks.show(option, true);
    }
    return true;
}

void RadioChoice::select(const Looks& looks, int index, int count) {
    unselect(looks, _last);
    // Unselecting comes first, so that selecting the current index again leaves it shown as
    // selected.
    unselect(looks, _current);
    if (index >= 0 && index < count) {
        _current = index;
        if (eng::Node* option = looks.optionAt(index)) {
            looks.show(option, true);
        }
    } else {
        _current = -1;
    }
    _last = -1;
}

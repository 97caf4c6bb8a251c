#pragma once

#include <climits>

// Scripts count indexes from 1, the widgets from 0. An index may be any int: the ends of int stay where
// they are, naming nothing either way.
inline int fromScriptIndex(int index) {
    return index == INT_MIN ? INT_MIN : index - 1;
}

inline int toScriptIndex(int index) {
    return index == INT_MAX ? INT_MAX : index + 1;
}

#pragma once

#include "engine/core/geometry.h"

namespace eng {

struct KeyboardInfo {
    Rect begin;
    Rect end;
    // Seconds.
    float duration = 0;
};

// While it lives, it hears of the soft keyboard. Main thread.
class ImeDelegate {
public:
    ImeDelegate();
    ImeDelegate(const ImeDelegate&) = delete;
    virtual ~ImeDelegate();

    virtual void keyboardWillShow(const KeyboardInfo&) {}
    virtual void keyboardDidShow(const KeyboardInfo&) {}
    virtual void keyboardWillHide(const KeyboardInfo&) {}
    virtual void keyboardDidHide(const KeyboardInfo&) {}
};

using KeyboardNotification = void (ImeDelegate::*)(const KeyboardInfo&);

// Calls every delegate.
void dispatchKeyboardNotification(KeyboardNotification notification, const KeyboardInfo& info);

} // namespace eng

#pragma once

#include "engine/core/geometry.h"

#include <cstddef>
#include <string>

namespace eng {

struct KeyboardInfo {
    Rect begin;
    Rect end;
    // Seconds.
    float duration = 0;
};

// While it lives, it hears of the soft keyboard; the one attached also receives what is typed.
// Main thread.
class ImeDelegate {
public:
    ImeDelegate();
    ImeDelegate(const ImeDelegate&) = delete;
    virtual ~ImeDelegate();

    // Takes the place of the attached delegate when this one may attach and that one may detach.
    // True when this one is attached afterwards.
    virtual bool attachWithIME();
    // True when this one was attached and may detach.
    virtual bool detachWithIME();
    virtual bool canAttachWithIME() { return false; }
    virtual bool canDetachWithIME() { return false; }

    // The text is not null; it need not end in a zero.
    virtual void insertText(const char* /*text*/, std::size_t /*length*/) {}
    virtual void replaceText(const char* /*text*/, std::size_t /*length*/) {}
    virtual void deleteBackward() {}
    virtual std::string getContentText() { return {}; }

    virtual void keyboardWillShow(const KeyboardInfo&) {}
    virtual void keyboardDidShow(const KeyboardInfo&) {}
    virtual void keyboardWillHide(const KeyboardInfo&) {}
    virtual void keyboardDidHide(const KeyboardInfo&) {}
};

using KeyboardNotification = void (ImeDelegate::*)(const KeyboardInfo&);

// Calls every delegate.
void dispatchKeyboardNotification(KeyboardNotification notification, const KeyboardInfo& info);

// The keyboard's state as the Java side reports it: 1 will show, 2 did show, 3 will hide, 4 did hide, each
// over the whole window in 0.5 s. Other values do nothing.
void dispatchKeyboardStatus(int status);

// The delegate attached, or null.
ImeDelegate* attachedImeDelegate();

// To the attached delegate. An empty insertion reaches nobody; an empty replacement does.
void dispatchInsertText(const char* text, std::size_t length);
void dispatchReplaceText(const char* text, std::size_t length);
void dispatchDeleteBackward();

} // namespace eng

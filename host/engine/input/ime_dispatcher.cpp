/*
 * Keeps track of the objects that listen to the soft keyboard and of the one that receives typed
 * text. Delegates register themselves for as long as they live; keyboard notifications go to all
 * of them, while text goes only to the attached one.
 */
#include "engine/input/ime_dispatcher.h"

#include "engine/core/director.h"
#include "engine/core/listener_list.h"

namespace eng {
namespace {

// Never deleted, so a delegate destroyed during program exit can still remove itself.
auto& delegates = *new ListenerList<ImeDelegate*>;
ImeDelegate* attached = nullptr;

} // namespace

ImeDelegate::ImeDelegate() {
    delegates.add(this);
}

// Detaches without asking canDetachWithIME(), as the pointer would otherwise dangle.
ImeDelegate::~ImeDelegate() {
    if (attached == this) {
        attached = nullptr;
    }
    delegates.removeIf([this](const ImeDelegate* delegate) { return delegate == this; });
}

bool ImeDelegate::attachWithIME() {
    if (attached == this) {
        return true;
    }
    // The delegate being replaced is only asked for permission; its detachWithIME() is not called.
    if (!canAttachWithIME() || (attached && !attached->canDetachWithIME())) {
        return false;
    }
    attached = this;
    return true;
}

bool ImeDelegate::detachWithIME() {
    if (attached != this || !canDetachWithIME()) {
        return false;
    }
    attached = nullptr;
    return true;
}

void dispatchKeyboardNotification(KeyboardNotification notification, const KeyboardInfo& info) {
    delegates.forEach([&](ImeDelegate* delegate) { (delegate->*notification)(info); });
}

void dispatchKeyboardStatus(int status) {
    constexpr KeyboardNotification kByStatus[] = {
        &ImeDelegate::keyboardWillShow, &ImeDelegate::keyboardDidShow, &ImeDelegate::keyboardWillHide,
        &ImeDelegate::keyboardDidHide};
    // Status 1 is entry 0, so 3 selects keyboardWillHide.
    if (status >= 1 && status <= std::ssize(kByStatus)) {
        const Rect window{{}, Director::getInstance()->getWinSize()};
        dispatchKeyboardNotification(kByStatus[status - 1], {window, window, 0.5F});
    }
}

ImeDelegate* attachedImeDelegate() {
    return attached;
}

void dispatchInsertText(const char* text, std::size_t length) {
    if (attached && text && length > 0) {
        attached->insertText(text, length);
    }
}

void dispatchReplaceText(const char* text, std::size_t length) {
    if (attached) {
        // A null text becomes an empty one, which keeps the promise that delegates get no null.
        attached->replaceText(text ? text : "", text ? length : 0);
    }
}

void dispatchDeleteBackward() {
    if (attached) {
        attached->deleteBackward();
    }
}

} // namespace eng

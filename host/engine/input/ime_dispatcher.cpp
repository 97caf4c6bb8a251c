#include "engine/input/ime_dispatcher.h"

#include "engine/core/listener_list.h"

namespace eng {
namespace {

auto& delegates = *new ListenerList<ImeDelegate*>;

} // namespace

ImeDelegate::ImeDelegate() {
    delegates.add(this);
}

ImeDelegate::~ImeDelegate() {
    delegates.removeIf([this](const ImeDelegate* delegate) { return delegate == this; });
}

void dispatchKeyboardNotification(KeyboardNotification notification, const KeyboardInfo& info) {
    delegates.forEach([&](ImeDelegate* delegate) { (delegate->*notification)(info); });
}

} // namespace eng

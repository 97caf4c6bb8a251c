#pragma once

#include "desktop/surface.h"

#include <jni.h>

namespace desktop {

// The Java side's soft keyboard, as the launcher sees it: whether it is shown, and the keys that reach
// it, which it sends to the game. Main thread, once the Java side has loaded the library. Each method
// throws std::runtime_error when Java fails.
class JavaKeyboard {
public:
    JavaKeyboard();
    JavaKeyboard(const JavaKeyboard&) = delete;
    ~JavaKeyboard();

    bool isShown();
    // Typed, Backspace and Return events; the Java side drops them while it is hidden.
    void hand(const Surface::Event& typing);

private:
    // `what` is for the error.
    void check(const char* what);

    JNIEnv* _env = nullptr;
    jclass _view = nullptr;
    jmethodID _isShown = nullptr;
    jmethodID _type = nullptr;
    jmethodID _pressReturn = nullptr;
    jmethodID _deleteBackward = nullptr;
};

} // namespace desktop

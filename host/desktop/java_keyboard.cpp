/*
 * Calls the static methods of the Java keyboard view through JNI. The constructor looks up the
 * class and its methods once; after that, isShown asks for the state and hand turns each typing
 * event into one call. A Java exception is cleared and thrown again as a C++ one.
 */
#include "desktop/java_keyboard.h"

#include "engine/jni/java_vm.h"

#include <stdexcept>
#include <string>

namespace desktop {
namespace {

constexpr const char* kKeyboardView = "com/mirovale/view/textinput/KeyboardView";

} // namespace

JavaKeyboard::JavaKeyboard() : _env(eng::jni::getEnv()) {
    if (!_env) {
        throw std::runtime_error("no Java VM for the keyboard");
    }
    const auto view = eng::jni::loadClass(_env, kKeyboardView);
    if (!view) {
        throw std::runtime_error(std::string("Java failed: ") + kKeyboardView);
    }
    // `view` gives up its reference when the constructor ends; the global one keeps the class, and
    // with it the method ids, valid until the destructor. It must be set before the lookups below,
    // which use it.
    _view = static_cast<jclass>(_env->NewGlobalRef(view.get()));
    const auto method = [&](const char* name, const char* signature) {
        jmethodID id = _env->GetStaticMethodID(_view, name, signature);
        check(name);
        return id;
    };
    _isShown = method("isShown", "()Z");
    _type = method("type", "(Ljava/lang/String;)V");
    _pressReturn = method("pressReturn", "()V");
    _deleteBackward = method("deleteBackward", "()V");
}

JavaKeyboard::~JavaKeyboard() {
    _env->DeleteGlobalRef(_view);
}

bool JavaKeyboard::isShown() {
    const bool shown = _env->CallStaticBooleanMethod(_view, _isShown) == JNI_TRUE;
    // After an exception the value in `shown` means nothing, but then this throws before it is
    // returned.
    check("KeyboardView.isShown");
    return shown;
}

void JavaKeyboard::hand(const Surface::Event& typing) {
    switch (typing.kind) {
    case Surface::Event::Kind::Typed:
        // The temporary Java string lives until the end of this statement, so it outlasts the
        // call.
        _env->CallStaticVoidMethod(_view, _type, eng::jni::toJava(_env, typing.text).get());
        break;
    case Surface::Event::Kind::Backspace:
        _env->CallStaticVoidMethod(_view, _deleteBackward);
        break;
    case Surface::Event::Kind::Return:
        _env->CallStaticVoidMethod(_view, _pressReturn);
        break;
    default:
        // Other kinds of event make no call, so there is nothing to check.
        return;
    }
    check("KeyboardView typing");
}

void JavaKeyboard::check(const char* what) {
    if (eng::jni::clearException(_env, true)) {
        throw std::runtime_error(std::string("Java failed: ") + what);
    }
}

} // namespace desktop

#include "ui/text/keyboard_bridge.h"

#include "engine/core/main_thread_queue.h"
#include "engine/input/ime_dispatcher.h"
#include "engine/jni/java_call.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

using eng::jni::Cache;
using eng::jni::callStatic;

constexpr const char* kActivity = "com/mirovale/BaseActivity";
constexpr const char* kSurfaceView = "org/quazel/engine/SurfaceView";

// On the main thread at once; from another, in the order of the calls, during the next frame.
void onMainThread(std::function<void()> task) {
    if (eng::isMainThread()) {
        task();
    } else {
        eng::runOnMainThread(std::move(task));
    }
}

// The bytes up to the first zero; empty for an empty array, nothing when the array cannot be read.
std::optional<std::string> textOf(JNIEnv* env, jbyteArray bytes) {
    const jsize length = bytes ? env->GetArrayLength(bytes) : 0;
    if (length < 1) {
        return std::string();
    }
    jbyte* data = env->GetByteArrayElements(bytes, nullptr);
    if (!data) {
        return std::nullopt;
    }
    const auto* begin = reinterpret_cast<const char*>(data);
    std::string text(begin, strnlen(begin, static_cast<std::size_t>(length)));
    env->ReleaseByteArrayElements(bytes, data, 0);
    return text;
}

} // namespace

void QZTextInputDelegate::setTextInputKeyBoardReturnKeyType(TextInputKeyBoardReturnKeyType type) {
    setTextInputKeyBoardReturnKeyTypeJNI(type);
}

void QZTextInputDelegate::setTextInputKeyBoardType(TextInputKeyBoardType type) {
    setTextInputKeyBoardTypeJNI(type);
}

TextInputKeyBoardReturnKeyType QZTextInputDelegate::getTextInputKeyBoardReturnKeyType() {
    const int type = getTextInputKeyBoardReturnKeyTypeJNI();
    return static_cast<TextInputKeyBoardReturnKeyType>(type == -1 ? 0 : type);
}

void showTextInputJNI(const char* text, const char* hint, int maxWords, bool multiline) {
    callStatic({kActivity, "showTextInput", Cache::On}, text, hint, static_cast<jint>(maxWords), multiline);
}

void closeTextInputJNI() {
    callStatic({kActivity, "closeTextInput", Cache::On});
}

void setTextInputReturnTypeJNI(int type) {
    callStatic({kActivity, "setTextInputReturnType", Cache::On}, static_cast<jint>(type));
}

void setTextInputInputTypeJNI(int type) {
    callStatic({kActivity, "setTextInputInputType", Cache::On}, static_cast<jint>(type));
}

int getTextInputReturnTypeJNI() {
    return callStatic<jint>({kActivity, "getTextInputReturnType", Cache::On}).value_or(-1);
}

void setTextInputKeyBoardReturnKeyTypeJNI(int type) {
    callStatic({kSurfaceView, "setTextInputKeyBoardReturnKeyType"}, static_cast<jint>(type));
}

void setTextInputKeyBoardTypeJNI(int type) {
    callStatic({kSurfaceView, "setTextInputKeyBoardType"}, static_cast<jint>(type));
}

int getTextInputKeyBoardReturnKeyTypeJNI() {
    return callStatic<jint>({kSurfaceView, "getTextInputKeyBoardReturnKeyType"}).value_or(-1);
}

extern "C" {

JNIEXPORT void Java_com_mirovale_view_textinput_TextInputJNIListener_nativeSetKeyboardStatus(JNIEnv*, jclass,
                                                                                             jint status) {
    onMainThread([status] { eng::dispatchKeyboardStatus(status); });
}

JNIEXPORT void
Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputInsertText(JNIEnv* env, jclass,
                                                                                jbyteArray bytes) {
    if (auto text = textOf(env, bytes)) {
        onMainThread([text = std::move(*text)] { eng::dispatchInsertText(text.c_str(), text.size()); });
    }
}

JNIEXPORT void
Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputReplaceText(JNIEnv* env, jclass,
                                                                                 jbyteArray bytes) {
    if (auto text = textOf(env, bytes)) {
        onMainThread([text = std::move(*text)] { eng::dispatchReplaceText(text.c_str(), text.size()); });
    }
}

JNIEXPORT void Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputDeleteBackward(JNIEnv*,
                                                                                                   jclass) {
    onMainThread([] { eng::dispatchDeleteBackward(); });
}
}

#pragma once

#include "engine/core/main_thread_queue.h"
#include "tests/support/java_vm.h"

#include <jni.h>

extern "C" {
void Java_com_mirovale_view_textinput_TextInputJNIListener_nativeSetKeyboardStatus(JNIEnv*, jclass, jint);
void Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputInsertText(JNIEnv*, jclass,
                                                                                     jbyteArray);
void Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputReplaceText(JNIEnv*, jclass,
                                                                                      jbyteArray);
void Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputDeleteBackward(JNIEnv*, jclass);
}

namespace support {

constexpr const char* kTextInputListener = "com/mirovale/view/textinput/TextInputJNIListener";

// A test program links the library in, where the JVM does not look for natives: this binds the keyboard's
// natives as loading the library would. True when they are bound.
inline bool bindKeyboardNatives(JNIEnv* env) {
    static const bool bound = [env] {
        JNINativeMethod methods[] = {
            {const_cast<char*>("nativeSetKeyboardStatus"), const_cast<char*>("(I)V"),
             reinterpret_cast<void*>(
                 &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeSetKeyboardStatus)},
            {const_cast<char*>("nativeTextInputInsertText"), const_cast<char*>("([B)V"),
             reinterpret_cast<void*>(
                 &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputInsertText)},
            {const_cast<char*>("nativeTextInputReplaceText"), const_cast<char*>("([B)V"),
             reinterpret_cast<void*>(
                 &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputReplaceText)},
            {const_cast<char*>("nativeTextInputDeleteBackward"), const_cast<char*>("()V"),
             reinterpret_cast<void*>(
                 &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputDeleteBackward)}};
        jclass listener = env->FindClass(kTextInputListener);
        const bool registered = listener && env->RegisterNatives(listener, methods, 4) == JNI_OK;
        env->ExceptionClear();
        env->DeleteLocalRef(listener);
        return registered;
    }();
    return bound;
}

// The JVM with the keyboard's natives bound, and the calling thread made the one that runs the frames, so
// that the natives dispatch at once. Null when either fails.
inline JNIEnv* startJavaWithKeyboard() {
    JNIEnv* env = startJava();
    if (!env || !bindKeyboardNatives(env)) {
        return nullptr;
    }
    eng::runMainThreadTasks();
    return env;
}

} // namespace support

#pragma once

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

// Once per process; true when they are bound.
inline bool bindKeyboardNatives(JNIEnv* env) {
    static const bool bound = bindNatives(
        env, kTextInputListener,
        {{"nativeSetKeyboardStatus", "(I)V",
          reinterpret_cast<void*>(
              &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeSetKeyboardStatus)},
         {"nativeTextInputInsertText", "([B)V",
          reinterpret_cast<void*>(
              &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputInsertText)},
         {"nativeTextInputReplaceText", "([B)V",
          reinterpret_cast<void*>(
              &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputReplaceText)},
         {"nativeTextInputDeleteBackward", "()V",
          reinterpret_cast<void*>(
              &Java_com_mirovale_view_textinput_TextInputJNIListener_nativeTextInputDeleteBackward)}});
    return bound;
}

// The JVM with the keyboard's natives bound, and the calling thread made the one that runs the frames, so
// that the natives dispatch at once. Null when either fails.
inline JNIEnv* startJavaWithKeyboard() {
    return startJavaOnMainThread(bindKeyboardNatives);
}

} // namespace support

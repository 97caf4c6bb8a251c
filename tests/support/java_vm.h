#pragma once

#include <jni.h>

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace support {

// The JVM cannot run under the thread sanitizer.
#if defined(__SANITIZE_THREAD__)
constexpr bool kJavaRuns = false;
#else
constexpr bool kJavaRuns = true;
#endif

// Starts a JVM in this process, with the app's classes and the test classes, under checked JNI, and
// hands it to the engine as loading the library would. Once per process.
inline JNIEnv* startJava() {
    static JNIEnv* env = [] {
        JavaVMOption options[] = {{const_cast<char*>("-Djava.class.path=" TEST_CLASS_PATH), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs arguments{JNI_VERSION_1_8, 2, options, JNI_FALSE};
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &arguments) != JNI_OK ||
            JNI_OnLoad(vm, nullptr) < 0) {
            return static_cast<JNIEnv*>(nullptr);
        }
        return made;
    }();
    return env;
}

} // namespace support

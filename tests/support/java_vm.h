#pragma once

#include <jni.h>

#include <string>

extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace support {

// The JVM cannot run under the thread sanitizer.
#if defined(__SANITIZE_THREAD__)
constexpr bool kJavaRuns = false;
#else
constexpr bool kJavaRuns = true;
#endif

// Starts a JVM in this process on the class path, under checked JNI, and hands it to the engine as
// loading the library would. Null if it cannot, as when the process has one already.
inline JNIEnv* startJavaOn(const char* classPath) {
    std::string option = std::string("-Djava.class.path=") + classPath;
    JavaVMOption options[] = {{option.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs arguments{JNI_VERSION_1_8, 2, options, JNI_FALSE};
    JavaVM* vm = nullptr;
    JNIEnv* made = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &arguments) != JNI_OK ||
        JNI_OnLoad(vm, nullptr) < 0) {
        return nullptr;
    }
    return made;
}

// The JVM with the app's classes and the test classes. Once per process.
inline JNIEnv* startJava() {
    static JNIEnv* env = startJavaOn(TEST_CLASS_PATH);
    return env;
}

} // namespace support

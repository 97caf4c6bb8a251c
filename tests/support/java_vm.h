#pragma once

#include "desktop/utf8_file_names.h"
#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_vm.h"

#include <jni.h>

#include <initializer_list>
#include <string>
#include <vector>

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
    desktop::useUtf8FileNames();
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

// The JVM with the app's classes and the test classes. Once per process; null if the process has a JVM
// that another test started on other classes.
inline JNIEnv* startJava() {
    static JNIEnv* env = startJavaOn(TEST_CLASS_PATH);
    return env;
}

// Whether the engine has a Java side, of whichever test.
inline bool hasJava() {
    if constexpr (!kJavaRuns) {
        return false;
    }
    return eng::jni::getEnv() != nullptr;
}

struct NativeMethod {
    const char* name;
    const char* signature;
    void* function;
};

// Binds natives of the class as loading the library would: a test program links the library in, where
// the JVM does not look for them. True when they are bound.
inline bool bindNatives(JNIEnv* env, const char* className, std::initializer_list<NativeMethod> natives) {
    std::vector<JNINativeMethod> methods;
    for (const NativeMethod& native : natives) {
        methods.push_back(
            {const_cast<char*>(native.name), const_cast<char*>(native.signature), native.function});
    }
    jclass type = env->FindClass(className);
    const bool registered =
        type && env->RegisterNatives(type, methods.data(), static_cast<jint>(methods.size())) == JNI_OK;
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return registered;
}

// The JVM with the natives that `bind` binds, and the calling thread made the one that runs the frames.
// Null when either fails.
inline JNIEnv* startJavaOnMainThread(bool (*bind)(JNIEnv*)) {
    JNIEnv* env = startJava();
    if (!env || !bind(env)) {
        return nullptr;
    }
    eng::runMainThreadTasks();
    return env;
}

} // namespace support

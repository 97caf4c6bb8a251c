#pragma once

#include "engine/core/main_thread_queue.h"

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

// Starts a JVM in this process, with the app's classes and the test classes, under checked JNI, and
// hands it to the engine as loading the library would. Once per process: later calls give the same JVM,
// whatever their class path. Classes found first on `classPath` stand in for later ones.
inline JNIEnv* startJava(const std::string& classPath = TEST_CLASS_PATH) {
    static JNIEnv* env = [&classPath] {
        std::string path = "-Djava.class.path=" + classPath;
        JavaVMOption options[] = {{path.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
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

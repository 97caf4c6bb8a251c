#pragma once

#include "engine/jni/java_vm.h"

namespace eng::jni {

enum class Cache : bool { Off, On };

// The result of a look-up, for the thread that made it. It keeps its class alive, even if the cache is
// emptied meanwhile.
struct MethodInfo {
    JNIEnv* env = nullptr;
    std::shared_ptr<std::remove_pointer_t<jclass>> type;
    jmethodID id = nullptr;
};

// Both log a failure at debug priority, and leave no exception pending. Any thread.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* name, const char* signature,
                         Cache cache);
bool getMethodInfo(MethodInfo& info, const char* className, const char* name, const char* signature,
                   Cache cache);

// Empties the cache if it has more than 100 entries. Every look-up does this first.
void checkCache();

} // namespace eng::jni

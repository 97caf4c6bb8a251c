/*
 * Finds Java classes and method ids by name and signature, for static and instance methods alike,
 * and keeps them in a shared cache on request. Both public look-ups run through lookUp(), which
 * trims the cache, tries it, and only then asks the JVM.
 */
#include "engine/jni/java_method.h"

#include "engine/core/log.h"

#include <map>
#include <mutex>

namespace eng::jni {
namespace {

constexpr std::size_t kMaxCached = 100;

struct MethodKind {
    const char* keyPrefix;
    const char* description;
    jmethodID (JNIEnv::*getId)(jclass, const char*, const char*);
};

// Not held across a look-up, which may run Java code.
constinit std::mutex lock;
// Never destroyed, so no global reference is released through JNI while the process exits.
auto& cached = *new std::map<std::string, MethodInfo>;

bool fail(const std::string& text) {
    logDebug(text);
    return false;
}

bool findCached(MethodInfo& info, const std::string& key) {
    std::lock_guard guard(lock);
    const auto entry = cached.find(key);
    if (entry == cached.end()) {
        return false;
    }
    // The environment is the caller's own, as a JNIEnv is valid only on its thread; cached entries
    // hold null there.
    info = {getEnv(), entry->second.type, entry->second.id};
    return true;
}

void addToCache(MethodInfo& info, const std::string& key) {
    // A local reference would die with this thread's native frame. The deleter asks for the
    // environment anew, since the last owner may be on another thread.
    info.type = {static_cast<jclass>(info.env->NewGlobalRef(info.type.get())),
                 [](jclass type) { getEnv()->DeleteGlobalRef(type); }};
    std::lock_guard guard(lock);
    logDebug("method cached! No." + std::to_string(cached.size()) + ' ' + key);
    // If another thread stored the key first, its entry stays and this caller keeps its own
    // reference.
    cached.emplace(key, MethodInfo{nullptr, info.type, info.id});
}

bool lookUp(MethodInfo& info, const MethodKind& kind, const char* className, const char* name,
            const char* signature, Cache cache) {
    if (!className || !name || !signature) {
        return false;
    }
    checkCache();
    // The prefix keeps static and instance methods apart, as in "STATICa/b/Filesremove()V".
    const std::string key = std::string(kind.keyPrefix) + className + name + signature;
    if (cache == Cache::On && findCached(info, key)) {
        return info.env && info.type && info.id;
    }
    info.env = getEnv();
    if (!info.env) {
        return fail("Failed to get JNIEnv");
    }
    info.type = loadClass(info.env, className);
    if (!info.type) {
        return fail(std::string("Failed to find class ") + className);
    }
    info.id = (info.env->*kind.getId)(info.type.get(), name, signature);
    // A failed id look-up leaves an exception pending, which must go before further JNI calls.
    if (clearException(info.env) || !info.id) {
        return fail(std::string("Failed to find ") + kind.description + " id of " + name);
    }
    if (cache == Cache::On) {
        addToCache(info, key);
    }
    return true;
}

} // namespace

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* name, const char* signature,
                         Cache cache) {
    return lookUp(info, {"STATIC", "static method", &JNIEnv::GetStaticMethodID}, className, name, signature,
                  cache);
}

bool getMethodInfo(MethodInfo& info, const char* className, const char* name, const char* signature,
                   Cache cache) {
    return lookUp(info, {"", "method", &JNIEnv::GetMethodID}, className, name, signature, cache);
}

void checkCache() {
    std::lock_guard guard(lock);
    // Tested before adding, so the map may reach 101 entries; the next look-up then empties it,
    // even one that does not use the cache.
    if (cached.size() > kMaxCached) {
        logDebug("checkCache map.size() > 100! clearing!");
        cached.clear();
    }
}

} // namespace eng::jni

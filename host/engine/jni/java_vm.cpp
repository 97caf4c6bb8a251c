/*
 * Connects native threads to the JVM and converts classes and strings between the two sides.
 * JNI_OnLoad stores the app's class loader and then the VM pointer, on which getEnv() depends; the
 * other functions work with the environment it gives.
 */
#include "engine/jni/java_vm.h"

#include "engine/core/utf.h"

#include <algorithm>
#include <atomic>

namespace eng::jni {
namespace {

constexpr jint kVersion = JNI_VERSION_1_6;

// Set last: a thread that sees it also sees the other two.
constinit std::atomic<JavaVM*> machine = nullptr;
constinit jobject classLoader = nullptr;
constinit jmethodID loadClassMethod = nullptr;

// Lives as a thread-local in getEnv(): attaches on first use and detaches when the thread ends. As
// a daemon, the thread does not hold up the JVM's shutdown.
struct Attachment {
    Attachment() { machine.load()->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr); }
    ~Attachment() { machine.load()->DetachCurrentThread(); }

    JNIEnv* env = nullptr;
};

// JNI_OnLoad has a frame of its own, which frees the local references.
bool rememberClassLoader(JNIEnv* env) {
    // Bare references, because LocalRef's deleter needs getEnv(), which gives null until the VM
    // pointer is stored.
    jclass helper = env->FindClass("org/quazel/engine/Helper");
    if (!helper) {
        return false;
    }
    jobject loader = env->CallObjectMethod(
        helper, env->GetMethodID(env->GetObjectClass(helper), "getClassLoader", "()Ljava/lang/ClassLoader;"));
    if (env->ExceptionCheck()) {
        return false;
    }
    // Global, as it must outlive JNI_OnLoad and serve other threads.
    classLoader = env->NewGlobalRef(loader);
    loadClassMethod =
        env->GetMethodID(env->GetObjectClass(loader), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    return true;
}

} // namespace

JNIEnv* getEnv() {
    JavaVM* vm = machine;
    JNIEnv* env = nullptr;
    // A thread that is already attached gets its environment here and is never detached by this
    // code.
    if (vm && vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) == JNI_EDETACHED) {
        thread_local const Attachment attachment;
        return attachment.env;
    }
    return env;
}

bool clearException(JNIEnv* env, bool describe) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    if (describe) {
        env->ExceptionDescribe();
    }
    env->ExceptionClear();
    return true;
}

LocalRef<jclass> loadClass(JNIEnv* env, std::string_view name) {
    std::string dotted(name);
    // ClassLoader.loadClass wants dots: "a/b/Files" becomes "a.b.Files".
    std::ranges::replace(dotted, '/', '.');
    jobject loaded = env->CallObjectMethod(classLoader, loadClassMethod, toJava(env, dotted).get());
    // An unknown class shows up as an exception, which is cleared and turned into null.
    return LocalRef<jclass>(clearException(env) ? nullptr : static_cast<jclass>(loaded));
}

LocalRef<jstring> toJava(JNIEnv* env, std::string_view text) {
    const std::u16string units = toUtf16(text);
    jstring made =
        env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    return LocalRef<jstring>(clearException(env) ? nullptr : made);
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) {
        return {};
    }
    const jsize length = env->GetStringLength(text);
    std::u16string units(length, u'\0');
    // Copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return toUtf8(units);
}

} // namespace eng::jni

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    using namespace eng::jni;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK || !rememberClassLoader(env)) {
        // Makes the JVM refuse to load the library.
        return JNI_ERR;
    }
    machine = vm;
    return kVersion;
}

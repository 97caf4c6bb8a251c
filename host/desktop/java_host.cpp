/*
 * Runs a Java VM inside the process and passes the launcher's events to the app's activity. The
 * constructor creates the VM, calls the activity's static launch method and looks up the methods
 * that callVoid uses later. The JNI environment belongs to the thread that created the VM, so all
 * calls must come from it. Java exceptions become C++ ones through check.
 */
#include "desktop/java_host.h"

#include "engine/jni/java_vm.h"

#include <cstdarg>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace desktop {
namespace {

constexpr const char* kActivity = "com/mirovale/BaseActivity";

// Must follow a JNI call that can raise, before the next one: few JNI functions may be called
// while an exception is pending. It is printed and cleared before the throw.
void check(JNIEnv* env, const char* what) {
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        throw std::runtime_error(std::string("Java failed: ") + what);
    }
}

// The caller deletes the reference: the engine's owner of it needs the library to be loaded first.
jstring toJava(JNIEnv* env, const std::string& text) {
    jstring made = eng::jni::toJava(env, text).release();
    if (!made) {
        throw std::runtime_error("Java failed: a text");
    }
    return made;
}

} // namespace

JavaHost::JavaHost(const std::string& jar, const std::string& library, const Options& options) {
    // The launcher handles SIGINT and SIGTERM itself.
    std::vector<std::string> texts{"-Djava.class.path=" + jar, "-Xrs"};
    if (const char* extra = std::getenv("QUAZEL_JAVA_OPTIONS")) {
        // Split at white space, with no quoting: "-Xmx256m -Xint" gives two options, and a single
        // option cannot contain a blank.
        std::istringstream words(extra);
        for (std::string word; words >> word;) {
            texts.push_back(word);
        }
    }
    std::vector<JavaVMOption> javaOptions;
    // The options point into these strings, so `texts` must be complete by now; adding to it later
    // could move them.
    for (std::string& text : texts) {
        javaOptions.push_back({text.data(), nullptr});
    }
    // JNI_FALSE makes the VM refuse to start on an option it does not know, instead of ignoring
    // it.
    JavaVMInitArgs arguments{JNI_VERSION_1_8, static_cast<jint>(javaOptions.size()), javaOptions.data(),
                             JNI_FALSE};
    if (JNI_CreateJavaVM(&_vm, reinterpret_cast<void**>(&_env), &arguments) != JNI_OK) {
        throw std::runtime_error("cannot start the Java VM");
    }

    jclass activity = _env->FindClass(kActivity);
    check(_env, kActivity);
    jclass stringClass = _env->FindClass("java/lang/String");
    jobjectArray configuration =
        _env->NewObjectArray(static_cast<jsize>(options.configuration.size() * 2), stringClass, nullptr);
    check(_env, "the configuration");
    jsize index = 0;
    // Names and values alternate: the entries a=1 and b=2 become the four elements a, 1, b, 2.
    for (const auto& [name, value] : options.configuration) {
        for (const std::string* text : {&name, &value}) {
            jstring element = toJava(_env, *text);
            _env->SetObjectArrayElement(configuration, index++, element);
            // This thread does not return to Java, which would free its local references, so each
            // is deleted by hand.
            _env->DeleteLocalRef(element);
        }
    }
    // The signature has to match the Java method exactly: three strings and an array of strings
    // in, the activity out. Otherwise the lookup raises an exception, which the check reports.
    jmethodID launch = _env->GetStaticMethodID(activity, "launch",
                                               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/"
                                               "String;[Ljava/lang/String;)Lcom/mirovale/BaseActivity;");
    check(_env, "BaseActivity.launch");
    jstring paths[] = {toJava(_env, library), toJava(_env, options.appDirectory),
                       toJava(_env, options.dataDirectory)};
    jobject made =
        _env->CallStaticObjectMethod(activity, launch, paths[0], paths[1], paths[2], configuration);
    check(_env, "the launch of the activity");
    // A local reference would not do: `made` is deleted below, and the activity is needed for
    // every later call.
    _activity = _env->NewGlobalRef(made);

    const auto method = [&](const char* name, const char* signature) {
        jmethodID id = _env->GetMethodID(activity, name, signature);
        check(_env, name);
        return id;
    };
    _onSurfaceCreated = method("onSurfaceCreated", "(II)V");
    _onDrawFrame = method("onDrawFrame", "(J)V");
    _onPause = method("onPause", "()V");
    _onResume = method("onResume", "()V");
    for (jobject reference : {made, static_cast<jobject>(configuration), static_cast<jobject>(stringClass),
                              static_cast<jobject>(activity)}) {
        _env->DeleteLocalRef(reference);
    }
    for (jstring path : paths) {
        _env->DeleteLocalRef(path);
    }
}

void JavaHost::onSurfaceCreated(int width, int height) {
    callVoid(_onSurfaceCreated, "onSurfaceCreated", width, height);
}

void JavaHost::onDrawFrame(long long elapsedMicroseconds) {
    // Variable arguments are not converted to the Java types, so the value must already be the
    // 64-bit jlong that "(J)V" stands for.
    callVoid(_onDrawFrame, "onDrawFrame", static_cast<jlong>(elapsedMicroseconds));
}

void JavaHost::onPause() {
    callVoid(_onPause, "onPause");
}

void JavaHost::onResume() {
    callVoid(_onResume, "onResume");
}

// Nothing compares the arguments with the method's signature; each caller must pass the exact
// types.
void JavaHost::callVoid(jmethodID method, const char* name, ...) {
    std::va_list arguments;
    va_start(arguments, name);
    _env->CallVoidMethodV(_activity, method, arguments);
    va_end(arguments);
    check(_env, name);
}

} // namespace desktop

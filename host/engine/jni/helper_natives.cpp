// The natives through which the Java side tells the engine about its surroundings. Any thread.
#include "engine/audio/audio_engine.h"
#include "engine/core/configuration.h"
#include "engine/core/hooks.h"
#include "engine/core/main_thread_queue.h"
#include "engine/files/file_utils.h"
#include "engine/jni/java_vm.h"

using namespace eng;

extern "C" {

JNIEXPORT void Java_org_quazel_engine_Helper_nativeSetPackagePath(JNIEnv* env, jclass, jstring path) {
    FileUtils::getInstance()->setPackagePath(jni::fromJava(env, path));
}

JNIEXPORT void Java_org_quazel_engine_Helper_nativeSetExternalAssetPath(JNIEnv* env, jclass, jstring path) {
    // The hook is optional; without it the path is dropped unconverted.
    if (hooks.setExternalAssetPath) {
        hooks.setExternalAssetPath(jni::fromJava(env, path));
    }
}

JNIEXPORT void Java_org_quazel_engine_Helper_nativeSetConfiguration(JNIEnv* env, jclass, jstring name,
                                                                    jstring value) {
    // A null name or value arrives as an empty text, since fromJava never fails on null.
    configuration::set(jni::fromJava(env, name), jni::fromJava(env, value));
}

JNIEXPORT void Java_org_quazel_engine_AudioFocus_nativeOnFocusChange(JNIEnv*, jclass, jint change) {
    // Audio focus news may come on any thread, so it is queued for the main one. Only the number
    // is captured, so no Java reference has to outlive this call.
    runOnMainThread([change] { AudioEngine::getInstance()->onAudioFocusChange(change); });
}
}

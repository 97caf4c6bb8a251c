/*
 * Opens and closes the keyboard through static methods of the Java surface view, and passes the
 * status that Java reports on to the main thread.
 */
#include "engine/jni/keyboard.h"

#include "engine/core/main_thread_queue.h"
#include "engine/input/ime_dispatcher.h"
#include "engine/jni/java_call.h"

namespace eng {
namespace {

constexpr const char* kSurfaceView = "org/quazel/engine/SurfaceView";

} // namespace

void setKeyboardStateJNI2(bool open, const char* text) {
    if (open) {
        openKeyboardJNI2(text);
    } else {
        // If the Java method is missing or throws, the empty result is simply dropped.
        jni::callStatic({kSurfaceView, "closeKeyboard"});
    }
}

void openKeyboardJNI2(const char* text) {
    jni::callStatic({kSurfaceView, "openKeyboard"}, text);
}

extern "C" JNIEXPORT void Java_org_quazel_engine_Helper_nativeSetKeyboardStatus(JNIEnv*, jclass,
                                                                                jint status) {
    runOnMainThread([status] { dispatchKeyboardStatus(status); });
}

} // namespace eng

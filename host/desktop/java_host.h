#pragma once

#include "desktop/options.h"

#include <jni.h>

#include <string>

namespace desktop {

// The JVM of the process and the app's activity on it. The thread that makes it is the main thread.
// Every method throws std::runtime_error when Java fails.
class JavaHost {
public:
    // Starts the JVM with the jar and the options in QUAZEL_JAVA_OPTIONS, and launches the activity,
    // which loads the library.
    JavaHost(const std::string& jar, const std::string& library, const Options& options);
    JavaHost(const JavaHost&) = delete;

    void onSurfaceCreated(int width, int height);
    void onDrawFrame(long long elapsedMicroseconds);
    void onPause();
    void onResume();

private:
    // `name` is for the error.
    void callVoid(jmethodID method, const char* name, ...);

    JavaVM* _vm = nullptr;
    JNIEnv* _env = nullptr;
    jobject _activity = nullptr;
    // Looked up once: onDrawFrame runs every frame.
    jmethodID _onSurfaceCreated = nullptr;
    jmethodID _onDrawFrame = nullptr;
    jmethodID _onPause = nullptr;
    jmethodID _onResume = nullptr;
};

} // namespace desktop

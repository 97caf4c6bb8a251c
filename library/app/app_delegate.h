#pragma once

#include "engine/core/application.h"

#include <jni.h>

// Hands the engine's life-cycle callbacks to the app object and to the scripts.
class AppDelegate : public eng::Application {
public:
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The start entry: the renderer calls it at every initialisation of its surface. Each call makes a new
// delegate.
extern "C" JNIEXPORT void quazel_app_start(JNIEnv* env, jobject renderer);

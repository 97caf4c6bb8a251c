/*
 * Requests go to Java as static calls that return nothing to the caller; the outcome comes back
 * later through the native function, which passes it to notifyCaptured. From there it is queued
 * for the main thread, where the script's handler gets it.
 */
#include "platform/services/qz_camera_manager.h"

#include "engine-patches/qz_map.h"
#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_call.h"

namespace {

constexpr const char* kCamera = "com/mirovale/jni/camera/CameraManager";

constinit eng::Singleton<QZCameraManager> instance;

} // namespace

QZCameraManager* QZCameraManager::getInstance() {
    return instance.get();
}

void QZCameraManager::openCamera(const char* text) {
    eng::jni::callStatic({kCamera, "openCamera"}, text);
}

void QZCameraManager::openAlbum(const char* text) {
    eng::jni::callStatic({kCamera, "openAlbum"}, text);
}

void QZCameraManager::notifyCaptured(bool ok, std::string path) {
    // The path moves into the queued function, since the parameter is gone by the time that runs.
    eng::runOnMainThread([ok, path = std::move(path)] {
        const eng::RefPtr<QZCameraManager> camera(getInstance());
        QZMap::call(camera->_handler, {{"capOK", ok}, {"fullpath", path}});
    });
}

extern "C" JNIEXPORT void Java_com_mirovale_jni_camera_CameraManager_nativeCapturedNotify(JNIEnv* env, jclass,
                                                                                          jboolean ok,
                                                                                          jstring fullPath) {
    // The Java string is converted here because its reference is valid only on this thread and
    // during this call.
    QZCameraManager::notifyCaptured(ok == JNI_TRUE, eng::jni::fromJava(env, fullPath));
}

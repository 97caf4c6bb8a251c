#pragma once

#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_call.h"
#include "tests/support/java_vm.h"

#include <jni.h>

#include <string>

extern "C" {
void Java_com_mirovale_jni_notification_PushNotificationCenter_nativePushNotification(JNIEnv*, jclass);
void Java_com_mirovale_jni_social_SocialManager_nativeSocialResultCallback(JNIEnv*, jclass);
void Java_com_mirovale_jni_camera_CameraManager_nativeCapturedNotify(JNIEnv*, jclass, jboolean, jstring);
}

namespace support {

constexpr const char* kPushCentre = "com/mirovale/jni/notification/PushNotificationCenter";
constexpr const char* kPushManager = "com/mirovale/jni/notification/JPushManager";
constexpr const char* kStatistics = "com/mirovale/jni/analyze/TqStatJNIWrapper";
constexpr const char* kSocial = "com/mirovale/jni/social/SocialManager";
constexpr const char* kCamera = "com/mirovale/jni/camera/CameraManager";

// A test program links the library in, where the JVM does not look for natives: this binds the services'
// natives as loading the library would. The calling thread runs the frames from then on. Null when the
// JVM or a binding fails.
inline JNIEnv* startJavaWithServices() {
    JNIEnv* env = startJava();
    static const bool bound = [env] {
        if (!env) {
            return false;
        }
        const auto bind = [env](const char* className, JNINativeMethod method) {
            jclass type = env->FindClass(className);
            const bool registered = type && env->RegisterNatives(type, &method, 1) == JNI_OK;
            env->ExceptionClear();
            env->DeleteLocalRef(type);
            return registered;
        };
        return bind(
                   kPushCentre,
                   {const_cast<char*>("nativePushNotification"), const_cast<char*>("()V"),
                    reinterpret_cast<void*>(
                        &Java_com_mirovale_jni_notification_PushNotificationCenter_nativePushNotification)}) &&
               bind(kSocial, {const_cast<char*>("nativeSocialResultCallback"), const_cast<char*>("()V"),
                              reinterpret_cast<void*>(
                                  &Java_com_mirovale_jni_social_SocialManager_nativeSocialResultCallback)}) &&
               bind(kCamera,
                    {const_cast<char*>("nativeCapturedNotify"), const_cast<char*>("(ZLjava/lang/String;)V"),
                     reinterpret_cast<void*>(
                         &Java_com_mirovale_jni_camera_CameraManager_nativeCapturedNotify)});
    }();
    if (!bound) {
        return nullptr;
    }
    eng::runMainThreadTasks();
    return env;
}

// What the stand-in of that class was asked since the last take, one call a line.
inline std::string takeCalls(const char* className) {
    return eng::jni::callStatic<eng::jni::Text>({className, "takeCalls"})
        .value_or(std::nullopt)
        .value_or("?");
}

} // namespace support

/*
 * Binds the user system's native callbacks to their Java class by hand, through JNI's
 * RegisterNatives. bindUserSystemNatives pairs each Java method name with the C function declared
 * here, loads the class and registers the whole table in one call. The work is done on the first
 * call only, and later calls return the remembered outcome.
 */
#pragma once

#include "engine/jni/java_vm.h"

#include <jni.h>

#include <iterator>

extern "C" {
// Declared here only so that their addresses can be taken; a program that uses the table below
// must link their definitions. The parameters have to agree with those definitions, since C
// linkage does not check them.
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeLoginCallback(JNIEnv*, jclass, jint, jstring);
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeLogoutCallback(JNIEnv*, jclass, jint, jstring);
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativePurchaseCallback(JNIEnv*, jclass, jint,
                                                                                jstring);
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeOpenUserCenterCallback(JNIEnv*, jclass, jint,
                                                                                      jstring);
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeExtraCallback(JNIEnv*, jclass, jint, jstring);
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeSwitchAccountCallback(JNIEnv*, jclass, jint,
                                                                                     jstring);
void Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeChangeAccountCallback(JNIEnv*, jclass, jint,
                                                                                     jstring);
}

namespace support {

// This is the manager class; the natives below belong to UserSystemCallback in the same package.
constexpr const char* kJavaUserSystem = "com/mirovale/jni/usersystem/UserSystemManager";

// A test program links the library in, where the JVM does not look for natives: this binds the user
// system's callback natives as loading the library would. True when they are bound.
inline bool bindUserSystemNatives(JNIEnv* env) {
    // A static local is initialised once, even when threads race for it. A failure is remembered
    // too: after a false, later calls do not try again.
    static const bool bound = [env] {
        // The callbacks share one shape, so one descriptor serves them all: an int and a String
        // in, void out. The typed function parameter makes the compiler refuse a callback of
        // another shape before the cast discards its type.
        const auto native = [](const char* name, void (*function)(JNIEnv*, jclass, jint, jstring)) {
            return JNINativeMethod{const_cast<char*>(name), const_cast<char*>("(ILjava/lang/String;)V"),
                                   reinterpret_cast<void*>(function)};
        };
        JNINativeMethod methods[] = {
            native("nativeLoginCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeLoginCallback),
            native("nativeLogoutCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeLogoutCallback),
            native("nativePurchaseCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativePurchaseCallback),
            native("nativeOpenUserCenterCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeOpenUserCenterCallback),
            native("nativeExtraCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeExtraCallback),
            native("nativeSwitchAccountCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeSwitchAccountCallback),
            native("nativeChangeAccountCallback",
                   &Java_com_mirovale_jni_usersystem_UserSystemCallback_nativeChangeAccountCallback)};
        const auto type = eng::jni::loadClass(env, "com/mirovale/jni/usersystem/UserSystemCallback");
        // Without the class nothing is registered and the result is false.
        const bool registered = type && env->RegisterNatives(type.get(), methods,
                                                             static_cast<jint>(std::size(methods))) == JNI_OK;
        // A failed registration leaves a Java exception pending, which would upset the caller's
        // next JNI calls; the result already tells of the failure.
        env->ExceptionClear();
        return registered;
    }();
    return bound;
}

} // namespace support

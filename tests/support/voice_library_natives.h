/*
 * Binds the voice library's native callbacks to their Java class and starts a JVM that has them
 * ready. startJavaWithVoiceLibrary hands bindVoiceLibraryNatives to startJavaOnMainThread as the
 * binding step, and the binder passes a table of names, descriptors and functions to bindNatives.
 * The outcome of the first binding is kept for the whole process.
 */
#pragma once

#include "tests/support/java_vm.h"

#include <jni.h>

extern "C" {
void Java_kelo_audio_KeloAudioLibJNIWrapper_nativeRecordStatusNotify(JNIEnv*, jclass, jboolean, jstring);
void Java_kelo_audio_KeloAudioLibJNIWrapper_nativePlayStatusNotify(JNIEnv*, jclass, jboolean, jstring);
void Java_kelo_audio_KeloAudioLibJNIWrapper_nativeUploadStatusNotify(JNIEnv*, jclass, jstring, jint, jstring);
void Java_kelo_audio_KeloAudioLibJNIWrapper_nativeDownloadStatusNotify(JNIEnv*, jclass, jstring, jint,
                                                                       jstring);
}

namespace support {

// The declarations above spell this same class name, with underscores for the slashes, as JNI's
// naming rule demands.
constexpr const char* kVoiceLibrary = "kelo/audio/KeloAudioLibJNIWrapper";

// Once per process; true when they are bound.
inline bool bindVoiceLibraryNatives(JNIEnv* env) {
    // Later calls ignore their env and return the first outcome, be it true or false.
    static const bool bound = [env] {
        constexpr const char* kOutcome = "(ZLjava/lang/String;)V";
        constexpr const char* kTransfer = "(Ljava/lang/String;ILjava/lang/String;)V";
        return bindNatives(
            env, kVoiceLibrary,
            {{"nativeRecordStatusNotify", kOutcome,
              reinterpret_cast<void*>(&Java_kelo_audio_KeloAudioLibJNIWrapper_nativeRecordStatusNotify)},
             {"nativePlayStatusNotify", kOutcome,
              reinterpret_cast<void*>(&Java_kelo_audio_KeloAudioLibJNIWrapper_nativePlayStatusNotify)},
             {"nativeUploadStatusNotify", kTransfer,
              reinterpret_cast<void*>(&Java_kelo_audio_KeloAudioLibJNIWrapper_nativeUploadStatusNotify)},
             {"nativeDownloadStatusNotify", kTransfer,
              reinterpret_cast<void*>(&Java_kelo_audio_KeloAudioLibJNIWrapper_nativeDownloadStatusNotify)}});
    }();
    return bound;
}

// The JVM with the voice library's natives bound, and the calling thread made the one that runs the
// frames. Null when either fails.
inline JNIEnv* startJavaWithVoiceLibrary() {
    return startJavaOnMainThread(bindVoiceLibraryNatives);
}

} // namespace support

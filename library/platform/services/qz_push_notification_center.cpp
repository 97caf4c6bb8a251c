/*
 * Scheduling goes straight to static Java methods, without any record of the notifications on this
 * side. An opened notification travels back from the native function through notifyOpened and the
 * main thread's queue to excuteNotificationHandle, which calls the script's handler.
 */
#include "platform/services/qz_push_notification_center.h"

#include "engine-patches/qz_map.h"
#include "engine/core/main_thread_queue.h"
#include "engine/jni/java_call.h"

namespace {

constexpr const char* kCentre = "com/mirovale/jni/notification/PushNotificationCenter";

constinit eng::Singleton<QZPushNotificationCenter> instance;

} // namespace

QZPushNotificationCenter* QZPushNotificationCenter::getInstance() {
    return instance.get();
}

void QZPushNotificationCenter::active() {
    eng::jni::callStatic({kCentre, "active"});
}

void QZPushNotificationCenter::addLocalNotificationSinceTime(int time, const char* text) {
    eng::jni::callStatic({kCentre, "addLocalNotificationSinceTime"}, time, text);
}

void QZPushNotificationCenter::addLocalNotificationAtNextTime(const char* first, const char* second,
                                                              const char* third) {
    eng::jni::callStatic({kCentre, "addLocalNotificationAtNextTime"}, first, second, third);
}

void QZPushNotificationCenter::setInvalidNotificationTimeInterval(const char* text, int interval) {
    eng::jni::callStatic({kCentre, "setInvalidNotificationTimeInterval"}, text, interval);
}

void QZPushNotificationCenter::removeAllNotificationForLua() {
    eng::jni::callStatic({kCentre, "removeAllNotificationForLua"});
}

void QZPushNotificationCenter::excuteNotificationHandle(bool flag) {
    // Holds the centre while the handler runs, so that a script which drops the last other
    // reference does not destroy the object and its handler in the middle of the call.
    const eng::RefPtr self(this);
    QZMap::call(_handler, {{"flag", flag}});
}

void QZPushNotificationCenter::notifyOpened() {
    // The singleton is looked up inside the queued function, so this path touches it, and makes it
    // if need be, only on the main thread. Scripts then see flag = true.
    eng::runOnMainThread([] { getInstance()->excuteNotificationHandle(true); });
}

extern "C" JNIEXPORT void
Java_com_mirovale_jni_notification_PushNotificationCenter_nativePushNotification(JNIEnv*, jclass) {
    QZPushNotificationCenter::notifyOpened();
}

package com.mirovale.jni.notification;

import org.quazel.standin.Record;

/**
 * Local notifications. A desktop shows none: it keeps the requests for a test, and a test opens a
 * notification, which the game hears of on another thread. Any thread.
 */
public final class PushNotificationCenter {
    private static final Record RECORD = new Record();

    private PushNotificationCenter() {}

    public static void active() {
        RECORD.add("active()");
    }

    public static void addLocalNotificationSinceTime(int time, String text) {
        RECORD.add("addLocalNotificationSinceTime(" + time + ", " + text + ")");
    }

    public static void addLocalNotificationAtNextTime(String first, String second, String third) {
        RECORD.add("addLocalNotificationAtNextTime(" + first + ", " + second + ", " + third + ")");
    }

    public static void setInvalidNotificationTimeInterval(String text, int interval) {
        RECORD.add("setInvalidNotificationTimeInterval(" + text + ", " + interval + ")");
    }

    public static void removeAllNotificationForLua() {
        RECORD.add("removeAllNotificationForLua()");
    }

    /**
     * The user opens a notification, as many times as given, each on a thread of its own; returns once
     * the game has been told.
     */
    public static void open(int times) throws InterruptedException {
        for (int index = 0; index < times; index++) {
            RECORD.answer(PushNotificationCenter::nativePushNotification);
        }
        RECORD.awaitAnswers();
    }

    /** The user opens notifications, one after another on one thread of its own; returns at once. */
    public static void openInBackground(int times) {
        RECORD.answer(
                () -> {
                    for (int index = 0; index < times; index++) {
                        nativePushNotification();
                    }
                });
    }

    /** Waits until the game has been told of every notification opened so far. */
    public static void awaitAnswers() throws InterruptedException {
        RECORD.awaitAnswers();
    }

    /** The requests since the last take, one a line. */
    public static String takeCalls() {
        return RECORD.take();
    }

    public static void failNextCalls(int count) {
        RECORD.failNext(count);
    }

    public static native void nativePushNotification();
}

package com.mirovale.jni.notification;

import org.quazel.standin.Record;

/** Remote push. A desktop registers with no push service: it keeps the requests for a test. Any thread. */
public final class JPushManager {
    private static final Record RECORD = new Record();

    private JPushManager() {}

    public static void setTagAndAlias(String tag, String alias) {
        RECORD.add("setTagAndAlias(" + tag + ", " + alias + ")");
    }

    /** The requests since the last take, one a line. */
    public static String takeCalls() {
        return RECORD.take();
    }

    public static void failNextCalls(int count) {
        RECORD.failNext(count);
    }
}

package com.mirovale.jni.analyze;

import org.quazel.standin.Record;

/** The analytics service. A desktop sends the logs nowhere: it keeps them for a test. Any thread. */
public final class TqStatJNIWrapper {
    private static final Record RECORD = new Record();

    private TqStatJNIWrapper() {}

    public static void loginLog(String first, String second) {
        RECORD.add("loginLog(" + first + ", " + second + ")");
    }

    public static void payLog(String first, int number, String second, String third, String fourth) {
        RECORD.add("payLog(" + first + ", " + number + ", " + second + ", " + third + ", " + fourth + ")");
    }

    /** The logs since the last take, one a line. */
    public static String takeCalls() {
        return RECORD.take();
    }

    public static void failNextCalls(int count) {
        RECORD.failNext(count);
    }
}

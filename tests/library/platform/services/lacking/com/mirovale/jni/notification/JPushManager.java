package com.mirovale.jni.notification;

/** A Java side that has this class but none of its methods. */
public final class JPushManager {
    private JPushManager() {}
}

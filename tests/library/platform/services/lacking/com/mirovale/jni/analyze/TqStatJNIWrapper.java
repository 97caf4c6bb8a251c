package com.mirovale.jni.analyze;

/** A Java side that has this class but none of its methods. */
public final class TqStatJNIWrapper {
    private TqStatJNIWrapper() {}
}

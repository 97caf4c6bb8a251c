package com.mirovale.jni.social;

/** A Java side that has this class but none of its methods. */
public final class SocialManager {
    private SocialManager() {}
}

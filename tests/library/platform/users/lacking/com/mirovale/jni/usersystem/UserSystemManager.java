package com.mirovale.jni.usersystem;

/** A Java side that has the account and payment service's class but none of its methods. */
public final class UserSystemManager {
    private UserSystemManager() {}
}

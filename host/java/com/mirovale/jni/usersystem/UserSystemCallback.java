package com.mirovale.jni.usersystem;

/** Where the account and payment service's results enter the game: a code, and a text it passes on. */
public final class UserSystemCallback {
    private UserSystemCallback() {}

    public static native void nativeLoginCallback(int code, String message);

    public static native void nativeLogoutCallback(int code, String message);

    public static native void nativePurchaseCallback(int code, String message);

    public static native void nativeOpenUserCenterCallback(int code, String message);

    public static native void nativeExtraCallback(int code, String message);

    public static native void nativeSwitchAccountCallback(int code, String message);

    public static native void nativeChangeAccountCallback(int code, String message);
}

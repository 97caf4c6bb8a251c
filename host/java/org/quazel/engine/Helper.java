package org.quazel.engine;

/** What the Java side tells the engine about its surroundings. */
public final class Helper {
    private Helper() {}

    /** The app's read-only package. */
    public static native void nativeSetPackagePath(String path);

    /** The folder the game may write to, ending in a slash. */
    public static native void nativeSetExternalAssetPath(String path);

    /** One value of the app's configuration, such as a key. */
    public static native void nativeSetConfiguration(String name, String value);

    /** 1 will show, 2 did show, 3 will hide, 4 did hide. */
    public static native void nativeSetKeyboardStatus(int status);
}

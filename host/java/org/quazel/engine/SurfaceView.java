package org.quazel.engine;

/**
 * The view that shows the game. A desktop has no soft keyboard: opening and closing one only reports
 * the change, as a phone's keyboard would.
 */
public final class SurfaceView {
    private static boolean keyboardOpen;
    private static String keyboardText = "";

    private SurfaceView() {}

    public static synchronized void openKeyboard(String text) {
        keyboardText = text == null ? "" : text;
        if (!keyboardOpen) {
            keyboardOpen = true;
            Helper.nativeSetKeyboardStatus(1);
            Helper.nativeSetKeyboardStatus(2);
        }
    }

    public static synchronized void closeKeyboard() {
        if (keyboardOpen) {
            keyboardOpen = false;
            Helper.nativeSetKeyboardStatus(3);
            Helper.nativeSetKeyboardStatus(4);
        }
    }

    public static synchronized boolean isKeyboardOpen() {
        return keyboardOpen;
    }

    /** The text the keyboard was last opened with. */
    public static synchronized String getKeyboardText() {
        return keyboardText;
    }
}

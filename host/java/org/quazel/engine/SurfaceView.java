package org.quazel.engine;

import com.mirovale.view.textinput.KeyboardView;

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

    /** The return key of the game's soft keyboard, which the app adds to this view. */
    public static void setTextInputKeyBoardReturnKeyType(int type) {
        KeyboardView.setReturnType(type);
    }

    public static void setTextInputKeyBoardType(int type) {
        KeyboardView.setInputType(type);
    }

    /** The type last set. */
    public static int getTextInputKeyBoardReturnKeyType() {
        return KeyboardView.getReturnType();
    }
}

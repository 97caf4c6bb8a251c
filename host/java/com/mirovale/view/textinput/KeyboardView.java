package com.mirovale.view.textinput;

import java.nio.charset.StandardCharsets;

/**
 * The soft keyboard of the game's text fields. A desktop has none to draw: the program that owns the
 * window asks whether it is shown, and hands it what the user types while it is. Showing it reports
 * statuses 1 and 2, also when it is shown again for another field; hiding it reports 3 and 4. Any
 * thread; reports are made in the order of the changes.
 */
public final class KeyboardView {
    private static boolean shown;
    private static String text = "";
    private static String hint = "";
    private static int maxLength;
    private static boolean multiline;
    private static int returnType;
    private static int inputType;

    private KeyboardView() {}

    /** Null texts are taken as empty ones. */
    public static synchronized void show(String text, String hint, int maxLength, boolean multiline) {
        KeyboardView.text = text == null ? "" : text;
        KeyboardView.hint = hint == null ? "" : hint;
        KeyboardView.maxLength = maxLength;
        KeyboardView.multiline = multiline;
        shown = true;
        TextInputJNIListener.nativeSetKeyboardStatus(1);
        TextInputJNIListener.nativeSetKeyboardStatus(2);
    }

    public static synchronized void hide() {
        if (shown) {
            shown = false;
            TextInputJNIListener.nativeSetKeyboardStatus(3);
            TextInputJNIListener.nativeSetKeyboardStatus(4);
        }
    }

    public static synchronized boolean isShown() {
        return shown;
    }

    /** Text the user typed, its input method's composition once committed. Ignored while hidden. */
    public static synchronized void type(String typed) {
        if (shown && typed != null && !typed.isEmpty()) {
            TextInputJNIListener.nativeTextInputInsertText(typed.getBytes(StandardCharsets.UTF_8));
        }
    }

    /** The return key, which the game receives as an insertion of a newline. Ignored while hidden. */
    public static void pressReturn() {
        type("\n");
    }

    /** Ignored while hidden. */
    public static synchronized void deleteBackward() {
        if (shown) {
            TextInputJNIListener.nativeTextInputDeleteBackward();
        }
    }

    /** The text the keyboard was last shown with. */
    public static synchronized String getText() {
        return text;
    }

    public static synchronized String getHint() {
        return hint;
    }

    public static synchronized int getMaxLength() {
        return maxLength;
    }

    public static synchronized boolean isMultiline() {
        return multiline;
    }

    /** The look of the return key; 7 makes it send. */
    public static synchronized void setReturnType(int type) {
        returnType = type;
    }

    public static synchronized int getReturnType() {
        return returnType;
    }

    /** The kind of keys. */
    public static synchronized void setInputType(int type) {
        inputType = type;
    }

    public static synchronized int getInputType() {
        return inputType;
    }
}

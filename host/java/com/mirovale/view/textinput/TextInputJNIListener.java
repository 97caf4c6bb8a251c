package com.mirovale.view.textinput;

/**
 * What the soft keyboard reports to the game. Any thread: the game hands each report to its main
 * thread, in the order of the calls.
 */
public final class TextInputJNIListener {
    private TextInputJNIListener() {}

    /** 1 will show, 2 did show, 3 will hide, 4 did hide. */
    public static native void nativeSetKeyboardStatus(int status);

    /** UTF-8 bytes; a text that begins with a newline is the return key. */
    public static native void nativeTextInputInsertText(byte[] text);

    /** The field's whole text, in UTF-8 bytes; empty empties it. */
    public static native void nativeTextInputReplaceText(byte[] text);

    public static native void nativeTextInputDeleteBackward();
}

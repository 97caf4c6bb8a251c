package org.quazel.engine;

/** Stands in for the surface view's keyboard settings in the tests of the text field. */
public final class SurfaceView {
    private static int returnKeyType;
    private static int keyboardType;

    private SurfaceView() {}

    public static synchronized void setTextInputKeyBoardReturnKeyType(int type) {
        returnKeyType = type;
    }

    public static synchronized int getTextInputKeyBoardReturnKeyType() {
        return returnKeyType;
    }

    public static synchronized void setTextInputKeyBoardType(int type) {
        keyboardType = type;
    }

    public static synchronized int getTextInputKeyBoardType() {
        return keyboardType;
    }
}

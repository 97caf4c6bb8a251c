package com.mirovale;

/**
 * Stands in for the activity's keyboard methods in the tests of the text field: it records each call,
 * one line to a call, until the test takes them.
 */
public final class BaseActivity {
    private static final StringBuilder calls = new StringBuilder();

    private BaseActivity() {}

    public static synchronized void showTextInput(String text, String hint, int maxWords, boolean multiline) {
        calls.append("show|").append(text).append('|').append(hint).append('|').append(maxWords).append('|')
                .append(multiline).append('\n');
    }

    public static synchronized void closeTextInput() {
        calls.append("close\n");
    }

    /** The calls since the last time, and forgets them. */
    public static synchronized String takeCalls() {
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
    }
}

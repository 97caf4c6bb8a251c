package org.quazel.engine;

/** Tells the engine when the app gains or loses the audio output. */
public final class AudioFocus {
    private AudioFocus() {}

    public static native void nativeOnFocusChange(int focusChange);
}

package kelo.audio;

/**
 * A voice library of another make: each method that the game calls is missing, or has another
 * signature. It counts the calls that reach it.
 */
public final class KeloAudioLibJNIWrapper {
    private static int calls;

    private KeloAudioLibJNIWrapper() {}

    public static synchronized void initFromNative(String appId) {
        ++calls;
    }

    public static synchronized void startRecord(String file) {
        ++calls;
    }

    public static synchronized boolean startPlay(String file, boolean loop) {
        ++calls;
        return true;
    }

    public static synchronized boolean uploadVoiceFile(String file, String tag) {
        ++calls;
        return true;
    }

    public static synchronized int getCalls() {
        return calls;
    }
}

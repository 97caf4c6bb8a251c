package com.mirovale.jni.social;

import com.mirovale.utils.UtilsHelper;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Paths;
import org.quazel.standin.Record;

/**
 * Sharing a picture. A desktop shares with nobody: it keeps each request with the picture as the file
 * held it when it was asked, and answers that the share ended, on another thread. Any thread.
 */
public final class SocialManager {
    private static final Record RECORD = new Record();
    private static byte[] picture = new byte[0];

    private SocialManager() {}

    /** The file is a name in the writable folder. */
    public static void send(String text, String file, int platform) {
        RECORD.add("send(" + text + ", " + file + ", " + platform + ")");
        byte[] read;
        try {
            read = Files.readAllBytes(Paths.get(UtilsHelper.getWritablePath(), file));
        } catch (IOException | RuntimeException missing) {
            read = new byte[0];
        }
        synchronized (SocialManager.class) {
            picture = read;
        }
        RECORD.answer(SocialManager::nativeSocialResultCallback);
    }

    public static void deauthorize(int platform) {
        RECORD.add("deauthorize(" + platform + ")");
    }

    /** The bytes of the picture of the last share, empty if it had none. */
    public static synchronized byte[] getSharedPicture() {
        return picture.clone();
    }

    /** The requests since the last take, one a line. */
    public static String takeCalls() {
        return RECORD.take();
    }

    public static void failNextCalls(int count) {
        RECORD.failNext(count);
    }

    /** Waits until the game has been told of every share that ended so far. */
    public static void awaitAnswers() throws InterruptedException {
        RECORD.awaitAnswers();
    }

    /** A share ends, apart from any request; returns once the game has been told. */
    public static void finishShare() throws InterruptedException {
        RECORD.answer(SocialManager::nativeSocialResultCallback);
        RECORD.awaitAnswers();
    }

    public static native void nativeSocialResultCallback();
}

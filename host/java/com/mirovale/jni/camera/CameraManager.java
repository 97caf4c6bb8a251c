package com.mirovale.jni.camera;

import org.quazel.standin.Record;

/**
 * Taking or picking a photo. A desktop has no camera: each request is kept for a test and answered,
 * on another thread, with the capture that a test scripted, by default a failure with no path. Any
 * thread.
 */
public final class CameraManager {
    private static final Record RECORD = new Record();
    private static boolean nextOk;
    private static String nextPath;

    private CameraManager() {}

    public static void openCamera(String text) {
        RECORD.add("openCamera(" + text + ")");
        answer();
    }

    public static void openAlbum(String text) {
        RECORD.add("openAlbum(" + text + ")");
        answer();
    }

    /** What the next requests capture; a null path is passed as null. */
    public static synchronized void setCapture(boolean ok, String path) {
        nextOk = ok;
        nextPath = path;
    }

    /** A capture ends, apart from any request; returns once the game has been told. */
    public static void capture(boolean ok, String path) throws InterruptedException {
        RECORD.answer(() -> nativeCapturedNotify(ok, path));
        RECORD.awaitAnswers();
    }

    /** Waits until the game has been told of every capture requested so far. */
    public static void awaitAnswers() throws InterruptedException {
        RECORD.awaitAnswers();
    }

    /** The requests since the last take, one a line. */
    public static String takeCalls() {
        return RECORD.take();
    }

    public static void failNextCalls(int count) {
        RECORD.failNext(count);
    }

    private static synchronized void answer() {
        boolean ok = nextOk;
        String path = nextPath;
        RECORD.answer(() -> nativeCapturedNotify(ok, path));
    }

    public static native void nativeCapturedNotify(boolean ok, String fullPath);
}

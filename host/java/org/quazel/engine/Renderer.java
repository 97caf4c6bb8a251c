package org.quazel.engine;

/** Drives the engine from the thread that owns the drawing surface. */
public final class Renderer {
    /** Every time the surface is made, also after the context was lost. */
    public void onSurfaceCreated(int width, int height) {
        nativeInit(width, height);
    }

    /** One pass of the engine's main loop. */
    public void onDrawFrame(long elapsedMicroseconds) {
        nativeRender(elapsedMicroseconds);
    }

    public void onPause() {
        nativeOnPause();
    }

    public void onResume() {
        nativeOnResume();
    }

    private native void nativeInit(int width, int height);

    private native void nativeRender(long elapsedMicroseconds);

    private native void nativeOnPause();

    private native void nativeOnResume();
}

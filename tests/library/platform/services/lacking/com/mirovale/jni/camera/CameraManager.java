package com.mirovale.jni.camera;

/** A Java side that has this class but none of its methods. */
public final class CameraManager {
    private CameraManager() {}
}

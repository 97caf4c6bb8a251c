package com.mirovale;

import com.mirovale.utils.UtilsHelper;
import com.mirovale.view.textinput.KeyboardView;
import org.quazel.engine.Helper;
import org.quazel.engine.Renderer;

/**
 * The game's activity: it loads the native library, tells it where it stands and hands it the
 * surface and the life cycle. The program that owns the surface calls it on its drawing thread.
 */
public final class BaseActivity {
    private final Renderer renderer = new Renderer();

    private BaseActivity() {}

    /**
     * Loads the library and passes the paths and the configuration, given as names and values in
     * turn. The writable path ends in a slash.
     */
    public static BaseActivity launch(
            String library, String packagePath, String writablePath, String[] configuration) {
        System.load(library);
        Helper.nativeSetPackagePath(packagePath);
        String version = null;
        String name = null;
        for (int index = 0; index + 1 < configuration.length; index += 2) {
            Helper.nativeSetConfiguration(configuration[index], configuration[index + 1]);
            if (configuration[index].equals("version")) {
                version = configuration[index + 1];
            } else if (configuration[index].equals("name")) {
                name = configuration[index + 1];
            }
        }
        UtilsHelper.configure(version, name, writablePath);
        Helper.nativeSetExternalAssetPath(writablePath);
        UtilsHelper.nativeSetDeviceModel(System.getProperty("os.name") + " " + System.getProperty("os.arch"));
        UtilsHelper.nativeSetBrand(System.getProperty("java.vendor"));
        String id = UtilsHelper.getDeviceIdByOneSDK();
        UtilsHelper.nativeSetDeviceID(id == null ? "" : id);
        return new BaseActivity();
    }

    public void onSurfaceCreated(int width, int height) {
        renderer.onSurfaceCreated(width, height);
    }

    public void onDrawFrame(long elapsedMicroseconds) {
        renderer.onDrawFrame(elapsedMicroseconds);
    }

    public void onPause() {
        renderer.onPause();
    }

    public void onResume() {
        renderer.onResume();
    }

    /** Shows the soft keyboard for a field with its text, hint, maximum length and number of lines. */
    public static void showTextInput(String text, String hint, int maxLength, boolean multiline) {
        KeyboardView.show(text, hint, maxLength, multiline);
    }

    public static void closeTextInput() {
        KeyboardView.hide();
    }

    public static void setTextInputReturnType(int type) {
        KeyboardView.setReturnType(type);
    }

    public static void setTextInputInputType(int type) {
        KeyboardView.setInputType(type);
    }

    public static int getTextInputReturnType() {
        return KeyboardView.getReturnType();
    }
}

package com.mirovale.utils;

import java.io.File;
import java.io.IOException;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.stream.Stream;

/** The device as the game sees it, measured on the machine it runs on. Any thread. */
public final class UtilsHelper {
    private static volatile String versionName;
    private static volatile String appName;
    private static volatile String writablePath = "";

    private UtilsHelper() {}

    /** Null values stand for what the app's configuration leaves out. */
    public static void configure(String version, String name, String writable) {
        versionName = version == null || version.isEmpty() ? null : version;
        appName = name == null || name.isEmpty() ? null : name;
        writablePath = writable == null ? "" : writable;
    }

    /** The folder the game writes to, as the app was given it; empty before. */
    public static String getWritablePath() {
        return writablePath;
    }

    public static String getAppVersionName() {
        return versionName;
    }

    public static String getAppName() {
        return appName;
    }

    /** The machine's id, which stays the same across starts. */
    public static String getDeviceIdByOneSDK() {
        for (String file : new String[] {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            try {
                String id = Files.readString(Paths.get(file)).trim();
                if (!id.isEmpty()) {
                    return id;
                }
            } catch (IOException | SecurityException missing) {
                // Try the next.
            }
        }
        return null;
    }

    public static boolean createDirectory(String path) {
        try {
            Files.createDirectories(Paths.get(path));
            return true;
        } catch (IOException | RuntimeException failed) {
            return false;
        }
    }

    /** Removes the folder with everything in it; links are removed, not followed. */
    public static boolean removeDirectory(String path) {
        Path root = Paths.get(path);
        if (!Files.isDirectory(root, java.nio.file.LinkOption.NOFOLLOW_LINKS)) {
            return false;
        }
        try (Stream<Path> walk = Files.walk(root)) {
            List<Path> entries = walk.sorted(Comparator.reverseOrder()).toList();
            for (Path entry : entries) {
                Files.delete(entry);
            }
            return true;
        } catch (IOException | RuntimeException failed) {
            return false;
        }
    }

    public static void makeToast(String text, int duration) {
        System.err.println("[toast] " + text);
    }

    public static void openURL(String url) {
        System.err.println("[open url] " + url);
    }

    /** Bytes free for the writable folder, as a decimal text. */
    public static String getAvailableExternalSize() {
        return Long.toString(new File(writablePath.isEmpty() ? "." : writablePath).getUsableSpace());
    }

    /** Kilobytes of the process's proportional set size. */
    public static int getPssMemory() {
        return sumMemoryFields("Pss:");
    }

    /** Kilobytes that only this process uses. */
    public static int getUssMemory() {
        return sumMemoryFields("Private_Clean:", "Private_Dirty:");
    }

    /** The battery's charge in percent; 100 on a machine without one. */
    public static int getbatteryPct() {
        File[] supplies = new File("/sys/class/power_supply").listFiles();
        for (File supply : supplies == null ? new File[0] : supplies) {
            try {
                return Integer.parseInt(Files.readString(supply.toPath().resolve("capacity")).trim());
            } catch (IOException | NumberFormatException | SecurityException notABattery) {
                // Try the next.
            }
        }
        return 100;
    }

    public static void initGVoice() {}

    /** True when the writable folder can be written. */
    public static boolean checkSDCard() {
        File folder = new File(writablePath);
        return !writablePath.isEmpty() && folder.isDirectory() && folder.canWrite();
    }

    /** 1 when a network other than the loopback is up, else 0. */
    public static int getNetworkType() {
        try {
            for (NetworkInterface network : Collections.list(NetworkInterface.getNetworkInterfaces())) {
                if (network.isUp() && !network.isLoopback()) {
                    return 1;
                }
            }
        } catch (SocketException | NullPointerException none) {
            // No network.
        }
        return 0;
    }

    private static int sumMemoryFields(String... fields) {
        long kilobytes = 0;
        try {
            for (String line : Files.readAllLines(Paths.get("/proc/self/smaps_rollup"))) {
                for (String field : fields) {
                    if (line.startsWith(field)) {
                        kilobytes += Long.parseLong(line.substring(field.length()).trim().split("\\s+")[0]);
                    }
                }
            }
        } catch (IOException | RuntimeException unreadable) {
            return 0;
        }
        return (int) Math.min(kilobytes, Integer.MAX_VALUE);
    }

    public static native void nativeSetDeviceModel(String model);

    public static native void nativeSetDeviceID(String id);

    public static native void nativeSetBrand(String brand);
}

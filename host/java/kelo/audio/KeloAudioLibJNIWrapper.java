package kelo.audio;

import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import org.quazel.standin.Record;

/**
 * The voice library, on a desktop that has neither a microphone nor a voice service. A recording is a
 * WAV file of silence as long as the recording lasted (at most a minute), playing one reads it through,
 * and the service is a folder on disk. Every report comes from one thread of the library's own, in the
 * order of the calls, through the four natives, as a phone's library sends them.
 *
 * <p>The texts, as this stand-in takes them: {@code initFromNative(appId, appKey, user, serviceFolder)},
 * {@code startRecord(file)}, {@code startPlay(file)}, {@code uploadVoiceFile(file, tag, role)} and
 * {@code downloadVoiceFile(voiceId, file, tag, role)}, where the role is the game's JSON text of it. An
 * upload's response data is the new voice id, a download's the file written. Null texts are empty ones.
 *
 * <p>It keeps every call it gets, for a test to read back; a test can make a method throw, and reset it.
 * A call that throws is not kept.
 */
public final class KeloAudioLibJNIWrapper {
    private static final int SAMPLE_RATE = 8000;
    private static final long LONGEST_RECORDING_MS = 60_000;
    private static final ExecutorService reporter = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "voice library");
        thread.setDaemon(true);
        return thread;
    });

    private static final Record RECORD = new Record();
    private static Path service;
    private static Path recording;
    private static long recordingSince;
    private static int playing;
    private static int lastPlay;
    private static int lastQuest;

    private KeloAudioLibJNIWrapper() {}

    public static native void nativeRecordStatusNotify(boolean ok, String reason);

    public static native void nativePlayStatusNotify(boolean ok, String reason);

    public static native void nativeUploadStatusNotify(String questID, int retCode, String responseData);

    public static native void nativeDownloadStatusNotify(String questID, int retCode, String responseData);

    public static synchronized void initFromNative(String appId, String appKey, String user, String folder) {
        called("initFromNative", appId, appKey, user, folder);
        try {
            service = text(folder).isEmpty() ? null : Paths.get(folder).toAbsolutePath();
        } catch (RuntimeException unusable) {
            service = null;
        }
    }

    /** False while a recording runs, or when the file's folder cannot be made. */
    public static synchronized boolean startRecord(String file) {
        called("startRecord", file);
        if (recording != null || text(file).isEmpty()) {
            return false;
        }
        Path path;
        try {
            path = Paths.get(file).toAbsolutePath();
            Files.createDirectories(path.getParent());
        } catch (IOException | RuntimeException failed) {
            return false;
        }
        recording = path;
        recordingSince = System.currentTimeMillis();
        return true;
    }

    /** Writes the file, and reports it: its path, or why it could not be written. */
    public static synchronized void stopRecord() {
        called("stopRecord");
        if (recording == null) {
            report(() -> nativeRecordStatusNotify(false, "not recording"));
            return;
        }
        Path path = recording;
        long length = Math.min(System.currentTimeMillis() - recordingSince, LONGEST_RECORDING_MS);
        recording = null;
        try {
            Files.write(path, silence(length * SAMPLE_RATE / 1000));
            report(() -> nativeRecordStatusNotify(true, path.toString()));
        } catch (IOException | RuntimeException failed) {
            report(() -> nativeRecordStatusNotify(false, String.valueOf(failed.getMessage())));
        }
    }

    /** False for a file that cannot be read. A playback that runs is stopped first. */
    public static synchronized boolean startPlay(String file) {
        called("startPlay", file);
        byte[] sound;
        try {
            sound = text(file).isEmpty() ? null : Files.readAllBytes(Paths.get(file));
        } catch (IOException | RuntimeException failed) {
            sound = null;
        }
        if (sound == null) {
            return false;
        }
        stopPlaying();
        int play = ++lastPlay;
        playing = play;
        report(() -> finishPlay(play, file));
        return true;
    }

    public static synchronized void stopPlay() {
        called("stopPlay");
        stopPlaying();
    }

    /** Keeps a copy of the file in the service folder; false before the library knows the folder. */
    public static synchronized boolean uploadVoiceFile(String file, String tag, String role) {
        called("uploadVoiceFile", file, tag, role);
        if (service == null) {
            return false;
        }
        String quest = "upload-" + ++lastQuest;
        Path folder = service;
        Path kept = folder.resolve(quest + ".wav");
        report(() -> {
            try {
                Files.createDirectories(folder);
                Files.copy(Paths.get(text(file)), kept, StandardCopyOption.REPLACE_EXISTING);
                nativeUploadStatusNotify(quest, 0, quest);
            } catch (IOException | RuntimeException failed) {
                nativeUploadStatusNotify(quest, 1, "cannot read " + text(file));
            }
        });
        return true;
    }

    /** Copies a kept voice into the file; false before the library knows the folder. */
    public static synchronized boolean downloadVoiceFile(String voiceId, String file, String tag, String role) {
        called("downloadVoiceFile", voiceId, file, tag, role);
        if (service == null) {
            return false;
        }
        String quest = "download-" + ++lastQuest;
        Path folder = service;
        report(() -> {
            Path kept;
            try {
                kept = folder.resolve(text(voiceId) + ".wav");
            } catch (RuntimeException unusable) {
                kept = null;
            }
            if (text(voiceId).isEmpty() || kept == null || !folder.equals(kept.getParent())
                    || !Files.isRegularFile(kept)) {
                nativeDownloadStatusNotify(quest, 2, "no voice " + text(voiceId));
                return;
            }
            try {
                Path path = Paths.get(text(file)).toAbsolutePath();
                Files.createDirectories(path.getParent());
                Files.copy(kept, path, StandardCopyOption.REPLACE_EXISTING);
                nativeDownloadStatusNotify(quest, 0, path.toString());
            } catch (IOException | RuntimeException failed) {
                nativeDownloadStatusNotify(quest, 1, "cannot write " + text(file));
            }
        });
        return true;
    }

    /** The calls so far, one a line, such as {@code startRecord(a.wav)}; they are forgotten. */
    public static String takeCalls() {
        return RECORD.take();
    }

    /** Makes every call of the method throw, from now on, unrecorded; an empty name stops it. */
    public static void fail(String method) {
        RECORD.fail(method);
    }

    /** Back to its state at start, once the reports asked for so far have been sent. */
    public static void reset() throws InterruptedException, ExecutionException {
        awaitReports();
        synchronized (KeloAudioLibJNIWrapper.class) {
            RECORD.take();
            RECORD.fail(null);
            service = null;
            recording = null;
            playing = 0;
            lastPlay = 0;
            lastQuest = 0;
        }
    }

    /** Returns once every report asked for so far has been sent. Not on the library's thread. */
    public static void awaitReports() throws InterruptedException, ExecutionException {
        reporter.submit(() -> {}).get();
    }

    private static synchronized void finishPlay(int play, String file) {
        if (playing == play) {
            playing = 0;
            nativePlayStatusNotify(true, file);
        }
    }

    private static void stopPlaying() {
        if (playing != 0) {
            playing = 0;
            report(() -> nativePlayStatusNotify(false, "stopped"));
        }
    }

    private static void called(String method, String... texts) {
        List<String> shown = new ArrayList<>();
        for (String given : texts) {
            shown.add(given == null ? "null" : given);
        }
        RECORD.add(method + "(" + String.join(", ", shown) + ")");
    }

    private static void report(Runnable sent) {
        reporter.execute(sent);
    }

    private static String text(String given) {
        return given == null ? "" : given;
    }

    /** Mono 16-bit samples of silence behind a WAV header. */
    private static byte[] silence(long samples) {
        int data = (int) samples * 2;
        ByteBuffer wav = ByteBuffer.allocate(44 + data).order(ByteOrder.LITTLE_ENDIAN);
        wav.put(ascii("RIFF")).putInt(36 + data).put(ascii("WAVE"));
        wav.put(ascii("fmt ")).putInt(16).putShort((short) 1).putShort((short) 1);
        wav.putInt(SAMPLE_RATE).putInt(SAMPLE_RATE * 2).putShort((short) 2).putShort((short) 16);
        wav.put(ascii("data")).putInt(data);
        return wav.array();
    }

    private static byte[] ascii(String tag) {
        return tag.getBytes(StandardCharsets.US_ASCII);
    }
}

package com.mirovale.jni.usersystem;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import org.quazel.standin.Record;

/**
 * The account and payment service, standing in for a real one: no account exists and nothing is paid. It
 * records every request, and answers the login, logout, purchase, extra, switch and change requests on a
 * thread of its own, as a real service does, with a made-up local account and an order that always
 * succeeds. Any thread.
 */
public final class UserSystemManager {
    private static final Record RECORD = new Record();
    private static final AtomicInteger orders = new AtomicInteger();
    private static volatile boolean answering = true;
    private static volatile boolean userCenter = true;
    private static volatile int[] payTypes = {1, 2};

    private UserSystemManager() {}

    public static void login() {
        if (record("login")) {
            answer("login", 0, "{\"userid\":\"local-player\",\"token\":\"local-token\"}");
        }
    }

    public static void logout() {
        if (record("logout")) {
            answer("logout", 0, "");
        }
    }

    public static boolean hasUserCenter() {
        record("hasUserCenter");
        return userCenter;
    }

    public static void openUserCenter() {
        record("openUserCenter");
    }

    public static void update(String address) {
        record("update " + address);
    }

    public static int[] getSupportPayType() {
        record("getSupportPayType");
        return payTypes;
    }

    /** The order's text carries the item's product id back, so that the game can tell orders apart. */
    public static void purchase(String product, int payType) {
        if (record("purchase " + payType + " " + product)) {
            String id = product.replaceFirst("(?s).*\"productid\":\"((?:[^\"\\\\]|\\\\.)*)\".*", "$1");
            answer("purchase", 0, "{\"result\":0,\"order\":" + orders.incrementAndGet() + ",\"productid\":\""
                    + (id.equals(product) ? "" : id) + "\"}");
        }
    }

    public static void extraAPI(int kind, String text) {
        if (record("extraAPI " + kind + " " + text)) {
            answer("extra", kind, text);
        }
    }

    public static void switchAccount() {
        if (record("switchAccount")) {
            answer("switchAccount", 0, "{\"userid\":\"local-player-2\"}");
        }
    }

    public static void changeAccount() {
        if (record("changeAccount")) {
            answer("changeAccount", 0, "{\"userid\":\"local-player-3\"}");
        }
    }

    public static void gameEnd() {
        record("gameEnd");
    }

    /** The requests so far, one a line, which it then forgets. */
    public static String takeRequests() {
        return RECORD.take();
    }

    /** Whether requests are answered; tests that answer by themselves turn it off. */
    public static void setAnswering(boolean on) {
        answering = on;
    }

    public static void setUserCenter(boolean present) {
        userCenter = present;
    }

    /** Null is a service that tells nothing. */
    public static void setPayTypes(int[] types) {
        payTypes = types;
    }

    /** The named request throws from now on, before it is recorded; null heals them all. */
    public static void setFailing(String request) {
        RECORD.fail(request);
    }

    /**
     * Calls the native of a kind of result ("login", "logout", "purchase", "userCenter", "extra",
     * "switchAccount", "changeAccount") on a new thread, and waits for it.
     */
    public static void answer(String kind, int code, String message) {
        Thread thread = new Thread(() -> deliver(kind, code, message), "user-system");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /** Calls the native of a kind of result `count` times on each of `threads` threads at once. */
    public static void answerFromThreads(String kind, int threads, int count, String message) {
        List<Thread> started = new ArrayList<>();
        for (int index = 0; index < threads; ++index) {
            Thread thread = new Thread(() -> {
                for (int call = 0; call < count; ++call) {
                    deliver(kind, 0, message);
                }
            }, "user-system-" + index);
            thread.start();
            started.add(thread);
        }
        for (Thread thread : started) {
            try {
                thread.join();
            } catch (InterruptedException interrupted) {
                Thread.currentThread().interrupt();
                return;
            }
        }
    }

    private static boolean record(String request) {
        RECORD.add(request);
        return answering;
    }

    private static void deliver(String kind, int code, String message) {
        switch (kind) {
            case "login" -> UserSystemCallback.nativeLoginCallback(code, message);
            case "logout" -> UserSystemCallback.nativeLogoutCallback(code, message);
            case "purchase" -> UserSystemCallback.nativePurchaseCallback(code, message);
            case "userCenter" -> UserSystemCallback.nativeOpenUserCenterCallback(code, message);
            case "extra" -> UserSystemCallback.nativeExtraCallback(code, message);
            case "switchAccount" -> UserSystemCallback.nativeSwitchAccountCallback(code, message);
            case "changeAccount" -> UserSystemCallback.nativeChangeAccountCallback(code, message);
            default -> throw new IllegalArgumentException("no result of kind " + kind);
        }
    }
}

package org.quazel.standin;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

/**
 * What a stand-in of a phone service was asked, for a test to read back; the failures that a test
 * scripts; and the answers that the stand-in gives from threads of its own, as a phone's service
 * would. Any thread.
 */
public final class Record {
    private final List<String> calls = new ArrayList<>();
    private final List<Thread> answers = new ArrayList<>();
    private final Set<String> failingNames = new HashSet<>();
    private int failures;

    /**
     * Notes one call, or throws instead when a failure was scripted: for every call of its name, the text
     * before its first space or parenthesis, or else for the next calls, which a call failing by its name
     * does not use up.
     */
    public synchronized void add(String call) {
        boolean failing = failingNames.contains(call.split("[ (]", 2)[0]);
        if (!failing && failures > 0) {
            failures--;
            failing = true;
        }
        if (failing) {
            throw new IllegalStateException("the service failed: " + call);
        }
        calls.add(call);
    }

    /** The calls noted since the last take, one a line, in order; then none. */
    public synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    /** The next calls throw, as many as given. */
    public synchronized void failNext(int count) {
        failures = count;
    }

    /** Every call of the name throws from now on; null or empty heals them all. */
    public synchronized void fail(String name) {
        if (name == null || name.isEmpty()) {
            failingNames.clear();
        } else {
            failingNames.add(name);
        }
    }

    /** Runs the answer on a thread of its own. */
    public synchronized void answer(Runnable answer) {
        Thread thread = new Thread(answer, "service answer");
        answers.add(thread);
        thread.start();
    }

    /** Waits until every answer given so far has been made. */
    public void awaitAnswers() throws InterruptedException {
        List<Thread> started;
        synchronized (this) {
            started = new ArrayList<>(answers);
            answers.clear();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }
}

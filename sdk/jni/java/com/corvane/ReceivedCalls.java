package com.corvane;

import java.util.ArrayList;
import java.util.List;

/**
 * Every call the library received in this process, oldest first, as "method(arg, arg...)", so
 * the game's side can read back what crossed the bridge.
 */
public final class ReceivedCalls {
    private static final List<String> calls = new ArrayList<>();

    private ReceivedCalls() {}

    public static synchronized void record(String method, Object... args) {
        StringBuilder line = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) line.append(", ");
            Object arg = args[i];
            line.append(arg instanceof com.dinoisland.engine.GameActivity ? "activity" : String.valueOf(arg));
        }
        calls.add(line.append(')').toString());
    }

    public static synchronized String[] all() {
        return calls.toArray(new String[0]);
    }

    /** Every call, one a line. */
    public static synchronized String joined() {
        return String.join("\n", calls);
    }

    public static synchronized int count(String method) {
        int count = 0;
        for (String call : calls) {
            if (call.startsWith(method + "(")) count++;
        }
        return count;
    }

    public static synchronized void clear() {
        calls.clear();
    }
}

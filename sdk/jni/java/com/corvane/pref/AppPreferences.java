package com.corvane.pref;

import com.corvane.ReceivedCalls;
import com.dinoisland.engine.GameActivity;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

/**
 * The library's own preference store: typed values by key in a file of the app's files
 * directory. Changes are held in memory until apply() writes the whole store, through a
 * temporary file moved into place, so a crash leaves the old file or the new one, never half.
 */
public final class AppPreferences {
    public static final String FILE_NAME = "corvane_prefs.properties";

    private static AppPreferences instance;

    private final Path file;
    private final Properties values = new Properties();

    private AppPreferences(Path file) {
        this.file = file;
        if (Files.exists(file)) {
            try (InputStream in = Files.newInputStream(file)) {
                values.load(in);
            } catch (IOException | IllegalArgumentException e) {
                // An unreadable store starts empty; the next apply() replaces it.
                values.clear();
            }
        }
    }

    public static synchronized AppPreferences getInstance(GameActivity activity) {
        ReceivedCalls.record("AppPreferences.getInstance", activity);
        if (instance == null) instance = new AppPreferences(Paths.get(activity.getFilesDir(), FILE_NAME));
        return instance;
    }

    private String typed(String key, char type) {
        String stored = values.getProperty(key);
        return stored != null && stored.length() > 1 && stored.charAt(0) == type ? stored.substring(2) : null;
    }

    public synchronized String getString(String key, String defaultValue) {
        ReceivedCalls.record("getString", key, defaultValue);
        String value = typed(key, 's');
        return value != null ? value : defaultValue;
    }

    public synchronized int getInt(String key, int defaultValue) {
        ReceivedCalls.record("getInt", key, defaultValue);
        String value = typed(key, 'i');
        try {
            return value != null ? Integer.parseInt(value) : defaultValue;
        } catch (NumberFormatException e) {
            return defaultValue;
        }
    }

    public synchronized float getFloat(String key, float defaultValue) {
        ReceivedCalls.record("getFloat", key, defaultValue);
        String value = typed(key, 'f');
        try {
            return value != null ? Float.parseFloat(value) : defaultValue;
        } catch (NumberFormatException e) {
            return defaultValue;
        }
    }

    public synchronized void putString(String key, String value) {
        ReceivedCalls.record("putString", key, value);
        values.setProperty(key, "s:" + value);
    }

    public synchronized void putInt(String key, int value) {
        ReceivedCalls.record("putInt", key, value);
        values.setProperty(key, "i:" + value);
    }

    public synchronized void putFloat(String key, float value) {
        ReceivedCalls.record("putFloat", key, value);
        values.setProperty(key, "f:" + value);
    }

    public synchronized boolean contains(String key) {
        ReceivedCalls.record("contains", key);
        return values.containsKey(key);
    }

    public synchronized void remove(String key) {
        ReceivedCalls.record("remove", key);
        values.remove(key);
    }

    public synchronized void clear() {
        ReceivedCalls.record("clear");
        values.clear();
    }

    public synchronized void apply() {
        ReceivedCalls.record("apply");
        try {
            Files.createDirectories(file.getParent());
            Path temporary = file.resolveSibling(FILE_NAME + ".tmp");
            try (OutputStream out = Files.newOutputStream(temporary)) {
                values.store(out, null);
            }
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            // The values stay in memory; the next apply() tries again.
            System.err.println("AppPreferences: cannot write " + file + ": " + e.getMessage());
        }
    }
}

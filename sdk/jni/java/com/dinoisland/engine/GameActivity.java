package com.dinoisland.engine;

/** The app's activity as the native side sees it: where the app may keep files of its own. */
public final class GameActivity {
    private final String filesDir;

    public GameActivity(String filesDir) {
        this.filesDir = filesDir;
    }

    public String getFilesDir() {
        return filesDir;
    }
}

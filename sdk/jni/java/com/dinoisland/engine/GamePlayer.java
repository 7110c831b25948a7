package com.dinoisland.engine;

/** The engine's player: it holds the running app's activity for native libraries to use. */
public final class GamePlayer {
    public static GameActivity currentActivity;

    private GamePlayer() {}

    /** Called by the engine once its native side is up, with the app's own files directory. */
    public static void launch(String filesDir) {
        currentActivity = new GameActivity(filesDir);
    }
}

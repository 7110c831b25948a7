package com.corvane;

import com.dinoisland.engine.GameActivity;

/**
 * The statistics library's entry point. It keeps what it is told; the test entry points only
 * record that they were asked, since a library of ours has no reason to hang or crash the app.
 */
public final class ZarvoInitializer {
    private static ZarvoInitializer instance;

    private String statistics = "";
    private String currentScene = "";
    private long waitTime;

    private ZarvoInitializer() {}

    public static synchronized ZarvoInitializer getInstance(GameActivity activity) {
        ReceivedCalls.record("getInstance", activity);
        if (instance == null) instance = new ZarvoInitializer();
        return instance;
    }

    public void SaveStatistics(String deviceId, String appId, int memoryMb, int processors,
            String processorType, int width, int height, float dpi, String graphicsName,
            String graphicsVendor, int graphicsMemoryMb, int maxTextureSize) {
        ReceivedCalls.record("SaveStatistics", deviceId, appId, memoryMb, processors,
                processorType, width, height, dpi, graphicsName, graphicsVendor,
                graphicsMemoryMb, maxTextureSize);
        statistics = deviceId + "|" + appId + "|" + memoryMb + "|" + processors + "|"
                + processorType + "|" + width + "x" + height + "|" + dpi + "|" + graphicsName
                + "|" + graphicsVendor + "|" + graphicsMemoryMb + "|" + maxTextureSize;
    }

    public void CurrentLoadedScene(GameActivity activity, String scene, String loadedLevel,
            String unlockedLevels) {
        ReceivedCalls.record("CurrentLoadedScene", activity, scene, loadedLevel, unlockedLevels);
        currentScene = scene;
    }

    public void SetHandler(GameActivity activity) {
        ReceivedCalls.record("SetHandler", activity);
    }

    public void updateWaitTime(long waitTime) {
        ReceivedCalls.record("updateWaitTime", waitTime);
        this.waitTime = waitTime;
    }

    public String GetStatistics() {
        ReceivedCalls.record("GetStatistics");
        return statistics + "|scene=" + currentScene + "|wait=" + waitTime;
    }

    public void TestSleep(GameActivity activity) {
        ReceivedCalls.record("TestSleep", activity);
    }

    public void InfiniteLoop(GameActivity activity) {
        ReceivedCalls.record("InfiniteLoop", activity);
    }

    public void DeadLock(GameActivity activity) {
        ReceivedCalls.record("DeadLock", activity);
    }

    public void Crash(GameActivity activity) {
        ReceivedCalls.record("Crash", activity);
    }

    public void CrashCatch(GameActivity activity) {
        ReceivedCalls.record("CrashCatch", activity);
    }
}

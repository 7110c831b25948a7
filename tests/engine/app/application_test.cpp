// The app's platform facts and its pause and resume events.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(Application, OpenedUrlsAreRecordedAndHandedOn) {
    Log::SetEcho(false);
    {
        Engine engine;
        Application::OpenURL("https://example.com/privacy");
        std::vector<std::string> handed;
        Application::SetURLHandler([&](std::string_view url) { handed.emplace_back(url); });
        Application::OpenURL("market://details?id=example");
        EXPECT_EQ(Application::openedURLs(),
                  (std::vector<std::string>{"https://example.com/privacy",
                                            "market://details?id=example"}));
        EXPECT_EQ(handed, std::vector<std::string>{"market://details?id=example"});
    }
    Engine fresh;
    EXPECT_TRUE(Application::openedURLs().empty());
}

/// Notes app events and frames in the order it hears them.
struct PauseLog : Component {
    std::vector<std::string>* lines = nullptr;
    bool pauseFromFrame = false;
    void OnAppPause(bool paused) override {
        lines->push_back(std::to_string(Time::frameCount()) + (paused ? " paused" : " resumed"));
    }
    void OnFrame() override {
        lines->push_back(std::to_string(Time::frameCount()) + " frame");
        if (pauseFromFrame && Time::frameCount() == 3) Application::Pause();
    }
};

TEST(Application, PauseReachesComponentsAtTheStartOfTheNextFrame) {
    Log::SetEcho(false);
    Engine engine;
    std::vector<std::string> lines;
    Object::Create("Listener")->AddComponent<PauseLog>([&](PauseLog& p) { p.lines = &lines; });
    engine.Frame(kFrame);
    Application::Pause();
    Application::Pause();
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    engine.Frame(kFrame);
    Application::Resume();
    engine.Frame(kFrame);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 frame", "2 paused", "2 frame", "3 resumed", "3 frame"}));

    lines.clear();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(lines, (std::vector<std::string>{"4 frame", "5 frame"}));
}

TEST(Application, PauseRaisedInsideAFrameWaitsForTheNext) {
    Log::SetEcho(false);
    Engine engine;
    std::vector<std::string> lines;
    Object::Create("Listener")->AddComponent<PauseLog>([&](PauseLog& p) {
        p.lines = &lines;
        p.pauseFromFrame = true;
    });
    engine.RunFrames(4, kFrame);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 frame", "2 frame", "3 frame", "4 paused", "4 frame"}));
}

TEST(DeviceFacts, HeadlessValuesAreFixedAndEachEngineStartsFromThem) {
    Log::SetEcho(false);
    EXPECT_EQ(Application::version(), "0.1.0");
    EXPECT_EQ(Application::platform(), "Linux");
    {
        Engine engine;
        EXPECT_EQ(Screen::width(), 1920);
        EXPECT_EQ(Screen::height(), 1080);
        EXPECT_FLOAT_EQ(Screen::density(), 1.0f);
        const DeviceFacts& facts = SystemInfo::facts();
        EXPECT_EQ(facts.deviceUniqueIdentifier, "headless-0000");
        EXPECT_EQ(facts.systemMemorySize, 4096);
        EXPECT_EQ(facts.processorCount, 4);
        EXPECT_EQ(facts.graphicsDeviceName, "Null Renderer");
        EXPECT_EQ(facts.graphicsMemorySize, 0);
        EXPECT_EQ(facts.maxTextureSize, 4096);

        Screen::SetSize(1280, 720);
        Screen::SetDpi(480.0f);
        EXPECT_FLOAT_EQ(Screen::density(), 3.0f);
        DeviceFacts phone = facts;
        phone.deviceUniqueIdentifier = "phone-42";
        SystemInfo::Set(phone);
        EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "phone-42");
    }
    Engine fresh;
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), 160.0f);
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "headless-0000");
}

}  // namespace
}  // namespace engine

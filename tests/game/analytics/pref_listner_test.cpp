/*
 * Checks the calls that PrefListner, AppPreferences and the UseOfPrefListner component make across
 * the native bridge. The Bridge fixture installs a RecordingBridge, a test starts the component or
 * calls the static functions, and the recorded texts are then compared, often as a whole list so
 * that order and extra calls count. PrefListner keeps static state, which is reset around each
 * test. Preferences and the recorder's store start empty, so a test begins as a first install
 * unless it fills them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "RecordingBridge.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/analytics/AppPreferences.h"
#include "game/analytics/UseOfPrefListner.h"
#include "game/save/SaveKeys.h"

namespace game::analyticstest {
namespace {

using Strings = std::vector<std::string>;

class Bridge : public AnalyticsTest {
protected:
    Bridge() {
        PrefListner::Reset();
        bridge = std::make_shared<RecordingBridge>();
        sdk::NativeBridge::Install(bridge);
        // Scenes are loaded by name, so each has to be registered; empty builders do, as only the
        // names are reported.
        for (const char* scene : {"Splash", "Menu", "MainScene art"}) {
            engine::SceneManager::Register(scene, [] {});
        }
    }
    // Runs before the base destructor, so the PrefListner reset there no longer finds the recorder
    // installed.
    ~Bridge() override { sdk::NativeBridge::Install(nullptr); }

    UseOfPrefListner& StartBridge() {
        return *engine::Object::Create("UseOfPrefListner")->AddComponent<UseOfPrefListner>();
    }
    Strings Methods() const {
        Strings methods;
        for (const std::string& call : bridge->calls)
            methods.push_back(call.substr(0, call.find('(')));
        return methods;
    }

    std::shared_ptr<RecordingBridge> bridge;
};

TEST_F(Bridge, TheFirstStartSendsTheStatisticsOnceBeforeTheFirstSceneReport) {
    // Loaded before the component starts, so that the first report has a scene to name.
    stage.engine().LoadSceneNow("Splash");
    StartBridge();
    // The id is random, so it is read back from the preferences and built into the expected text.
    const std::string id = engine::Prefs::GetString(SaveKeys::DeviceInstallId);
    ASSERT_EQ(id.size(), 32u) << "a random id, made for this install";
    // The flag is read as 0, the statistics go out, and only then is it stored as 1. That stored 1
    // is what keeps a later start from sending them again.
    EXPECT_EQ(bridge->calls,
              (Strings{"com.corvane.ZarvoInitializer.getInstance(activity)",
                       "com.corvane.pref.AppPreferences.getInstance(activity)",
                       "getInt(isSavedStatistis, 0)",
                       "SaveStatistics(" + id +
                           ", 1, 4096, 4, Headless CPU, 1920, 1080, 160, Null Renderer, "
                           "Headless, 0, 4096)",
                       "putInt(isSavedStatistis, 1)", "apply()",
                       "CurrentLoadedScene(activity, Splash, -1, -1)"}));
    EXPECT_EQ(PrefListner::appId, "1");
    EXPECT_TRUE(PrefListner::zarvoInitializer);
}

TEST_F(Bridge, ALaterStartOfTheSameInstallSendsNoStatistics) {
    // Typed as std::int32_t because the recorder's getInt reads exactly that type.
    bridge->store["isSavedStatistis"] = std::int32_t{1};
    StartBridge();
    EXPECT_TRUE(bridge->CallsOf("SaveStatistics").empty());
    EXPECT_EQ(bridge->CallsOf("CurrentLoadedScene").size(), 1u);
}

TEST_F(Bridge, WithoutAnInitializerEveryLibraryCallIsSkippedButTheFlagIsStored) {
    bridge->initializerPresent = false;
    UseOfPrefListner& use = StartBridge();
    // Runs past the one-second mark at which SetHandler is due, so that call is shown to be
    // skipped as well.
    stage.RunSeconds(1.5);
    use.SetWaitTimer();
    PrefListner::Crash();
    EXPECT_EQ(Methods(), (Strings{"com.corvane.ZarvoInitializer.getInstance",
                                  "com.corvane.pref.AppPreferences.getInstance", "getInt", "putInt",
                                  "apply"}));
    EXPECT_EQ(PrefListner::GetStatistics(), "") << "on the phone, with no initializer";
}

TEST_F(Bridge, MenuQuestMenuReportsTheThreeScenesInOrder) {
    stage.engine().LoadSceneNow("Splash");
    // Without this the first scene load would remove the component along with the old scene.
    engine::KeepAcrossLoads(&StartBridge().object());
    // Drops the start-up calls and the Splash report.
    bridge->calls.clear();
    for (const char* scene : {"Menu", "MainScene art", "Menu"}) {
        stage.engine().LoadSceneNow(scene);
        stage.RunFrames(1);
    }
    EXPECT_EQ(bridge->CallsOf("CurrentLoadedScene"),
              (Strings{"CurrentLoadedScene(activity, Menu, -1, -1)",
                       "CurrentLoadedScene(activity, MainScene art, -1, -1)",
                       "CurrentLoadedScene(activity, Menu, -1, -1)"}));
}

TEST_F(Bridge, TheHandlerIsSetOneSecondOfGameTimeAfterTheStart) {
    StartBridge();
    stage.RunSeconds(0.9);
    EXPECT_TRUE(bridge->CallsOf("SetHandler").empty());
    // 0.9 s have counted so far. The two seconds at scale 0 add nothing, and 0.2 s more make 1.1
    // s, just past the mark.
    engine::Time::SetTimeScale(0.0f);
    stage.RunSeconds(2.0);
    EXPECT_TRUE(bridge->CallsOf("SetHandler").empty()) << "game time stands still";
    engine::Time::SetTimeScale(1.0f);
    stage.RunSeconds(0.2);
    EXPECT_EQ(bridge->CallsOf("SetHandler"), (Strings{"SetHandler(activity)"}));
}

TEST_F(Bridge, TheForwardedCallsCarryTheirArguments) {
    UseOfPrefListner& use = StartBridge();
    bridge->calls.clear();
    use.SetWaitTimer();
    PrefListner::TestSleep();
    // Compared before GetStatistics is called, which would add a call of its own.
    EXPECT_EQ(bridge->calls,
              (Strings{"updateWaitTime(2700)", "SetHandler(activity)", "TestSleep(activity)"}));
    EXPECT_EQ(PrefListner::GetStatistics(), "statistics");
    EXPECT_EQ(PrefListner::getLoadedLevel(), "-1");
    EXPECT_EQ(PrefListner::getUnlockedLevels(), "-1");
}

TEST_F(Bridge, OffThePhoneEveryNativeStepIsSkipped) {
    // The fixture still holds the recorder, so its empty call list can be checked at the end.
    sdk::NativeBridge::Install(nullptr);
    UseOfPrefListner& use = StartBridge();
    stage.RunSeconds(1.5);
    use.SetWaitTimer();
    PrefListner::Crash();
    AppPreferences::SetInt("k", 3);
    // The 3 set above went nowhere, so the caller's default of 9 comes back.
    EXPECT_EQ(AppPreferences::GetInt("k", 9), 9);
    EXPECT_EQ(PrefListner::GetStatistics(), "_Linux");
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(Bridge, BeforeTheAcceptNothingCrossesAndTheLaterStartStillWorks) {
    GlobalData::SetUserConsent(0);
    // This refused start must not count as done, or the one after the accept would do nothing.
    PrefListner::StartListening();
    EXPECT_TRUE(bridge->calls.empty());
    GlobalData::SetUserConsent(1);
    PrefListner::StartListening();
    EXPECT_EQ(bridge->CallsOf("SaveStatistics").size(), 1u);
}

TEST_F(Bridge, EveryLogLineIsWrittenAgainAsOneWarningThatNeverFeedsItself) {
    StartBridge();
    // Echo sends log lines to stderr, where the capture picks them up in the order they were
    // written.
    engine::Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    engine::Log::Info("a line of the game");
    PrefListner::HandleLogEntry("direct", "at frame 3", engine::LogLevel::Info);
    const std::string out = ::testing::internal::GetCapturedStderr();
    engine::Log::SetEcho(false);
    // The text and its trace are joined by a line break, so the first warning, with an empty
    // trace, ends in a blank line. Had a warning been handled again, further lines would follow
    // and the exact match would fail.
    EXPECT_EQ(out,
              "a line of the game\n"
              "warning: a line of the game\n\n"
              "warning: direct\nat frame 3\n");
}

TEST_F(Bridge, TheDeviceIdIsMadeOnceAndKept) {
    const std::string id = PrefListner::DeviceInstallId();
    EXPECT_EQ(PrefListner::DeviceInstallId(), id);
    EXPECT_EQ(engine::Prefs::GetString(SaveKeys::DeviceInstallId), id);
    // No character falls outside the lower-case hexadecimal digits.
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace game::analyticstest

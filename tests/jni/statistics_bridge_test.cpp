/*
 * Runs the game's statistics code over the real Java library and checks which calls arrive there,
 * and in what order. The fixture installs the saved game and the bridge, StartTheApp() brings up
 * the listener on the Splash scene, and the tests then read the calls the Java side recorded.
 * Those records last as long as the process, while the saved game lasts as long as the directory,
 * which is what lets a second process play the second start of an install.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "JniFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/analytics/PrefListner.h"
#include "game/analytics/UseOfPrefListner.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "support/Stage.h"

namespace jnitest {
namespace {

using Strings = std::vector<std::string>;

// Gives the position of the first call that starts with the prefix, or calls.size() when there is
// none.
std::size_t IndexOf(const Strings& calls, std::string_view prefix) {
    auto found = std::find_if(calls.begin(), calls.end(),
                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    return static_cast<std::size_t>(found - calls.begin());
}

/// The game over the real Java library: the saved game in `FilesDir()` (so a second process
/// finds the first's), past the consent panel, with the bridge installed.
class StatisticsBridge : public ::testing::Test {
protected:
    StatisticsBridge() {
        // The store comes first because the consent set next is written to it.
        engine::Prefs::Install(engine::PrefsStore::OpenFile(FilesDir() / "prefs.sqlite"));
        game::GlobalData::SetUserConsent(1);
        game::PrefListner::Reset();
        sdk::NativeBridge::Install(Bridge());
        // The scenes build nothing; they only need to exist under these names so that they can be
        // loaded.
        for (const char* scene : {"Splash", "Menu", "MainScene art"}) {
            engine::SceneManager::Register(scene, [] {});
        }
    }
    ~StatisticsBridge() override {
        game::PrefListner::Reset();
        sdk::NativeBridge::Install(nullptr);
        // Flushed while the file store is still installed, so that the next process finds what
        // this one saved.
        engine::Prefs::Flush(engine::Prefs::kQuitFlush);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    }

    void StartTheApp() {
        stage.engine().LoadSceneNow("Splash");
        // The listener is created after Splash is loaded, and time then runs so that its startup
        // work is done before a test looks at the calls.
        engine::Object::Create("UseOfPrefListner")->AddComponent<game::UseOfPrefListner>();
        stage.RunSeconds(1.1);
    }

    stage::Stage stage;
};

TEST_F(StatisticsBridge, MenuQuestMenuSendsThreeSceneReportsInOrder) {
    StartTheApp();
    // The start already left calls in the record, so only those after this point are compared.
    const std::size_t before = ReceivedCalls().size();
    for (const char* scene : {"Menu", "MainScene art", "Menu"}) {
        stage.engine().LoadSceneNow(scene);
        stage.RunFrames(2);
    }
    Strings calls = ReceivedCalls();
    Strings reports(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
    EXPECT_EQ(reports, (Strings{"CurrentLoadedScene(activity, Menu, -1, -1)",
                                "CurrentLoadedScene(activity, MainScene art, -1, -1)",
                                "CurrentLoadedScene(activity, Menu, -1, -1)"}));
    // Loading more scenes must not set the handler again.
    EXPECT_EQ(Received("SetHandler"), 1);
}

TEST_F(StatisticsBridge, TheLogIsWrittenAgainOnceAndTheNativeSideAnswers) {
    StartTheApp();
    engine::Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    engine::Log::Info("bridge line");
    const std::string out = ::testing::internal::GetCapturedStderr();
    engine::Log::SetEcho(false);
    // The first line is the echo and the second is the same message coming back as a warning. That
    // warning must not go round again, or more lines would follow.
    EXPECT_EQ(out, "bridge line\nwarning: bridge line\n\n");
    const std::string statistics = game::PrefListner::GetStatistics();
    EXPECT_NE(statistics.find("|1|4096|4|Headless CPU|1920x1080|160.0|Null Renderer|"),
              std::string::npos)
        << statistics;
    EXPECT_NE(statistics.find("scene=Splash"), std::string::npos) << statistics;
}

// An install's first start and its second, each run by ctest as a process of its own on the
// same directory (a process has one VM): see tests/CMakeLists.txt.
TEST_F(StatisticsBridge, DISABLED_FirstStartOfAnInstall) {
    // A DISABLED_ test runs only when asked for, and this one needs the directory that both starts
    // share.
    ASSERT_NE(std::getenv("DINO_INSTALL_DIR"), nullptr);
    StartTheApp();
    const Strings calls = ReceivedCalls();
    EXPECT_EQ(Received("SaveStatistics"), 1);
    // The install must be reported before the first scene.
    EXPECT_LT(IndexOf(calls, "SaveStatistics("), IndexOf(calls, "CurrentLoadedScene("));
    const std::string id = engine::Prefs::GetString(game::SaveKeys::DeviceInstallId);
    // The id kept in the preferences is the first argument of the call.
    EXPECT_EQ(calls[IndexOf(calls, "SaveStatistics(")].rfind("SaveStatistics(" + id + ", 1, ", 0),
              0u);
}

TEST_F(StatisticsBridge, DISABLED_SecondStartOfAnInstall) {
    ASSERT_NE(std::getenv("DINO_INSTALL_DIR"), nullptr);
    // This file is left by the first start, so without it the order of the two runs is wrong.
    ASSERT_TRUE(std::filesystem::exists(FilesDir() / "corvane_prefs.properties"))
        << "the first start ran before";
    StartTheApp();
    // An install is reported once, so the second start sends only the report for its one scene.
    EXPECT_EQ(Received("SaveStatistics"), 0);
    EXPECT_EQ(Received("CurrentLoadedScene"), 1);
    EXPECT_EQ(game::PrefListner::DeviceInstallId().size(), 32u);
}

}  // namespace
}  // namespace jnitest

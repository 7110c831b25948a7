// The scenes of the app's start: the consent gate, the splash, and the development paths that
// jump past them.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/ads/Ads.h"
#include "game/analytics/AnalyticsEventsHandler.h"
#include "game/analytics/AttributionCallScript.h"
#include "game/analytics/PrefListner.h"
#include "game/analytics/RecordingBridge.h"
#include "game/flow/Loading.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "sdk/sim/FileAnalyticsSdk.h"
#include "sdk/sim/SimulatedAttributionSdk.h"
#include "sdk/sim/SimulatedMediationSdk.h"
#include "support/Stage.h"

namespace {

// Runs the start scenes on a fresh in-memory save with a simulated ad SDK, so each test begins
// without a stored consent and has to save one, tap Accept or jump past the gate itself.
class StartScenes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
        game::RegisterContent();
    }
    void SetUp() override {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        // The list of sent impressions is static and would otherwise carry over from an earlier
        // test into the check that nothing was sent.
        game::AttributionCallScript::ClearSentImpressions();
        sdk::SimulationSettings settings;
        // With no latency in any ad format, the frame and second counts in the tests need no
        // allowance for simulated loading.
        for (sdk::FormatSettings& format : settings.formats) format.latency = 0.0;
        mediation = std::make_shared<sdk::SimulatedMediationSdk>(settings);
        mediation->Attach(stage.engine());
        game::Ads::SetSdk(mediation);
        game::Ads::SetLogAlways(true);
    }
    // The SDK was handed over through a static call, so it would stay set for later tests. It is
    // detached here while the stage, a member of the fixture, still exists.
    void TearDown() override {
        game::Ads::SetSdk(nullptr);
        mediation->Detach();
    }

    void Tap(const std::string& path) {
        engine::Object* object = stage.Find(path);
        ASSERT_NE(object, nullptr) << path;
        ASSERT_TRUE(engine::UiInput::Click(*object->GetComponent<engine::Selectable>())) << path;
    }
    const std::string& Scene() { return engine::SceneManager::activeSceneName(); }

    stage::Stage stage;
    std::shared_ptr<sdk::SimulatedMediationSdk> mediation;
};

TEST_F(StartScenes, NothingOutsideRunsBeforeTheAccept) {
    ASSERT_TRUE(game::StartAt(game::kStartScene));
    stage.RunSeconds(3.0);
    EXPECT_EQ(Scene(), "Consent");
    EXPECT_EQ(stage.Find("Survivors"), nullptr);
    EXPECT_FALSE(game::Ads::ins);
    EXPECT_FALSE(mediation->IsInitialized());
    EXPECT_TRUE(game::AttributionCallScript::SentImpressions().empty());
    // Asks whether the key exists, not what it holds, so even a stored 0 would fail: waiting at
    // the panel must write nothing.
    EXPECT_FALSE(engine::Prefs::HasKey(game::SaveKeys::UserConsent));

    Tap("Canvas/ConsentPanel/Accept");
    stage.RunFrames(5);
    EXPECT_EQ(Scene(), "Splash");
    EXPECT_TRUE(game::Ads::ins);
    EXPECT_TRUE(mediation->IsInitialized());
}

// The reporting services: no analytics file, no attribution record and no native call while
// the panel waits; the accept starts them all.
TEST_F(StartScenes, NoReportLeavesBeforeTheAccept) {
    const auto dir = std::filesystem::temp_directory_path() / "dino-start-scenes-reports";
    // The folder has a fixed name, so leftovers of an earlier run are removed first; an old
    // analytics file would fail the check that none exists.
    std::filesystem::remove_all(dir);
    auto analytics = std::make_shared<sdk::FileAnalyticsSdk>(dir / "analytics.jsonl");
    analytics->Attach(stage.engine());
    game::AnalyticsEventsHandler::SetSdk(analytics);
    auto attribution =
        std::make_shared<sdk::SimulatedAttributionSdk>(sdk::SimulatedAttributionSdk::Settings{});
    attribution->Attach(stage.engine());
    game::AttributionCallScript::SetSdk(attribution);
    auto bridge = std::make_shared<game::analyticstest::RecordingBridge>();
    sdk::NativeBridge::Install(bridge);
    // Clears the static hooks from a destructor, so they are also removed when a failed ASSERT
    // leaves the test early.
    struct Uninstall {
        ~Uninstall() {
            game::PrefListner::Reset();
            sdk::NativeBridge::Install(nullptr);
            game::AnalyticsEventsHandler::SetSdk(nullptr);
            game::AttributionCallScript::SetSdk(nullptr);
        }
    } uninstall;

    ASSERT_TRUE(game::StartAt(game::kStartScene));
    stage.RunSeconds(5.0);
    // Flushed first, so that an event still held in memory would show up as a file and the check
    // on the next line can't pass merely because writing was delayed.
    analytics->Flush();
    EXPECT_FALSE(std::filesystem::exists(analytics->path()));
    EXPECT_TRUE(analytics->events().empty());
    EXPECT_TRUE(attribution->records().empty());
    EXPECT_FALSE(attribution->preInitialized());
    EXPECT_TRUE(bridge->calls.empty());

    Tap("Canvas/ConsentPanel/Accept");
    stage.RunSeconds(6.0);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_EQ(analytics->Count("menu_progress"), 1);
    EXPECT_TRUE(attribution->initialized());
    EXPECT_EQ(bridge->CallsOf("SaveStatistics").size(), 1u);
    // Compares the whole list in order, so a report for the Consent scene, a repeated one or a
    // swapped pair would fail as well.
    EXPECT_EQ(bridge->CallsOf("CurrentLoadedScene"),
              (std::vector<std::string>{"CurrentLoadedScene(activity, Splash, -1, -1)",
                                        "CurrentLoadedScene(activity, Menu, -1, -1)"}));
    // Both objects are locals of this test while the stage outlives it, so they are detached
    // before they go out of scope.
    analytics->Detach();
    attribution->Detach();
}

TEST_F(StartScenes, TheSplashFillsItsTipsInTheSavedLanguage) {
    game::GlobalData::SetUserConsent(1);
    game::GlobalData::SetLanguageID(4);  // Japanese
    ASSERT_TRUE(game::StartAt("Splash"));
    auto* loading = stage.Find("Canvas/Loading")->GetComponent<game::Loading>();
    ASSERT_GE(loading->instructions.size(), 5u);
    const game::Translation* tip = game::RegisteredGameData().FindTranslation("tip_0");
    ASSERT_NE(tip, nullptr);
    // A translation is indexed by language number, so entry 4 matches the language saved above.
    // The size check before it makes instructions[0] valid.
    EXPECT_EQ(loading->instructions[0], (*tip)[4]);
    EXPECT_EQ(loading->fillSpeed, 40.0f);
    // The bar waits for the ad set-up, then leads to the menu.
    stage.RunSeconds(0.5);
    EXPECT_FALSE(loading->enabled());
    stage.RunSeconds(3.5);
    EXPECT_EQ(Scene(), "Menu");
}

// A plain TEST without the fixture, because each scene needs its own empty store and its own
// stage. The store is installed before the stage is made, and the stage is destroyed at the end of
// each pass, so no consent or object carries over to the next scene.
TEST(StartScenesJump, AJumpPastTheGateStandsForTheAccept) {
    std::string error;
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    game::RegisterContent();
    for (const char* scene : {"Splash", "Menu", "MainScene art"}) {
        SCOPED_TRACE(scene);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        stage::Stage stage;
        ASSERT_TRUE(game::StartAt(scene));
        EXPECT_EQ(game::GlobalData::UserConsent(), 1);
        // Made once, by the jump or by the splash itself, however often the gate is passed.
        game::PassGateTo("MainScene art");
        int survivors = 0;
        // The comparison adds 0 or 1 for each root object, so a second set made by passing the
        // gate again would give 2.
        for (engine::Object* root : stage.engine().Roots()) survivors += root->name == "Survivors";
        EXPECT_EQ(survivors, 1);
    }
}

}  // namespace

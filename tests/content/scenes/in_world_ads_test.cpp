// The game scene's ad boards: where they stand, what the follow camera makes of them at the
// start of a quest, and what the in-world ads log when the simulated service serves them.

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/ads/InWorldAdsInit.h"
#include "game/save/GlobalData.h"
#include "sdk/InWorldPlacement.h"
#include "sdk/sim/SimulatedInWorldAdSdk.h"
#include "support/ContentFixture.h"

namespace {

constexpr const char* kScene = "MainScene art";
constexpr int kBoards = 5;

// Holds the shared steps of the board tests. service stays null unless a test calls Install, so
// tests that look only at where the boards stand run without it.
class InWorldBoards : public support::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        game::GlobalData::SetTutorialLevel(1);
        game::GlobalData::SetUserConsent(1);
    }
    void TearDown() override {
        // The SDK is held statically and would outlast this test, so it is cleared first; service
        // is null when the test did not install one.
        game::InWorldAdsInit::SetSdk(nullptr);
        if (service) service->Detach();
    }

    // Call it before Load, so that the service is in place when the scene's ads start. The fixture
    // keeps its own share of the service, through which the test reads the history afterwards.
    void Install() {
        service = std::make_shared<sdk::SimulatedInWorldAdSdk>();
        service->Attach(stage.engine());
        game::InWorldAdsInit::SetSdk(service);
    }

    void Load(int questId) {
        game::GlobalData::SetQuestId(questId);
        ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
    }

    // Returns the five in index order, standing or not; a board that is missing comes back as
    // null.
    std::vector<engine::Object*> Boards() {
        std::vector<engine::Object*> boards;
        for (int i = 0; i < kBoards; ++i) {
            boards.push_back(stage.Find("InWorldAds/Board" + std::to_string(i)));
        }
        return boards;
    }

    std::shared_ptr<sdk::SimulatedInWorldAdSdk> service;
};

TEST_F(InWorldBoards, FiveBoardsOfWhichTwoStandInEachQuest) {
    Load(4);
    auto* ads = stage.Find("InWorldAds")->GetComponent<game::InWorldAdsInit>();
    ASSERT_NE(ads, nullptr);
    int standing = 0;
    std::vector<std::string> ids;
    for (engine::Object* board : Boards()) {
        ASSERT_NE(board, nullptr);
        standing += board->activeSelf() ? 1 : 0;
        // The argument true takes in inactive objects, which three of the five boards are.
        auto* placement = board->GetComponentInChildren<sdk::InWorldPlacement>(true);
        ASSERT_NE(placement, nullptr);
        EXPECT_TRUE(placement->surface);
        ids.push_back(placement->placementId);
    }
    EXPECT_EQ(standing, 2);
    EXPECT_EQ(ads->numberOfActiveChildren, 2);
    EXPECT_EQ(ids.size(), 5u);
    // unique only finds equal neighbours, so the ids are sorted first; it returns end() when
    // nothing was repeated.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "each board has its own id";
}

// Whichever two a quest shows, the camera sees them before the player has moved: every board
// of every quest is in view, not behind a hill, and big enough to count as viewable.
class InWorldBoardsOfEveryQuest : public InWorldBoards,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(InWorldBoardsOfEveryQuest, AreSeenFromTheStart) {
    Load(GetParam());
    // Only two would stand in this quest; switching on all five tests each position, and lets the
    // search below do without inactive objects.
    for (engine::Object* board : Boards()) board->SetActive(true);
    // Long enough for the camera rig to settle to its height behind the player.
    stage.RunSeconds(1.0);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (engine::Object* board : Boards()) {
        const auto* placement = board->GetComponentInChildren<sdk::InWorldPlacement>();
        const auto sight = sdk::SimulatedInWorldAdSdk::Look(*placement, *camera, {1920, 1080});
        EXPECT_TRUE(sight.visible) << board->name;
        EXPECT_GE(sight.screenShare, sdk::SimulatedInWorldAdSdk::kViewableShare) << board->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, InWorldBoardsOfEveryQuest,
                         ::testing::Range(0, game::kQuestCount));

TEST_F(InWorldBoards, AQuestsBoardsAreServedSeenAndViewableInItsFirstSeconds) {
    Install();
    std::vector<std::string> lines;
    // Listening starts before the load so that lines logged during it are caught, and ends before
    // lines goes out of scope, as the listener holds a reference to it.
    const auto listener =
        engine::Log::AddListener([&lines](engine::LogLevel, std::string_view line) {
            if (line.starts_with("Placement ")) lines.emplace_back(line);
        });
    Load(0);
    stage.RunSeconds(3.0);
    engine::Log::RemoveListener(listener);
    std::vector<std::string> shown;
    for (engine::Object* board : Boards()) {
        if (board->activeSelf()) {
            shown.push_back(board->GetComponentInChildren<sdk::InWorldPlacement>()->placementId);
        }
    }
    ASSERT_EQ(shown.size(), 2u);
    // Three events for two boards make six lines to look for, each of the form Placement Loaded
    // (id).
    for (const char* event : {"Loaded", "Visible", "Viewable"}) {
        for (const std::string& id : shown) {
            const std::string line = std::string("Placement ") + event + " (" + id + ")";
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        }
    }
    // Exact counts: the three boards that do not stand must not be served.
    EXPECT_EQ(service->history().placementsLoaded, 2);
    EXPECT_EQ(service->history().viewable, 2);
}

}  // namespace

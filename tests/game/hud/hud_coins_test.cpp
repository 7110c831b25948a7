/*
 * Follows a collected coin from the controls layer to the coin counter and checks what it pays.
 * Build wires a HUD whose coin prefab takes its speed and lifetime from the test, then runs the
 * first frame. CoinCollect then launches a coin, and the tests step time and read its place, the
 * saved balance and the texts. Quest objects are made after Build, because they act on a HUD that
 * already exists.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "HudFixture.h"
#include "engine/core/Prefab.h"
#include "game/hud/CoinMover.h"
#include "game/save/GlobalData.h"

namespace game::hudtest {
namespace {

/// The controls layer in the middle of the screen and the coin counter up in a corner, one
/// level further down, so a re-parent that dropped the world place would show.
class Coins : public HudTest {
protected:
    void Build(float speed, float destroyTime) {
        controls = Obj("Controls");
        controls->transform().SetLocalPosition({960.0f, 540.0f, 0.0f});
        engine::Object* topBar = Obj("TopBar");
        topBar->transform().SetLocalPosition({1600.0f, 1000.0f, 0.0f});
        counter = Obj("CoinIcon", topBar);
        counter->transform().SetLocalPosition({100.0f, 20.0f, 0.0f});
        coinsText = Label("CoinsText");
        bonusText = Label("BonusText");
        ui = &Hud([&](UIManager& hud) {
            hud.mainControls = controls;
            hud.coinTarget = counter;
            hud.gameCoinsTxt = coinsText;
            hud.bonusCurrentCoinsText = bonusText;
            // Both numbers are captured by value because the prefab runs this function later, on
            // CoinCollect, when Build's parameters are gone.
            hud.coinPrefab = engine::Prefab([speed, destroyTime] {
                engine::Object* coin = engine::Object::Create("Coin");
                coin->transform().SetLocalScale(glm::vec3(0.2f));
                coin->AddComponent<CoinMover>([&](CoinMover& m) {
                    m.speed = speed;
                    m.destroyTime = destroyTime;
                });
                return coin;
            });
        });
        // The HUD hides the controls in its first frame, so this frame has to pass before they are
        // switched on below.
        RunFrames(1);
        // The quest shows the controls when it starts; coins fly only during play.
        controls->SetActive(true);
    }

    // Looks under the counter first and then under the controls, so it finds a coin whether or not
    // it has been re-parented. It returns the first child, or null when neither has one.
    engine::Object* FlyingCoin() const {
        if (counter->transform().childCount() > 0)
            return &counter->transform().GetChild(0)->object();
        if (controls->transform().childCount() > 0)
            return &controls->transform().GetChild(0)->object();
        return nullptr;
    }

    engine::Object* controls = nullptr;
    engine::Object* counter = nullptr;
    engine::Text* coinsText = nullptr;
    engine::Text* bonusText = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(Coins, ACoinMovesUnderTheCounterWhereItWasAndPaysThirtyOnArrival) {
    GlobalData::SetCoins(70);
    // Speed 0 holds the coin still, so its place shows the re-parent alone. Relative to the canvas
    // the counter is at (1700, 1020), so a coin that lost its place would be 740 right of and 480
    // above the middle.
    Build(0.0f, 0.5f);
    ui->CoinCollect();
    RunFrames(1);
    engine::Object* coin = FlyingCoin();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->parent(), counter);
    const glm::vec3 place = coin->transform().position();
    const glm::vec3 middle = controls->transform().position();
    EXPECT_NEAR(place.x, middle.x, 1e-3f);
    EXPECT_NEAR(place.y, middle.y, 1e-3f);
    EXPECT_EQ(GlobalData::Coins(), 70);

    RunSeconds(0.5);
    EXPECT_EQ(GlobalData::Coins(), 100);
    EXPECT_EQ(coinsText->text, "100");
    EXPECT_EQ(counter->transform().childCount(), 0u);
    // No quest is running, so there is no bonus to count.
    EXPECT_EQ(ui->bonusCurrentCoins, 0);
    EXPECT_EQ(bonusText->text, "");
}

TEST_F(Coins, ACoinGrowsToFullSizeOnItsWayIntoTheCounter) {
    // A lifetime of 10 seconds outlasts the 1.5 seconds run here, so the coin still exists to be
    // measured.
    Build(4.0f, 10.0f);
    ui->CoinCollect();
    RunSeconds(1.5);
    engine::Object* coin = FlyingCoin();
    ASSERT_NE(coin, nullptr);
    const glm::vec3 target = counter->transform().position();
    const float left = glm::length(coin->transform().position() - target);
    const float start = glm::length(controls->transform().position() - target);
    EXPECT_LT(left, 0.01f * start);
    EXPECT_NEAR(coin->transform().localScale().x, 1.0f, 0.01f);
}

TEST_F(Coins, InABonusLevelTheCoinThatReachesTheTargetCompletesTheQuest) {
    Build(4.0f, 0.1f);
    GameManager& manager = Manager();
    MakeQuest(false, true, 90);
    const char* counts[] = {"30/90", "60/90", "90/90"};
    for (int coin = 0; coin < 3; ++coin) {
        EXPECT_FALSE(manager.isGameEnded) << "before coin " << coin + 1;
        ui->CoinCollect();
        // Longer than the 0.1 second lifetime, so one coin has paid before the next starts.
        RunSeconds(0.2);
        EXPECT_EQ(bonusText->text, counts[coin]);
        if (coin < 2) {
            EXPECT_EQ(GlobalData::Coins(), 30 * (coin + 1));
        }
    }
    EXPECT_TRUE(manager.isGameEnded);
}

}  // namespace
}  // namespace game::hudtest

/*
 * Checks what the quest completion screen offers beyond its own panel. The first fixture saves a
 * quest number, a rated flag, coins and unlocks, calls OnQuestComplete and looks at which extra
 * panel came up. The second follows the doubled reward from the opening of the panel, through the
 * countdown and the ad front, to the gold figure in the HUD. Both reuse one HUD for several rows,
 * so panels and saved values are set again before each completion.
 */
#include <gtest/gtest.h>

#include <string>

#include "HudFixture.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "game/ads/Ads.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UnlockPlayer.h"
#include "game/hud/x2Counter.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game::hudtest {
namespace {

/// The completion screen with what it may offer besides the panel: the rate prompt and the
/// unlock panel selling the next dinosaur (number 1 for 500 coins, up to number 3).
class CompletionOffers : public HudTest {
protected:
    void SetUp() override {
        completePanel = Obj("QuestComplete", nullptr, false);
        rateUs = Obj("RateUs", nullptr, false);
        unlockPanel = Obj("UnlockPlayer", nullptr, false);
        // Sprites and prices are parallel tables indexed by dinosaur number, so they must keep the
        // same length. Number 0 has price 0 and is the selected dinosaur throughout the test.
        unlockPanel->AddComponent<UnlockPlayer>([](UnlockPlayer& u) {
            for (int n = 0; n < 4; ++n)
                u.playerSprites.push_back(engine::Sprite::Make("Dino" + std::to_string(n), 8, 8));
            u.playerPrice = {0, 500, 800, 1200};
        });
        ui = &Hud([&](UIManager& hud) {
            hud.questCompletePanel = completePanel;
            hud.rateUsPanel = rateUs;
            hud.unlockPlayerPanel = unlockPanel;
        });
        RunFrames(1);
    }

    engine::Object* completePanel = nullptr;
    engine::Object* rateUs = nullptr;
    engine::Object* unlockPanel = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(CompletionOffers, TheRatePromptComesAtItsQuestsUnlessRatedOrADinosaurCanBeBought) {
    // The rows at 499 and 500 coins sit on either side of the price of number 1. When both extras
    // would be due, as at quest 5 with 500 coins, the unlock panel wins and the rate prompt stays
    // away. With nothing left to buy, even 5000 coins do not hold the prompt back.
    const struct {
        const char* name;
        int nextQuest;
        int rated;
        int coins;
        bool allUnlocked;
        bool ratePrompt;
        bool unlockOffer;
    } cases[] = {
        {"quest 5, too few coins", 5, 0, 499, false, true, false},
        {"quest 2", 2, 0, 0, false, true, false},
        {"quest 9", 9, 0, 0, false, true, false},
        {"quest 15", 15, 0, 0, false, true, false},
        {"quest 6", 6, 0, 0, false, false, false},
        {"already rated", 5, 1, 0, false, false, false},
        {"quest 5, a dinosaur to buy", 5, 0, 500, false, false, true},
        {"quest 6, a dinosaur to buy", 6, 0, 500, false, false, true},
        {"nothing left to buy", 5, 0, 5000, true, true, false},
    };
    GlobalData::SetPlayerID(0);
    for (const auto& c : cases) {
        // The flag is written as 0 or 1 in every row, so the unlocks of one row do not reach the
        // next. Number 0 gets none.
        for (int n = 1; n < 4; ++n) engine::Prefs::SetInt(SaveKeys::Car(n), c.allUnlocked);
        GlobalData::SetQuestId(c.nextQuest);
        GlobalData::SetGameRated(c.rated);
        GlobalData::SetCoins(c.coins);
        // Panels left open by the previous row would pass for ones opened by this call.
        for (engine::Object* o : {completePanel, rateUs, unlockPanel}) o->SetActive(false);

        ui->OnQuestComplete();
        EXPECT_TRUE(completePanel->activeSelf()) << c.name;
        EXPECT_EQ(rateUs->activeSelf(), c.ratePrompt) << c.name;
        EXPECT_EQ(unlockPanel->activeSelf(), c.unlockOffer) << c.name;
    }
}

/// The completion panel's double-reward offer, the whole way: the counting button asks the
/// quest run for the video, the ad front pays it at once, and the HUD doubles the figures.
class DoubleRewardOffer : public HudTest {
protected:
    void SetUp() override {
        engine::Object::Create("Ads")->AddComponent<Ads>();
        simpleButton = Obj("Simple2x", nullptr, false);
        countingButton = Obj("Counter2x", nullptr, false);
        completePanel = Obj("QuestComplete", nullptr, false);
        // The counter sits on the completion panel itself, so it is switched on and off together
        // with it.
        completePanel->AddComponent<x2Counter>([&](x2Counter& x) {
            x.simple2x_Button = simpleButton;
            x.counter2x_Button = countingButton;
        });
        gold = Label("Gold");
        engine::Text* silver = Label("Silver");
        engine::Text* xp = Label("XP");
        engine::Object* adButtonObject = Obj("AdButton");
        engine::Button* adButton = adButtonObject->AddComponent<engine::Button>();
        ui = &Hud([&](UIManager& hud) {
            hud.questCompletePanel = completePanel;
            hud.goldenCoinsTxt = gold;
            hud.silverCoinsTxt = silver;
            hud.xpTxt = xp;
            hud.adButton = adButton;
        });
        Manager();
        RunFrames(1);
    }

    // Plays one quest completion from a closed panel. The number of finished quests is saved first
    // because the choice between the two buttons depends on it, and closing the panel makes the
    // later call a real opening even when the last round left it open.
    void Complete(int questsDone) {
        GlobalData::SetQuestId_Global(questsDone);
        for (engine::Object* o : {completePanel, simpleButton, countingButton}) o->SetActive(false);
        // Puts the gold figure back to 1000, so a doubling from an earlier round does not carry
        // over.
        ui->SetTextsOnQuestComplete(1000, 300, 110);
        ui->OnQuestComplete();
    }

    engine::Object* simpleButton = nullptr;
    engine::Object* countingButton = nullptr;
    engine::Object* completePanel = nullptr;
    engine::Text* gold = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(DoubleRewardOffer, FromTheSecondQuestOnTheVideoStartsByItselfOnceThreeSecondsIn) {
    const struct {
        int questsDone;
        bool counting;
    } cases[] = {{1, false}, {2, true}, {7, true}};
    // The buttons are checked with no frame in between, so the choice has to be made while the
    // panel opens.
    for (const auto& c : cases) {
        Complete(c.questsDone);
        EXPECT_EQ(simpleButton->activeSelf(), !c.counting) << c.questsDone;
        EXPECT_EQ(countingButton->activeSelf(), c.counting) << c.questsDone;
        // 2.9 s and then 3.1 s lie on either side of the three-second countdown.
        RunSeconds(2.9);
        EXPECT_EQ(gold->text, "1000") << c.questsDone;
        RunSeconds(0.2);
        EXPECT_EQ(gold->text, c.counting ? "2000" : "1000") << c.questsDone;
        // Ten more seconds leave room for three further countdowns. A counter that kept asking
        // would push the figure to 4000 or beyond.
        RunSeconds(10.0);
        EXPECT_EQ(gold->text, c.counting ? "2000" : "1000") << c.questsDone << ": asked again";
    }
}

// Two seconds before the reopening and two after add up to four, yet the gold is still 1000: time
// from the earlier opening does not count. The last 1.1 s bring the new count to 3.1 s, and the
// video pays.
TEST_F(DoubleRewardOffer, EachOpeningOfThePanelCountsAfresh) {
    Complete(3);
    RunSeconds(2.0);
    completePanel->SetActive(false);
    completePanel->SetActive(true);
    RunSeconds(2.0);
    EXPECT_EQ(gold->text, "1000");
    RunSeconds(1.1);
    EXPECT_EQ(gold->text, "2000");
}

}  // namespace
}  // namespace game::hudtest

/*
 * Tests the panel that offers a locked dinosaur, either for coins after a quest or as a gift for
 * rating the game. Opening the panel picks a number from the unlock flags, stores it in
 * playerIndex and fills in portrait and price; Unlock then acts on that number, saves it and
 * announces it through the reward pop-up. The unlock type decides how the number is picked and
 * whether coins are taken. Saved flags, coins and selection outlive a single round, so the tests
 * set the ones they depend on before opening.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "HudFixture.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UnlockPlayer.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game::hudtest {
namespace {

using UnlockType = UnlockPlayer::UnlockType;

// Numbers run from 0 to 5 and index the sprites, the prices and the saved flags alike. The tests
// spell out these numbers, for example {1, 2, 3, 4, 5} for a full roster, so a change here has to
// be carried into them.
constexpr int kRoster = 6;

/// An unlock panel over a roster of six (portraits "Dino0".."Dino5", priced 100 × number),
/// switched off until a test opens it, and the quest HUD's reward pop-up that announces an
/// unlock.
class UnlockPanel : public HudTest {
protected:
    void SetUp() override {
        engine::Object* rewardRoot = Obj("Reward");
        popUp = Obj("PopUp", rewardRoot, false);
        popUpText = Label("Message", popUp);
        rewardRoot->AddComponent<RewardPanel>([&](RewardPanel& r) {
            r.rewardPanel = popUp;
            r.rewardTxt = popUpText;
        });
        Hud([&](UIManager& ui) { ui.rewardPanel = rewardRoot; });

        panel = Obj("UnlockPanel", nullptr, false);
        engine::Object* portrait = Obj("Portrait", panel);
        portraitRect = portrait->AddComponent<engine::RectTransform>();
        image = portrait->AddComponent<engine::Image>();
        price = Label("Price", panel);
        unlock = panel->AddComponent<UnlockPlayer>([&](UnlockPlayer& u) {
            for (int n = 0; n < kRoster; ++n) {
                // Each portrait has its own width, 40 plus its number, so the size on screen also
                // tells which sprite was applied.
                u.playerSprites.push_back(
                    engine::Sprite::Make("Dino" + std::to_string(n), 40 + n, 30));
                u.playerPrice.push_back(100 * n);
            }
            u.playerImg = image;
            u.playerPriceTxt = price;
        });
        RunFrames(1);
    }

    /// Saves exactly `numbers` as unlocked; roster number 0 keeps no flag, as on a save that
    /// has never seen the dino park.
    static void Unlocked(std::initializer_list<int> numbers) {
        // Clearing first is what makes the list exact: flags set by an earlier row or by Unlock
        // itself are dropped. An empty list locks everything from 1 up.
        for (int n = 1; n < kRoster; ++n) engine::Prefs::SetInt(SaveKeys::Car(n), 0);
        for (int n : numbers) engine::Prefs::SetInt(SaveKeys::Car(n), 1);
    }

    // Switching off first forces a fresh opening, and with it a fresh pick, even if the panel is
    // already on.
    void Open() {
        panel->SetActive(false);
        panel->SetActive(true);
    }

    engine::Object* popUp = nullptr;
    engine::Text* popUpText = nullptr;
    engine::Object* panel = nullptr;
    engine::RectTransform* portraitRect = nullptr;
    engine::Image* image = nullptr;
    engine::Text* price = nullptr;
    UnlockPlayer* unlock = nullptr;
};

TEST_F(UnlockPanel, TheCompletionOfferIsTheFirstLockedDinosaurFromTheSelectedOneUpward) {
    // With number 1 selected and 1, 2 and 4 unlocked, the search passes 2 and stops at 3. It does
    // not wrap around: with 4 and 5 unlocked and 4 selected, the locked 1 to 3 are ignored and the
    // answer is -1. A selection past the end of the tables also gives -1 instead of reading beyond
    // them.
    const struct {
        const char* name;
        int selected;
        std::initializer_list<int> unlocked;
        int offered;
    } cases[] = {
        {"the next after a row of unlocked ones", 2, {1, 2, 3}, 4},
        {"an unlocked one is skipped", 1, {1, 2, 4}, 3},
        {"number 0 counts as unlocked without its flag", 0, {}, 1},
        {"locked ones below the selection are not offered", 4, {4, 5}, -1},
        {"the last of the roster selected", 5, {5}, -1},
        {"a selection beyond the tables", 9, {}, -1},
    };
    unlock->unlockType = UnlockType::questComplete;
    for (const auto& c : cases) {
        GlobalData::SetPlayerID(c.selected);
        Unlocked(c.unlocked);
        EXPECT_EQ(unlock->GetLockedPlayerIndex(), c.offered) << c.name;
        // The result is kept in playerIndex as well as returned, including the -1 for no offer.
        EXPECT_EQ(unlock->playerIndex, c.offered) << c.name;
    }
}

TEST_F(UnlockPanel, TheRateUsGiftIsDrawnAmongTheLockedDinosaursAndNeverNumberZero) {
    unlock->unlockType = UnlockType::rateUs;
    Unlocked({1, 3, 5});
    // The fixed seed makes the run repeatable, and 200 draws between two candidates leave
    // practically no chance that one is missed. Number 0 has no flag here, so it would turn up in
    // the set if a missing flag counted as locked.
    engine::Random::InitState(7);
    std::set<int> drawn;
    for (int draw = 0; draw < 200; ++draw) drawn.insert(unlock->GetLockedPlayerIndex());
    EXPECT_EQ(drawn, (std::set<int>{2, 4}));
}

TEST_F(UnlockPanel, OpeningShowsTheOfferedPortraitAtItsNativeSizeAndThePriceOnlyWhenSold) {
    const struct {
        UnlockType type;
        std::string priceShown;
    } cases[] = {{UnlockType::questComplete, "300"}, {UnlockType::rateUs, "-"}};
    // Number 3 is the only one left locked, so the search and the random draw must both arrive at
    // it, and the two types can share one expected portrait.
    Unlocked({1, 2, 4, 5});
    for (const auto& c : cases) {
        unlock->unlockType = c.type;
        // A marker the panel would never write itself. For the gift it has to survive the opening,
        // while the sold offer replaces it with 100 * 3.
        price->text = "-";
        Open();
        EXPECT_EQ(image->sprite->name, "Dino3");
        EXPECT_EQ(portraitRect->rect().size, glm::vec2(43.0f, 30.0f));
        EXPECT_EQ(price->text, c.priceShown);
    }
}

TEST_F(UnlockPanel, TheOfferCanBeTakenWithExactlyItsPrice) {
    GlobalData::SetPlayerID(2);
    Unlocked({2});
    // Number 3 is next after the selected 2 and costs 300, so 299 coins fall one short and 300 are
    // just enough. The panel is not opened here: the check finds the offer by itself.
    for (const auto& [coins, affordable] : {std::pair{299, false}, {300, true}}) {
        GlobalData::SetCoins(coins);
        EXPECT_EQ(unlock->CheckIfYouCanUnlock(), affordable) << coins;
    }
}

TEST_F(UnlockPanel, UnlockingSelectsTheDinosaurAnnouncesItAndClosesThePanel) {
    const struct {
        UnlockType type;
        // Number 4 is the only locked one and costs 400. The sold offer takes that from the 1000
        // coins, the gift takes nothing.
        int coinsLeft;
    } cases[] = {{UnlockType::questComplete, 1000 - 400}, {UnlockType::rateUs, 1000}};
    for (const auto& c : cases) {
        unlock->unlockType = c.type;
        GlobalData::SetPlayerID(0);
        GlobalData::SetCoins(1000);
        // Locks number 4 again, which the previous round has unlocked.
        Unlocked({1, 2, 3, 5});
        popUp->SetActive(false);
        Open();

        // Acts on the number picked by the opening just before, so Open has to come first.
        unlock->Unlock();
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Car(4), 0), 1);
        EXPECT_EQ(GlobalData::PlayerID(), 4);
        EXPECT_EQ(GlobalData::Health(), 40) << "applied stats wait for a selection in the park";
        EXPECT_EQ(GlobalData::Coins(), c.coinsLeft);
        EXPECT_TRUE(popUp->activeSelf());
        EXPECT_EQ(popUpText->text,
                  "Congratulations! You have unlocked <color=#005500> Dino4!</color>");
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(UnlockPanel, WithEveryDinosaurUnlockedNothingIsOfferedAndNothingChanges) {
    Unlocked({1, 2, 3, 4, 5});
    // More than any price, so a refusal below can only come from there being nothing to offer.
    GlobalData::SetCoins(100000);
    for (UnlockType type : {UnlockType::questComplete, UnlockType::rateUs}) {
        unlock->unlockType = type;
        // An empty sprite and the "-" are set before opening to show that neither is touched when
        // the pick is -1.
        image->sprite = nullptr;
        price->text = "-";
        Open();
        EXPECT_EQ(unlock->playerIndex, -1);
        EXPECT_EQ(image->sprite, nullptr);
        EXPECT_EQ(price->text, "-");
        EXPECT_FALSE(unlock->CheckIfYouCanUnlock());

        // With playerIndex at -1 this must return before using it as an index or a save key. The
        // panel stays open because closing belongs to a successful unlock.
        unlock->Unlock();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_FALSE(popUp->activeSelf());
        EXPECT_EQ(GlobalData::Coins(), 100000);
        EXPECT_EQ(GlobalData::PlayerID(), 0);
    }
}

}  // namespace
}  // namespace game::hudtest

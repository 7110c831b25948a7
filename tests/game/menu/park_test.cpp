// The dino park: showing, buying, upgrading and selecting roster entries.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/store/Prefs.h"
#include "game/ads/UserReward.h"
#include "game/menu/NotifyMark.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game::menutest {
namespace {

// Entry 0 free; entry 1 for coins or one video; entry 2 for three videos; entry 3 dearer.
const std::vector<Entry> kRoster = {
    {0, 0, 100, 100}, {500, 1, 120, 100}, {800, 3, 150, 110}, {1200, 2, 200, 150}};

// Each test gets the menu built from kRoster in SetUp, but no frame runs until Open. That gap is
// where tests write coins, unlocked entries, levels or a saved selection, so keep those writes
// before Open when the first frame is meant to show them. Show changes the displayed entry
// directly, without going through its button.
class Park : public MenuTest {
protected:
    void SetUp() override { BuildMenu(kRoster); }
    void Open() { RunFrames(1); }
    void Show(int entry) { selection->ShowPlayer(entry); }
    // A key that was not written reads as 0, so expecting 0 means the event was not counted,
    // whether or not the key exists.
    int Counter(std::string_view key) { return engine::Prefs::GetInt(key, 0); }
    // Writes the ownership flag straight into the store. No coins are spent and no purchase is
    // counted, so a test can start from an owned entry with its counters still at 0.
    void Unlock(int entry) { engine::Prefs::SetInt(SaveKeys::Car(entry), 1); }
};

TEST_F(Park, AFreshInstallShowsTheFreeDinosaurUnlockedAndTheRestLockedWithTheirPrices) {
    Open();
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Car(0), 0), 1);
    EXPECT_EQ(selection->activePlayer, 0);
    EXPECT_TRUE(models[0]->activeSelf());
    EXPECT_TRUE(Highlighter(0)->activeSelf());
    EXPECT_FALSE(Lock(0)->activeSelf());
    EXPECT_FALSE(buyButtons->activeSelf());
    EXPECT_TRUE(playButton->activeSelf());
    EXPECT_TRUE(upgradeBtn->activeSelf());
    EXPECT_EQ(FactorTexts(), std::vector<std::string>(4, "+10"));
    EXPECT_EQ(name->text, "Dino0");

    // Each pass also checks entry - 1, the one shown by the pass before (entry 0 comes from Open).
    // The highlight and the model therefore have to move: turning on the new one without turning
    // off the old one fails.
    for (int entry = 1; entry < 4; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(Lock(entry)->activeSelf());
        Show(entry);
        EXPECT_EQ(price->text, std::to_string(kRoster[entry].price_Coins));
        // The text is videos watched over videos needed, so entry 2 starts at "0/3".
        EXPECT_EQ(ads->text, "0/" + std::to_string(kRoster[entry].price_Ads));
        EXPECT_TRUE(buyButtons->activeSelf());
        EXPECT_FALSE(playButton->activeSelf());
        EXPECT_FALSE(upgradeBtn->activeSelf()) << "a locked dinosaur shows no upgrade";
        EXPECT_EQ(FactorTexts(), std::vector<std::string>(4, ""));
        EXPECT_FALSE(Highlighter(entry - 1)->activeSelf());
        EXPECT_TRUE(Highlighter(entry)->activeSelf());
        EXPECT_FALSE(models[entry - 1]->activeSelf());
        EXPECT_TRUE(models[entry]->activeSelf());
    }
}

TEST_F(Park, ClickingAnEntryButtonShowsIt) {
    Open();
    // Invokes the button's own listener instead of calling Show, so the wiring from entry button 2
    // to the selection is covered. Entry 2 is recognised by its price of 800.
    players[2]->object().GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(selection->activePlayer, 2);
    EXPECT_EQ(price->text, "800");
}

// One balance tried against entry 1, which costs 500: the coins saved beforehand, whether the sale
// goes through, and the coins that must remain.
struct CoinCase {
    int coins;
    bool bought;
    int left;
};

class CoinPurchase : public Park, public ::testing::WithParamInterface<CoinCase> {};

// The same checks run for a sale and for a refusal. A refused purchase must leave the balance, the
// lock and both counters exactly as they were.
TEST_P(CoinPurchase, CoinsBuyTheShownDinosaurOnlyWhenTheyReachItsPrice) {
    const CoinCase c = GetParam();
    GlobalData::SetCoins(c.coins);
    Open();
    Show(1);
    selection->BuyUsing_Coins();
    EXPECT_EQ(GlobalData::Coins(), c.left);
    // The label must agree with the saved balance right after the purchase, with no further frame
    // run in between.
    EXPECT_EQ(coinText->text, std::to_string(c.left));
    EXPECT_EQ(players[1]->IsUnlocked(), c.bought);
    EXPECT_EQ(Lock(1)->activeSelf(), !c.bought);
    EXPECT_EQ(playButton->activeSelf(), c.bought);
    EXPECT_EQ(Counter(SaveKeys::SoftPurchase), c.bought ? 1 : 0);
    EXPECT_EQ(Counter(SaveKeys::PlayerPurchases), c.bought ? 1 : 0);
    EXPECT_EQ(GlobalData::PlayerID(), 0) << "buying is not selecting";
}

// 500 equals the price, so the comparison has to be inclusive, and 0 remains. 499 is one coin
// short and stays whole. 2000 leaves 1500, which shows that the price is subtracted and the
// balance is not simply emptied.
INSTANTIATE_TEST_SUITE_P(AtThePriceAndAround, CoinPurchase,
                         ::testing::Values(CoinCase{500, true, 0}, CoinCase{499, false, 499},
                                           CoinCase{2000, true, 1500}));

// Both cases run on one menu and one store, so the purchase counters checked at the end add up
// over the two entries.
TEST_F(Park, PaidVideosCountUpToThePriceAndTheLastOneUnlocks) {
    struct Case {
        int entry;
        std::vector<std::string> shown;  // after each paid video
        int videos;                      // paid
        int stored;                      // the count saved at the end
    };
    // The video that completes the price unlocks the entry without being added to the count. Entry
    // 1 needs one video and so stays at "0/1" with 0 stored. Entry 2 goes to 1 and 2, and its
    // third video leaves "2/3" with 2 stored.
    const Case cases[] = {
        {1, {"0/1"}, 1, 0},
        {2, {"1/3", "2/3", "2/3"}, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Open();
        Show(c.entry);
        for (int v = 0; v < c.videos; ++v) {
            // Checked before every video, so an entry that unlocks one video too early fails here,
            // while the check after the loop catches one that unlocks too late.
            EXPECT_FALSE(players[c.entry]->IsUnlocked()) << "before video " << v + 1;
            // The reward goes through UserReward with the purchase type rather than through a
            // direct call of OnVideo_Watched, so the routing from a paid video to the shown
            // dinosaur is tested too.
            UserReward::rewardType = UserReward::RewardType::playerPurchase;
            UserReward::RewardUser();
            EXPECT_EQ(ads->text, c.shown[v]);
        }
        EXPECT_TRUE(players[c.entry]->IsUnlocked());
        EXPECT_TRUE(playButton->activeSelf());
        EXPECT_EQ(players[c.entry]->videos_watched(), c.stored);
    }
    // Four videos were paid in all, but a purchase counts once per dinosaur, which gives 2.
    EXPECT_EQ(Counter(SaveKeys::SoftPurchase), 2);
    EXPECT_EQ(Counter(SaveKeys::PlayerPurchases), 2);
}

// 1000 coins would cover the price of 500 and a single video would complete entry 1, so ownership
// is the one thing that can stop either way of paying.
TEST_F(Park, AnOwnedDinosaurIsNeitherSoldAgainNorCountedAgain) {
    Unlock(1);
    GlobalData::SetCoins(1000);
    Open();
    Show(1);
    selection->BuyUsing_Coins();
    selection->OnVideo_Watched();
    EXPECT_EQ(GlobalData::Coins(), 1000);
    EXPECT_EQ(players[1]->videos_watched(), 0);
    EXPECT_EQ(Counter(SaveKeys::SoftPurchase), 0);
    EXPECT_EQ(Counter(SaveKeys::PlayerPurchases), 0);
}

// The levels start at the default of 40, and one upgrade raises all four by 10 for 100 coins. Six
// upgrades reach 100 and leave 400 of the 1000 coins.
TEST_F(Park, SixUpgradesTakeAFortyToHundredDinosaurToItsTopAndHideTheControl) {
    GlobalData::SetCoins(1000);
    Open();
    for (int upgrade = 1; upgrade <= 6; ++upgrade) {
        SCOPED_TRACE(upgrade);
        // Asserted before each upgrade, the sixth included, where the levels stand at 90: the
        // control must stay until the top is actually reached.
        EXPECT_TRUE(upgradeBtn->activeSelf());
        selection->UpgradePlayer();
        const int level = 40 + 10 * upgrade;
        EXPECT_EQ(players[0]->health_pref(), level);
        EXPECT_EQ(players[0]->damage_pref(), level);
        EXPECT_EQ(players[0]->attackSpeed_pref(), level);
        EXPECT_EQ(players[0]->range_pref(), level);
        EXPECT_EQ(GlobalData::Coins(), 1000 - 100 * upgrade);
    }
    EXPECT_FALSE(upgradeBtn->activeSelf());
    EXPECT_EQ(FactorTexts(), std::vector<std::string>(4, ""));
    EXPECT_EQ(Counter(SaveKeys::SoftPurchase_Upgrade), 6);
    EXPECT_EQ(Counter(SaveKeys::PlayerUpgrades), 6);
    EXPECT_EQ(GlobalData::Health(), 40) << "the applied stats wait for the next selection";

    // 400 coins are left, more than the 100 an upgrade costs, so the refusal must come from the
    // level and not from the balance.
    selection->UpgradePlayer();
    EXPECT_EQ(players[0]->health_pref(), 100) << "no seventh upgrade";
    EXPECT_EQ(GlobalData::Coins(), 400);
}

// One reason for refusing an upgrade, as the entry shown, the coins held and the health level
// saved before the menu's first frame.
struct RefusalCase {
    const char* why;
    int entry;
    int coins;
    int health;  // the saved level, 0 for the default
};

class UpgradeRefusal : public Park, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UpgradeRefusal, UpgradesAreRefusedWithoutTakingCoins) {
    const RefusalCase c = GetParam();
    GlobalData::SetCoins(c.coins);
    if (c.health) players[c.entry]->Sethealth_pref(c.health);
    // Read back rather than assumed, so the default level is covered as well as a saved one. As it
    // is taken before Open, it also shows that opening and showing leave the level alone.
    const int before = players[c.entry]->health_pref();
    Open();
    Show(c.entry);
    selection->UpgradePlayer();
    EXPECT_EQ(players[c.entry]->health_pref(), before);
    EXPECT_EQ(GlobalData::Coins(), c.coins);
    EXPECT_EQ(Counter(SaveKeys::PlayerUpgrades), 0);
    // The locked and too-poor cases skip this check, because it is about the control disappearing
    // at the top level.
    if (c.health >= 100) {
        EXPECT_FALSE(upgradeBtn->activeSelf());
    }
}

// Each row leaves one obstacle: the locked entry has ample coins, 99 is one below the cost of 100,
// and the last two have money but no room. The level of 130 must be refused like 100 and must not
// be pulled down to it.
INSTANTIATE_TEST_SUITE_P(Refusals, UpgradeRefusal,
                         ::testing::Values(RefusalCase{"locked", 1, 1000, 0},
                                           RefusalCase{"too few coins", 0, 99, 0},
                                           RefusalCase{"at the top", 0, 1000, 100},
                                           RefusalCase{"above the top", 0, 1000, 130}));

// Health, damage and attack speed get different levels, so a value copied into the wrong stat
// shows up. Range is left unsaved and must be applied as the default of 40, which the fallback of
// 0 cannot imitate.
TEST_F(Park, SelectingCopiesTheLevelsIntoTheAppliedStatsAndRewritesTheAlbum) {
    Unlock(3);
    engine::Prefs::SetInt(SaveKeys::health_pref(3), 70);
    engine::Prefs::SetInt(SaveKeys::damage_pref(3), 60);
    engine::Prefs::SetInt(SaveKeys::attackSpeed_pref(3), 50);
    Open();
    EXPECT_EQ(albumPeriod->text, "Period of 0") << "the album starts on the saved selection";
    Show(3);
    EXPECT_EQ(albumPeriod->text, "Period of 0") << "showing is not selecting";
    selection->SelectPlayer();
    EXPECT_EQ(GlobalData::PlayerID(), 3);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Health(3), 0), 70);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Damage(3), 0), 60);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::AttackSpeed(3), 0), 50);
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::Range(3), 0), 40);
    EXPECT_EQ(albumName->text, "Dino3");
    EXPECT_EQ(albumPeriod->text, "Period of 3");
}

// Show moves the displayed entry to 1 while the saved selection stays 2. ResetOnBack must go back
// to the saved one, with the models following.
TEST_F(Park, LeavingShowsTheSelectedDinosaurAgain) {
    GlobalData::SetPlayerID(2);
    Open();
    EXPECT_EQ(selection->activePlayer, 2);
    Show(1);
    selection->ResetOnBack();
    EXPECT_EQ(selection->activePlayer, 2);
    EXPECT_TRUE(models[2]->activeSelf());
    EXPECT_FALSE(models[1]->activeSelf());
}

class OutsideSelection : public Park, public ::testing::WithParamInterface<int> {};

// The roster has entries 0 to 3, so 4 is the first index past the end, and 99 and -1 lie further
// out on either side. The display falls back to entry 0, but the saved number must not be
// rewritten.
TEST_P(OutsideSelection, ASavedSelectionOutsideTheRosterShowsTheFirstAndStaysSaved) {
    const int saved = GetParam();
    GlobalData::SetPlayerID(saved);
    Open();
    EXPECT_EQ(selection->activePlayer, 0);
    EXPECT_TRUE(models[0]->activeSelf());
    EXPECT_EQ(albumName->text, "Dino0");
    EXPECT_EQ(GlobalData::PlayerID(), saved);
    // Moves away from entry 0 first, so that ResetOnBack has something to undo and must apply the
    // same fallback again.
    Show(2);
    selection->ResetOnBack();
    EXPECT_EQ(selection->activePlayer, 0);
}

INSTANTIATE_TEST_SUITE_P(PastEitherEnd, OutsideSelection, ::testing::Values(4, 99, -1));

// A glide from 0 to 90 passes 45 at half its way. Being above that after 0.25 s shows the easing,
// and being below 85 shows that the bar has not jumped to its end.
TEST_F(Park, TheBarsGlideToTheShownLevelsAndShowThemTruncated) {
    engine::Prefs::SetInt(SaveKeys::health_pref(0), 90);
    Open();
    RunSeconds(0.25);
    EXPECT_GT(BarValue(0), 45.0f) << "eased out: past half way at half time";
    EXPECT_LT(BarValue(0), 85.0f);
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(BarValue(0), 90.0f);
    EXPECT_FLOAT_EQ(BarValue(1), 40.0f);
    EXPECT_EQ(bars[0]->SliderPercentageValue->text, "90%");
    // 57.8 must read "57%", where rounding would give 58.
    bars[0]->SliderValueChangeListener(57.8f);
    EXPECT_EQ(bars[0]->SliderPercentageValue->text, "57%");

    // A newer level takes over from the glide under way, from where it had got to.
    Unlock(3);
    Show(3);
    // Entry 3 has the default health of 40, so bar 0 is on its way down from 90. The 0.1 s is too
    // short for it to arrive, so Show(0) interrupts the glide and must bring the bar back to 90.
    RunSeconds(0.1);
    Show(0);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(BarValue(0), 90.0f);
    EXPECT_EQ(bars[0]->SliderPercentageValue->text, "90%");
}

// The level is given while the bar's object is inactive and must be in place without a frame being
// run. The label is checked once the object is active again.
TEST_F(Park, AHiddenBarTakesItsLevelAtOnceAndShowsItWhenBack) {
    Open();
    engine::Object& bar = bars[2]->object();
    bar.SetActive(false);
    bars[2]->UpdateSliderValue(70.0f);
    EXPECT_FLOAT_EQ(BarValue(2), 70.0f);
    bar.SetActive(true);
    EXPECT_EQ(bars[2]->SliderPercentageValue->text, "70%");
}

TEST_F(Park, TheBadgeShowsWhileALockedDinosaurIsAffordable) {
    engine::Object* badge = Obj("ParkBadge");
    badge->AddComponent<NotifyMark>();
    badge->SetActive(false);
    struct Case {
        int coins;
        bool shown;
    };
    // One coin below 500, the cheapest locked price, so the badge must stay off when the menu
    // opens.
    GlobalData::SetCoins(499);
    Open();
    EXPECT_FALSE(badge->activeSelf());
    // The balance goes up, down and up again, so the badge must be switched off as well as on each
    // time the coin text is refreshed.
    for (const Case c : {Case{500, true}, Case{100, false}, Case{1200, true}}) {
        GlobalData::SetCoins(c.coins);
        menu->UpdateCoinsTxt();
        EXPECT_EQ(badge->activeSelf(), c.shown) << c.coins;
    }
    // 1300 - 500 leaves 800, exactly the price of entry 2, so the badge stays. Buying entry 2
    // leaves 0 with entry 3 still locked at 1200, so it goes out.
    GlobalData::SetCoins(1300);
    Show(1);
    selection->BuyUsing_Coins();
    EXPECT_TRUE(badge->activeSelf()) << "800 left still buys entry 2";
    Show(2);
    selection->BuyUsing_Coins();
    EXPECT_FALSE(badge->activeSelf()) << "nothing left locked is affordable with 0";
}

}  // namespace
}  // namespace game::menutest

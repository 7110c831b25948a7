/*
 * Checks what the HUD shows and saves outside the coin, meal and result flows: the opening
 * counters, level progress, win streak, freeze attacks, instruction panels, stat upgrades and
 * vitals. A typical test stores values in GlobalData or through UIManager's static setters, wires
 * a HUD with the objects it needs, triggers it and compares widgets with the save. Values shown by
 * the first frame must be stored before that frame runs. Other tests call a HUD method directly
 * and run no frame at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Sprite.h"
#include "game/hud/RewardPanel.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game::hudtest {
namespace {

// The first three are the colours the HUD paints on finished, current and coming steps. kUnpainted
// differs from them all, so a dot that the HUD left alone can be told from a painted one.
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const glm::vec4 kWhite{1.0f};
const glm::vec4 kUnpainted{0.3f, 0.3f, 0.3f, 1.0f};

TEST_F(HudTest, FirstFrameHidesTheControlsRestartsTimeAndShowsTheSavedCounters) {
    GlobalData::SetCoins(250);
    GlobalData::SetFreezAttacks(3);
    // Time starts stopped so that the scale of 1 checked at the end can only come from the HUD.
    engine::Time::SetTimeScale(0.0);
    engine::Object* controls = Obj("Controls");
    engine::Text* coins = Label("Coins");
    engine::Text* freezes = Label("Freezes");
    Hud([&](UIManager& ui) {
        ui.mainControls = controls;
        ui.gameCoinsTxt = coins;
        ui.remainingFreezeAttackTxt = freezes;
    });
    RunFrames(1);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_EQ(coins->text, "250");
    EXPECT_EQ(freezes->text, "3");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// --- Progress bar ----------------------------------------------------------------------------

struct ProgressCase {
    const char* name;
    int level;
    int loop;
    // The fill is (level + 1) / 5, so level 0 gives 0.2, level 2 gives 0.6 and level 4 gives 1.0.
    float fill;
    // Dots below the level are green, the one at the level is yellow and those above are white.
    // Level 4 lies past these three, so all of them are green.
    glm::vec4 firstDots[3];
};

class ProgressBar : public HudTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressBar, PaintsDoneCurrentAndAheadStepsAndShowsTheLoopsBoss) {
    const ProgressCase& c = GetParam();
    // Level and loop are static, saved state rather than fields of one HUD, so they can be set
    // before it is created.
    UIManager::SetCurrentLevelNumber(c.level);
    UIManager::SetCurrentLoopNumber(c.loop);

    std::vector<std::shared_ptr<const engine::Sprite>> bosses;
    // One picture for each loop from 0 to 9, since the loop number is used as the index.
    for (int i = 0; i < 10; ++i)
        bosses.push_back(engine::Sprite::Make("Boss" + std::to_string(i), 8, 8));
    engine::Image* filler = Bar("Progress", 0.0f);
    std::vector<engine::Image*> dots;
    std::vector<engine::Object*> markers;
    engine::Image* bossPicture = nullptr;
    // The wiring function runs inside this call, so dots, markers and bossPicture are filled by
    // the time the frame below runs.
    Hud([&](UIManager& ui) {
        ui.progressFiller = filler;
        for (int i = 0; i < 5; ++i) {
            engine::Object* dot = Obj("Dot" + std::to_string(i));
            dots.push_back(dot->AddComponent<engine::Image>());
            dots.back()->color = kUnpainted;
            // Every marker starts on, so only a deliberate switch leaves one showing.
            markers.push_back(Obj("Marker", dot));
            if (i == 3) bossPicture = Obj("Boss", dot)->AddComponent<engine::Image>();
            // The HUD receives just the dot; the marker and the boss picture are reachable as its
            // children. Keep the marker as the first child when changing this layout.
            ui.progressDots.emplace_back(dot);
        }
        ui.bossDinosaurs = bosses;
    });
    RunFrames(1);

    EXPECT_FLOAT_EQ(filler->fillAmount(), c.fill);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dots[i]->color, c.firstDots[i]) << "dot " << i;
    // The boss dots carry their own look.
    EXPECT_EQ(dots[3]->color, kUnpainted);
    EXPECT_EQ(dots[4]->color, kUnpainted);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(markers[i]->activeSelf(), i == c.level) << "marker " << i;
    // Loop 5 must show Boss5, and loop 9 the last of the ten. Comparing the shared pointers checks
    // for the very same sprite, not a similar one.
    EXPECT_EQ(bossPicture->sprite, bosses[static_cast<std::size_t>(c.loop)]);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressBar,
    ::testing::Values(ProgressCase{"FirstStepOfFirstLoop", 0, 0, 0.2f, {kYellow, kWhite, kWhite}},
                      ProgressCase{"MiddleStep", 2, 5, 0.6f, {kGreen, kGreen, kYellow}},
                      ProgressCase{"BossStep", 4, 9, 1.0f, {kGreen, kGreen, kGreen}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Win streak and freeze counter -----------------------------------------------------------

TEST_F(HudTest, WinStreakBannerShowsOnlyARunningStreak) {
    // Zero and a negative streak both count as no streak, so the banner is hidden and no text is
    // written.
    const struct {
        int streak;
        bool shown;
        const char* text;
    } cases[] = {{0, false, ""}, {-1, false, ""}, {3, true, "Win Streak : 3"}};
    engine::Object* banner = Obj("WinStreak");
    engine::Text* label = Label("WinStreakText");
    UIManager& ui = Hud([&](UIManager& hud) {
        hud.winStreak = banner;
        hud.winStreakTxt = label;
    });
    for (const auto& c : cases) {
        GlobalData::SetWinStreak_Global(c.streak);
        // The banner starts in the opposite of the expected state and the label empty, so nothing
        // left by the previous case can satisfy the checks.
        banner->SetActive(!c.shown);
        label->text.clear();
        ui.ShowWinStreak();
        EXPECT_EQ(banner->activeSelf(), c.shown) << c.streak;
        EXPECT_EQ(label->text, c.text) << c.streak;
    }
}

TEST_F(HudTest, NoFreezeLeftOffersTheVideoAndItsRewardAddsTwoWithAThankYouOfZero) {
    GlobalData::SetFreezAttacks(0);
    GlobalData::SetCoins(40);
    engine::Text* counter = Label("FreezeCount");
    engine::Object* videoMark = Obj("FreezeVideo", nullptr, false);
    // The panel component sits on an active root, while the pop-up it opens is a hidden child. The
    // HUD is wired to the root, not to the pop-up.
    engine::Object* rewardRoot = Obj("Reward");
    engine::Object* popUp = Obj("PopUp", rewardRoot, false);
    engine::Text* rewardText = Label("Amount", popUp);
    RewardPanel* reward = rewardRoot->AddComponent<RewardPanel>([&](RewardPanel& r) {
        r.rewardPanel = popUp;
        r.rewardTxt = rewardText;
    });
    UIManager& ui = Hud([&](UIManager& hud) {
        hud.remainingFreezeAttackTxt = counter;
        hud.adOnFreezeAttack = videoMark;
        hud.rewardPanel = rewardRoot;
    });
    RunFrames(1);
    EXPECT_EQ(counter->text, "0");
    EXPECT_TRUE(videoMark->activeSelf());

    // The two freezes are saved, the counter is redrawn and the video mark disappears within this
    // call, with no frame in between.
    ui.OnFreezAttacksAdded();
    EXPECT_EQ(GlobalData::FreezAttacks(), 2);
    EXPECT_EQ(counter->text, "2");
    EXPECT_FALSE(videoMark->activeSelf());
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(rewardText->text, "0");
    // The pop-up carries an amount of 0, so confirming it must leave the 40 coins as they were. A
    // nonzero amount here would pay coins on top of the freezes.
    reward->ConfirmReward();
    EXPECT_EQ(GlobalData::Coins(), 40);
}

// --- Instructions ----------------------------------------------------------------------------

struct InstructionCase {
    const char* name;
    bool boss;
    bool bonus;
    bool instructions;
    // The boss line is an addition to the ordinary panel, so a boss quest sets both flags, while a
    // bonus quest replaces the panel with its own.
    bool bossLine;
    bool bonusPanel;
};

class Instructions : public HudTest, public ::testing::WithParamInterface<InstructionCase> {};

TEST_P(Instructions, AQuestOpensThePanelOfItsKind) {
    const InstructionCase& c = GetParam();
    engine::Object* instructions = Obj("Instructions", nullptr, false);
    engine::Object* bossLine = Obj("BossLine", nullptr, false);
    engine::Object* bonusInstructions = Obj("BonusInstructions", nullptr, false);
    engine::Object* bonusBackground = Obj("BonusBackground", nullptr, false);
    Hud([&](UIManager& hud) {
        hud.instructionPanel = instructions;
        hud.instructionBossText = bossLine;
        hud.bonusInstructionPanel = bonusInstructions;
        hud.bonusBg = bonusBackground;
    });
    // The quest registers itself with the quest run while it is being created, so the run must
    // exist first. The panels open during that creation, which is why no frame is run before the
    // checks.
    Manager();
    MakeQuest(c.boss, c.bonus);
    EXPECT_EQ(instructions->activeSelf(), c.instructions);
    EXPECT_EQ(bossLine->activeSelf(), c.bossLine);
    EXPECT_EQ(bonusInstructions->activeSelf(), c.bonusPanel);
    EXPECT_EQ(bonusBackground->activeSelf(), c.bonusPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Instructions,
    ::testing::Values(InstructionCase{"Ordinary", false, false, true, false, false},
                      InstructionCase{"Boss", true, false, true, true, false},
                      InstructionCase{"Bonus", false, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Upgrade ---------------------------------------------------------------------------------

struct UpgradeCase {
    const char* name;
    int playerId;
    int coins;
    int appliedHealth;    // 0: never stored, so the default of 40 applies
    const char* refusal;  // empty: the upgrade goes through
    int coinsAfter;
    int healthAfter;
    // Damage, attack speed and range share one expected value, because an upgrade raises them
    // together and a refusal leaves all three at 40.
    int otherStatsAfter;
};

class Upgrade : public HudTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(Upgrade, CostsAHundredAboveAHundredAndStopsAtTheHealthCap) {
    const UpgradeCase& c = GetParam();
    // The selected dinosaur decides which saved levels the upgrade writes, so it is set before the
    // purchase.
    GlobalData::SetPlayerID(c.playerId);
    GlobalData::SetCoins(c.coins);
    if (c.appliedHealth) GlobalData::SetHealth(c.appliedHealth);
    engine::Object* failPopUp = Obj("UpgradeFailed", nullptr, false);
    failPopUp->AddComponent<engine::Animator>()->AddState("Pop", 0.5f);
    engine::Text* failMessage = Label("Message", failPopUp);
    engine::Text* stats[4] = {Label("Health"), Label("Damage"), Label("AttackSpeed"),
                              Label("Range")};
    UIManager& ui = Hud([&](UIManager& hud) {
        hud.statUpgradeFailGO = failPopUp;
        hud.statUpgradeFailMessage = failMessage;
        hud.healthStatTxt = stats[0];
        hud.damageStatTxt = stats[1];
        hud.attackSpeedStatTxt = stats[2];
        hud.rangeStatTxt = stats[3];
    });

    // No frame has run, so the stat texts are still empty here. Whatever they show afterwards was
    // written by this call.
    ui.UpgradePlayer();

    // The message doubles as the flag: an empty one means the purchase succeeds, and the pop-up
    // must then stay hidden with its text empty.
    const bool refused = std::string(c.refusal).size() > 0;
    EXPECT_EQ(failPopUp->activeSelf(), refused);
    EXPECT_EQ(failMessage->text, c.refusal);
    EXPECT_EQ(GlobalData::Coins(), c.coinsAfter);
    EXPECT_EQ(GlobalData::Health(), c.healthAfter);
    EXPECT_EQ(GlobalData::Damage(), c.otherStatsAfter);
    EXPECT_EQ(GlobalData::AttackSpeed(), c.otherStatsAfter);
    EXPECT_EQ(GlobalData::Range(), c.otherStatsAfter);
    if (refused) {
        // The applied health and the dinosaur's saved level are separate entries. Even the case
        // that stores a health of 150 must leave no level behind after a refusal.
        EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::health_pref(c.playerId)));
        EXPECT_EQ(stats[0]->text, "");
        return;
    }
    // The levels of the selected dinosaur only; the texts show the stats the next quest gets.
    EXPECT_EQ(UIManager::health_pref(), 50);
    // The fallback of 0 makes a level that was never written fail the comparison instead of
    // passing as a default.
    EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::range_pref(c.playerId), 0), 50);
    if (c.playerId != 0) {
        // Buying for dinosaur 3 must not create a level for dinosaur 0.
        EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::health_pref(0)));
    }
    for (engine::Text* stat : stats) EXPECT_EQ(stat->text, "50");
}

// The balance must exceed the price of 100: 100 coins are refused, 101 leave 1 and 300 leave 200.
// At a health of 150 the upgrade is refused despite 500 coins, and nothing is deducted.
INSTANTIATE_TEST_SUITE_P(
    Purchases, Upgrade,
    ::testing::Values(UpgradeCase{"ExactlyTheLevelsPriceIsNotEnough", 0, 100, 0, "Not Enough Coins",
                                  100, 40, 40},
                      UpgradeCase{"OneCoinMoreBuysTenOfEach", 0, 101, 0, "", 1, 50, 50},
                      UpgradeCase{"OtherDinosaurUpgradesItsOwnLevels", 3, 300, 0, "", 200, 50, 50},
                      UpgradeCase{"MaximumHealthRefuses", 0, 500, 150,
                                  "You are maximum upgraded!!!", 500, 150, 40}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Vitals ----------------------------------------------------------------------------------

TEST_F(HudTest, VitalTextsTruncateEachOwnValue) {
    engine::Text* health = Label("HealthText");
    engine::Text* stamina = Label("StaminaText");
    engine::Text* hunger = Label("HungerText");
    engine::Text* thirst = Label("ThirstText");
    UIManager& ui = Hud([&](UIManager& hud) {
        hud.healthTxt = health;
        hud.staminaTxt = stamina;
        hud.hungerTxt = hunger;
        hud.thirstTxt = thirst;
    });
    // The arguments run health, stamina, thirst, hunger, so 12.7 is thirst and 0.4 is hunger.
    // Decimals are cut, not rounded: 37.6 shows 37 and 99.9 shows 99. Health is shown against 40,
    // the others against 100.
    ui.SetPlayerStats(37.6f, 99.9f, 12.7f, 0.4f);
    EXPECT_EQ(health->text, "37/40");
    EXPECT_EQ(stamina->text, "99/100");
    EXPECT_EQ(thirst->text, "12/100");
    EXPECT_EQ(hunger->text, "0/100");
}

// Feeds the HUD from the physics step, as the player's dinosaur does.
struct VitalsFeed : engine::Component {
    // The four values give different fractions of their maximums, so a bar fed with another
    // vital's value would settle in the wrong place.
    float health = 10.0f, stamina = 50.0f, thirst = 30.0f, hunger = 80.0f;
    void OnPhysicsStep() override {
        if (UIManager::ins) UIManager::ins->SetPlayerStats(health, stamina, thirst, hunger);
    }
};

TEST_F(HudTest, VitalBarsEaseTowardTheirValuesAtTheStepsPace) {
    engine::Image* bars[4] = {Bar("HealthBar", 1.0f), Bar("StaminaBar", 1.0f),
                              Bar("ThirstBar", 1.0f), Bar("HungerBar", 1.0f)};
    Hud([&](UIManager& hud) {
        hud.healthBar = bars[0];
        hud.staminaBar = bars[1];
        hud.thirstBar = bars[2];
        hud.hungerBar = bars[3];
    });
    engine::Object::Create("Player")->AddComponent<VitalsFeed>();
    // Same order as bars. Health is divided by its default maximum of 40, and the other targets
    // are fractions of 100.
    const float targets[4] = {10.0f / 40.0f, 0.5f, 0.3f, 0.8f};

    // A 30 ms frame holds one 20 ms step: the bar closes a tenth of the gap, not the frame's
    // three twentieths.
    engine.Frame(0.03);
    // The expected fill below holds for exactly one physics step, so a different step count stops
    // the test here.
    ASSERT_EQ(engine.lastFrameSteps(), 1);
    // The gap from 1.0 to 0.25 is 0.75, and a tenth of it is 0.075, so the bar stands at 0.925.
    // Easing by the frame's length would give 0.8875.
    EXPECT_NEAR(bars[0]->fillAmount(), 1.0f - 0.1f * (1.0f - targets[0]), 1e-5f);

    // Three seconds hold about 150 steps, each leaving nine tenths of the gap, so what remains is
    // far below the tolerance.
    RunSeconds(3.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(bars[i]->fillAmount(), targets[i], 1e-3f) << "bar " << i;
}

}  // namespace
}  // namespace game::hudtest

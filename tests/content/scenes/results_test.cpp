/*
 * Drives the game scene to a quest's end and checks what the player sees and what is saved: the
 * fade, the completion or failure panel, the doubled reward, the unlock and rating prompts, and
 * the dinosaurs offered on the island. One fixture loads a quest, taps buttons and reads texts by
 * object path, and two parameterised suites build on it. Tests and game share state through the
 * saved values in GlobalData and the current GameManager and UIManager, so values that steer a
 * quest are saved before the scene loads. Waits are chosen to fall just before or just after a
 * fade, notice or pop-up ends. A separate fixture writes its own copy of the data files and checks
 * which offers the loader refuses.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "content/island/Island.h"
#include "content/prefabs/GamePrefabs.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/creature/shared.h"
#include "game/hud/InGamePlayerOffers.h"
#include "game/hud/PlayerIn_Offer.h"
#include "game/hud/ResultStateHooks.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UIManager.h"
#include "game/hud/UnlockPlayer.h"
#include "game/hud/x2Counter.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

using game::GameData;
using game::GameManager;
using game::GlobalData;
using game::UIManager;
using ::testing::HasSubstr;

constexpr const char* kScene = "MainScene art";
// Past the completion and failure fades, which open their panels when they end.
constexpr double kPastFade = 1.1;
// Past the ad notice, which shows for 1.5 s from the quest's end.
constexpr double kPastNotice = 1.6;
// Past the longest pop-up that switches itself off.
constexpr double kPastPopUp = 1.2;

const GameData& Data() {
    return game::RegisteredGameData();
}

// Searches the data instead of naming a quest number, so the tests keep working when quests are
// reordered. A function that returns a value cannot use a fatal assertion, so a fruitless search
// records a failure and returns an empty quest, static so that the reference stays valid.
const game::QuestDef& QuestWithOffers() {
    for (const game::QuestDef& quest : Data().quests) {
        if (!quest.offers.empty() && quest.kind == game::QuestDef::Kind::Ordinary) return quest;
    }
    static const game::QuestDef none;
    ADD_FAILURE() << "no ordinary quest offers a dinosaur";
    return none;
}

// The helpers fail in two ways. At and On return references, so they throw when the object or
// component is missing, which ends the test. Load, Tap, Start, RunUntilEnded and Kill use fatal
// assertions, which leave just the helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE
// to stop as well.
class ResultScreens : public support::ContentTest {
protected:
    // As the app starts the scene: with the survivors (the ad manager among them), made once.
    void Load(int questId) {
        // The id has to be saved before the scene loads, because the load itself is not told which
        // quest to set up.
        GlobalData::SetQuestId(questId);
        // From a test's second Load on, the survivors are already there, so just the scene is
        // loaded again.
        if (stage.Find(game::kSurvivorsPath)) {
            ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
        } else {
            ASSERT_TRUE(game::StartAt(kScene));
        }
        stage.RunFrames(1);
        ASSERT_TRUE(GameManager::ins);
        ASSERT_TRUE(UIManager::ins);
    }

    engine::Object& At(const std::string& path) {
        engine::Object* object = stage.Find(path);
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }

    template <class T>
    T& On(const std::string& path) {
        T* component = At(path).GetComponent<T>();
        if (!component) throw std::runtime_error("nothing of the kind at " + path);
        return *component;
    }

    std::string TextOf(const std::string& path) { return On<engine::Text>(path).text; }
    // std::stoi throws on a text that does not begin with a number, so a figure that was never
    // filled in fails the test instead of reading as 0.
    int NumberOf(const std::string& path) { return std::stoi(TextOf(path)); }

    // An image without a sprite reads as "(none)", which makes a failed comparison readable; a
    // missing object or image still throws.
    std::string SpriteOf(const std::string& path) {
        const auto& sprite = On<engine::Image>(path).sprite;
        return sprite ? sprite->name : "(none)";
    }

    void Tap(const std::string& path) {
        // A missing object and an object without a button both end as null here, so the one
        // assertion below reports either with its path.
        auto* button =
            stage.Find(path) ? stage.Find(path)->GetComponent<engine::Button>() : nullptr;
        ASSERT_NE(button, nullptr) << path;
        // The press goes through the UI input and not straight to a handler, so a button that
        // takes no press fails the test.
        ASSERT_TRUE(engine::UiInput::Click(*button)) << path << " took no press";
    }

    void Start() { ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Instructions/Start")); }

    // Runs frames until the quest run has closed the quest, won or lost.
    void RunUntilEnded(double limit) {
        // The limit is in game seconds, counted one frame at a time. Stopping at the very frame
        // the quest ends lets the caller look at the fade and the notice while they have just
        // begun.
        for (double t = 0; t < limit && !GameManager::ins->isGameEnded; t += stage::kFrame) {
            stage.RunFrames(1);
        }
        // Tells a quest that ended from a loop that ran out of time.
        ASSERT_TRUE(GameManager::ins->isGameEnded);
    }

    static void Kill(engine::Object& creature) {
        auto* controller = creature.GetComponent<game::shared>();
        ASSERT_NE(controller, nullptr) << creature.name;
        // The hit is a whole number above the health left, so one is enough: a health of 37.5
        // gives 38 + 1 = 39.
        controller->TakeHealth(static_cast<int>(std::ceil(controller->Health)) + 1);
    }
};

TEST_F(ResultScreens, EveryControllerFindsWhatItWorksOn) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    const UIManager& hud = *UIManager::ins;
    // Each reference is stored as a flag beside its name, so that every missing one is reported by
    // name in a single run.
    const std::pair<const char*, bool> references[] = {
        {"questCompletePanel", static_cast<bool>(hud.questCompletePanel)},
        {"questFailPanel", static_cast<bool>(hud.questFailPanel)},
        {"questPausePanel", static_cast<bool>(hud.questPausePanel)},
        {"fadeQuestCompletePanel", static_cast<bool>(hud.fadeQuestCompletePanel)},
        {"fadeQuestFailPanel", static_cast<bool>(hud.fadeQuestFailPanel)},
        {"rateUsPanel", static_cast<bool>(hud.rateUsPanel)},
        {"adDelay_Panel", static_cast<bool>(hud.adDelay_Panel)},
        {"rewardPanel", static_cast<bool>(hud.rewardPanel)},
        {"unlockPlayerPanel", static_cast<bool>(hud.unlockPlayerPanel)},
        {"avatarContainerForComplete", static_cast<bool>(hud.avatarContainerForComplete)},
        {"avatarContainerForFail", static_cast<bool>(hud.avatarContainerForFail)},
        {"damagePanel", static_cast<bool>(hud.damagePanel)},
        {"freezeAttackNotifier", static_cast<bool>(hud.freezeAttackNotifier)},
        {"statUpgradeFailGO", static_cast<bool>(hud.statUpgradeFailGO)},
        {"statUpgradeFailMessage", static_cast<bool>(hud.statUpgradeFailMessage)},
        {"goldenCoinsTxt", static_cast<bool>(hud.goldenCoinsTxt)},
        {"silverCoinsTxt", static_cast<bool>(hud.silverCoinsTxt)},
        {"xpTxt", static_cast<bool>(hud.xpTxt)},
        {"healthStatTxt", static_cast<bool>(hud.healthStatTxt)},
        {"damageStatTxt", static_cast<bool>(hud.damageStatTxt)},
        {"attackSpeedStatTxt", static_cast<bool>(hud.attackSpeedStatTxt)},
        {"rangeStatTxt", static_cast<bool>(hud.rangeStatTxt)},
        {"adButton", static_cast<bool>(hud.adButton)},
        {"yes", static_cast<bool>(hud.yes)},
        {"no", static_cast<bool>(hud.no)},
    };
    for (const auto& [name, set] : references) EXPECT_TRUE(set) << name;
    // Both marks are dereferenced next, so a missing one must stop the test here. They must also
    // differ, or the failure panel could not tell a finished kind from an unfinished one.
    ASSERT_TRUE(hud.yes && hud.no);
    EXPECT_NE(hud.yes->name, hud.no->name);

    // Nothing of the results shows while a quest is played.
    for (const char* path :
         {"Canvas/Complete", "Canvas/Fail", "Canvas/Pause", "Canvas/FadeComplete",
          "Canvas/FadeFail", "Canvas/RateUs", "Canvas/UnlockPlayer", "Canvas/Reward/Popup",
          "Canvas/AdDelay", "Canvas/Offer"}) {
        EXPECT_FALSE(Shown(path)) << path;
    }

    // The quest fills the avatar slots by index: slot i an image; on failure its child 0 too.
    std::size_t kinds = 0;
    // Finds the largest number of different enemy kinds in one quest, which is how many slots the
    // panels need. A quest with Compy, Compy, Raptor counts 2, so Slot0 and Slot1 must exist.
    for (const game::QuestDef& quest : Data().quests) {
        std::vector<std::string> names;
        for (const auto& placement : quest.enemies) {
            // A kind placed several times takes one slot, so repeats are left out.
            if (std::find(names.begin(), names.end(), placement.kind) == names.end())
                names.push_back(placement.kind);
        }
        kinds = std::max(kinds, names.size());
    }
    for (std::size_t i = 0; i < kinds; ++i) {
        const std::string slot = "Slot" + std::to_string(i);
        EXPECT_NE(hud.avatarContainerForComplete->Find(slot)->GetComponent<engine::Image>(),
                  nullptr);
        engine::Object* failed = hud.avatarContainerForFail->Find(slot);
        ASSERT_NE(failed, nullptr);
        EXPECT_NE(failed->GetComponent<engine::Image>(), nullptr);
        // Checked before child 0 is taken; that child carries the mark of whether the kind was
        // dealt with.
        ASSERT_GT(failed->transform().childCount(), 0u);
        EXPECT_NE(failed->transform().GetChild(0)->object().GetComponent<engine::Image>(), nullptr);
    }

    // The fades open the panels as they end; the notice has the state the HUD plays.
    auto hookOnFade = [](const engine::Ref<engine::Object>& fade, auto* type) {
        using Hook = std::remove_pointer_t<decltype(type)>;
        // The second argument's value is not used. Its pointer type tells the lambda which hook
        // class to look for, which is why the calls pass a null pointer cast to that type.
        const auto* animator = fade->GetComponent<engine::Animator>();
        if (!animator) return false;
        for (const engine::AnimatorState& state : animator->states) {
            // A state that loops or leads nowhere does not count, since the panel depends on the
            // fade coming to an end.
            if (state.name != "Fade" || state.loop || state.next.empty()) continue;
            for (const auto& hook : state.hooks) {
                if (dynamic_cast<Hook*>(hook.get())) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(hookOnFade(hud.fadeQuestCompletePanel, static_cast<game::QuestComplete*>(nullptr)));
    EXPECT_TRUE(hookOnFade(hud.fadeQuestFailPanel, static_cast<game::QuestFail*>(nullptr)));
    const auto* notice = hud.adDelay_Panel->GetComponent<engine::Animator>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(std::any_of(notice->states.begin(), notice->states.end(),
                            [](const engine::AnimatorState& s) { return s.name == "show"; }));

    const auto& reward = *hud.rewardPanel->GetComponent<game::RewardPanel>();
    // Code that goes through the static instance and code that goes through the HUD must reach the
    // same panel.
    EXPECT_EQ(game::RewardPanel::ins.get(), &reward);
    EXPECT_TRUE(reward.rewardPanel && reward.rewardTxt && reward.rewardIcon &&
                reward.defaultSprite);

    // Both double-reward buttons sit under the control the paid reward hides.
    const auto& doubler = *hud.questCompletePanel->GetComponent<game::x2Counter>();
    ASSERT_TRUE(doubler.simple2x_Button && doubler.counter2x_Button);
    for (const auto& button : {doubler.simple2x_Button, doubler.counter2x_Button}) {
        EXPECT_EQ(button->parent(), &hud.adButton->object());
        EXPECT_NE(button->GetComponent<engine::Button>(), nullptr);
    }

    // Both unlock panels sell from the roster, picture i named after dinosaur i.
    const auto& sale = *hud.unlockPlayerPanel->GetComponent<game::UnlockPlayer>();
    const auto* gift = &On<game::UnlockPlayer>("Canvas/RateUs/Gift");
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(sale.unlockType, game::UnlockPlayer::UnlockType::questComplete);
    EXPECT_EQ(gift->unlockType, game::UnlockPlayer::UnlockType::rateUs);
    EXPECT_TRUE(sale.playerImg && sale.playerPriceTxt && gift->playerImg);
    for (const auto* unlock : {&sale, gift}) {
        // The sizes must match before the loop indexes both lists by the same number.
        ASSERT_EQ(unlock->playerSprites.size(), Data().roster.size());
        for (std::size_t n = 0; n < Data().roster.size(); ++n) {
            ASSERT_TRUE(unlock->playerSprites[n]);
            EXPECT_EQ(unlock->playerSprites[n]->name, Data().roster[n].name);
        }
    }
    // Prices are checked for the sale panel alone; the dinosaur given for a rating costs no coins.
    ASSERT_EQ(sale.playerPrice.size(), Data().roster.size());
    for (std::size_t n = 0; n < Data().roster.size(); ++n) {
        EXPECT_EQ(sale.playerPrice[n], Data().roster[n].price_Coins) << n;
    }

    const auto& offers = On<game::InGamePlayerOffers>("PlayerOffers");
    EXPECT_EQ(offers.lockPanel.get(), stage.Find("Canvas/Offer"));
    EXPECT_EQ(offers.iconImage.get(), &On<engine::Image>("Canvas/Offer/Icon"));
}

// Each quest has exactly the offer dinosaurs its data names, standing on the island as bodies
// to walk into and nothing more.
TEST_F(ResultScreens, OfferDinosaursAreTheQuestsOwnAndInert) {
    // Quest 0 is checked beside a quest known to have offers. If its own list is empty,
    // PlayerOffers must have no children at all.
    for (int questId : {0, QuestWithOffers().number}) {
        SCOPED_TRACE(questId);
        ASSERT_NO_FATAL_FAILURE(Load(questId));
        const game::QuestDef& quest = Data().quests.at(static_cast<std::size_t>(questId));
        engine::Object& root = At("PlayerOffers");
        // The children stand in the order of the data, so once the counts agree, child i can be
        // compared with offer i.
        ASSERT_EQ(root.transform().childCount(), quest.offers.size());
        for (std::size_t i = 0; i < quest.offers.size(); ++i) {
            const game::OfferPlacement& placement = quest.offers[i];
            engine::Object& dinosaur = root.transform().GetChild(i)->object();
            // An offer's id is an index into the roster, and the name found there is used for both
            // the object and its icon.
            const std::string& name = Data().roster.at(static_cast<std::size_t>(placement.id)).name;
            EXPECT_EQ(dinosaur.name, name);
            EXPECT_EQ(dinosaur.tag, "RVPlayer");
            auto* offer = dinosaur.GetComponent<game::PlayerIn_Offer>();
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->id, placement.id);
            ASSERT_TRUE(offer->playerIcon);
            EXPECT_EQ(offer->playerIcon->name, name);
            EXPECT_EQ(offer->inGamePlayerOffers.get(), game::InGamePlayerOffers::ins.get());
            auto* body = dinosaur.GetComponent<engine::Collider>();
            ASSERT_NE(body, nullptr);
            // A trigger reports the player walking in without standing in the way.
            EXPECT_TRUE(body->isTrigger);
            // The shared component is what gives a creature its health and lets it be hurt, so
            // finding none, on the object or below it, shows that the offer is no live creature.
            EXPECT_EQ(dinosaur.GetComponentInChildren<game::shared>(), nullptr);
            glm::vec3 at = dinosaur.transform().position();
            // The placement is a point on the map, so its y is the world's z. The height is not in
            // the data but comes from the terrain, and is compared with a wider tolerance.
            EXPECT_NEAR(at.x, placement.position.x, 1e-3f);
            EXPECT_NEAR(at.z, placement.position.y, 1e-3f);
            EXPECT_NEAR(at.y, engine::Terrain::activeTerrain()->SampleHeight(at.x, at.z), 0.05f);
        }
    }
}

TEST_F(ResultScreens, AdNoticesLetTapsThroughToTheButtonsTheyCover) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_NO_FATAL_FAILURE(Start());
    stage.RunFrames(1);
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Controls/Pause"));
    // Makes sure the game is paused before the first round, or the resumed check below would pass
    // without any click.
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    // While paused the pacing notice never goes, and it sits over the resume button.
    for (const char* notice : {"Survivors/ADDelay/AdNotice/AdDelayPanel", "Canvas/AdDelay"}) {
        SCOPED_TRACE(notice);
        At(notice).SetActive(true);
        // Clicks a point on the screen and not the button itself as Tap does, so the press has to
        // get past whatever lies on top. That is the very thing under test.
        const glm::vec2 centre =
            On<engine::RectTransform>("Canvas/Pause/Resume").worldRect().center();
        EXPECT_TRUE(engine::UiInput::Click(centre));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "resumed";
        At(notice).SetActive(false);
        // Pauses again, so that the next notice is tried from the same state.
        ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Controls/Pause"));
    }
}

// With no pointer at all: a controller's A takes each panel's main button, Start declines a
// prompt. The keyboard's Return and Escape do the same.
TEST_F(ResultScreens, AControllerAloneStartsAQuestAndGoesOnFromItsResult) {
    struct Case {
        const char* what;
        int questId;
        int coins;
        const char* prompt;  // the prompt over the completion panel, or nullptr
    };
    // Quest and coins together decide the prompt: 5000 coins on quest 0 pay for the next dinosaur,
    // quest 4 without coins leads to the rating, and quest 2 without coins leads to neither.
    const Case cases[] = {
        {"no prompt", 2, 0, nullptr},
        {"the next dinosaur offered", 0, 5000, "Canvas/UnlockPlayer"},
        {"asked for a rating", 4, 0, "Canvas/RateUs"},
    };
    engine::SdlInput input;
    auto pad = [&](SDL_GameControllerButton button) {
        // Press and release each get a frame of their own, so the game sees the button go down and
        // come up in turn.
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.which = 0;
            e.cbutton.button = button;
            input.Handle(e);
            stage.RunFrames(1);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because the coins paid in the case before are still saved.
        GlobalData::SetCoins(c.coins);
        ASSERT_NO_FATAL_FAILURE(Load(c.questId));
        stage.RunFrames(1);
        pad(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(Shown("Canvas/Controls")) << "started";
        // Ends the quest directly, since this test is about the panels and not about the fight.
        GameManager::ins->QuestComplete();
        // The notice outlasts the fade, so this one wait covers both and the panel is open
        // afterwards.
        stage.RunSeconds(kPastNotice);
        ASSERT_TRUE(Shown("Canvas/Complete"));
        // A prompt must be up exactly when the case names one, so the first case also fails if an
        // unexpected prompt appears.
        EXPECT_EQ(Shown("Canvas/UnlockPlayer") || Shown("Canvas/RateUs"), c.prompt != nullptr);
        if (c.prompt) {
            ASSERT_TRUE(Shown(c.prompt));
            pad(SDL_CONTROLLER_BUTTON_A);
            // Had the press reached the panel beneath, its main button would have gone on to the
            // next quest and the panel would be gone.
            EXPECT_TRUE(Shown("Canvas/Complete")) << "the prompt kept A from the panel under it";
            pad(SDL_CONTROLLER_BUTTON_START);
            EXPECT_FALSE(Shown(c.prompt)) << "declined";
        }
        pad(SDL_CONTROLLER_BUTTON_A);
        stage.RunFrames(1);
        // Moving on raises the saved id by one, so the case on quest 2 must now be at quest 3,
        // with a run that has not ended.
        EXPECT_EQ(GlobalData::QuestId(), c.questId + 1);
        EXPECT_FALSE(GameManager::ins->isGameEnded);
        // Either panel will do, because which one opens depends on the kind of quest that comes
        // next.
        EXPECT_TRUE(Shown("Canvas/Instructions") || Shown("Canvas/BonusInstructions"))
            << "the next quest waits for its start";
    }
}

TEST_F(ResultScreens, CompletionOpensItsPanelOnceTheFadeEnds) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const auto& enemy : GameManager::ins->currentQuest->enemiesGo) {
        ASSERT_NO_FATAL_FAILURE(Kill(*enemy));
    }
    ASSERT_NO_FATAL_FAILURE(RunUntilEnded(5.0));
    // These four checks hold at the frame the quest ends: fade and notice are up, the controls are
    // gone and the panel has yet to open.
    EXPECT_TRUE(Shown("Canvas/AdDelay"));
    EXPECT_TRUE(Shown("Canvas/FadeComplete"));
    EXPECT_FALSE(Shown("Canvas/Controls"));
    EXPECT_FALSE(Shown("Canvas/Complete"));

    stage.RunSeconds(kPastFade);
    EXPECT_FALSE(Shown("Canvas/FadeComplete"));
    EXPECT_TRUE(Shown("Canvas/Complete"));
    EXPECT_TRUE(Shown("Canvas/AdDelay")) << "the notice outlasts the fade";
    // Brings the time since the end to 1.6 s, just past the notice's 1.5 s.
    stage.RunSeconds(kPastNotice - kPastFade);
    EXPECT_FALSE(Shown("Canvas/AdDelay"));

    // A fresh save: everything saved is this quest's pay.
    const GameManager& run = *GameManager::ins;
    // The panel must show what this quest paid, and on a fresh save that is also the whole
    // balance.
    EXPECT_EQ(NumberOf("Canvas/Complete/Gold"), GlobalData::QuestCoins());
    EXPECT_EQ(NumberOf("Canvas/Complete/Gold"), GlobalData::Coins());
    // The pay is checked as a range on top of the coins gathered in the run, both ends included.
    // With 100 gathered, anything from 1000 to 1299 passes. Silver works the same way with 200 to
    // 399.
    EXPECT_THAT(
        NumberOf("Canvas/Complete/Gold"),
        ::testing::AllOf(::testing::Ge(run.gameCoins + 900), ::testing::Le(run.gameCoins + 1199)));
    EXPECT_THAT(NumberOf("Canvas/Complete/Silver"),
                ::testing::AllOf(::testing::Ge(run.silverCoins + 200),
                                 ::testing::Le(run.silverCoins + 399)));
    EXPECT_EQ(TextOf("Canvas/Complete/XP"), std::to_string(run.xp));
    EXPECT_EQ(GlobalData::XP(), run.xp);

    // Quest 0 has one kind of enemy.
    EXPECT_TRUE(Shown("Canvas/Complete/Enemies/Slot0"));
    // The expected picture is taken from the enemy data, so changing it there does not break the
    // test.
    EXPECT_EQ(SpriteOf("Canvas/Complete/Enemies/Slot0"), Data().FindEnemyKind("Compy")->picture);
    EXPECT_FALSE(Shown("Canvas/Complete/Enemies/Slot1"));
    // The next dinosaur costs more than one quest pays, and quest 1 asks for no rating.
    EXPECT_FALSE(Shown("Canvas/UnlockPlayer"));
    EXPECT_FALSE(Shown("Canvas/RateUs"));
}

struct DoubleCase {
    const char* name;
    // Saved as the overall count of completed quests; 0 makes the quest won in the test the first.
    int completedBefore;
    const char* button;  // the one the panel shows
    const char* other;
    bool startsByItself;
};

class DoubleReward : public ResultScreens, public ::testing::WithParamInterface<DoubleCase> {};

// The first completed quest offers the video on a plain button; later ones start it by
// themselves. Either way the paid video doubles the figures and hides the offer.
TEST_P(DoubleReward, PaysTwiceTheBaseOnTopOfTheBase) {
    const DoubleCase& c = GetParam();
    // Has to be saved before the quest completes, since it decides which of the two buttons the
    // panel shows.
    GlobalData::SetQuestId_Global(c.completedBefore);
    ASSERT_NO_FATAL_FAILURE(Load(0));
    GameManager::ins->QuestComplete();
    stage.RunSeconds(kPastFade);
    ASSERT_TRUE(Shown("Canvas/Complete"));
    EXPECT_TRUE(Shown(std::string("Canvas/Complete/Double/") + c.button));
    EXPECT_FALSE(Shown(std::string("Canvas/Complete/Double/") + c.other));

    // The figures are read before the video, because the doubled ones then replace them in the
    // same texts.
    const int gold = NumberOf("Canvas/Complete/Gold");
    const int silver = NumberOf("Canvas/Complete/Silver");
    const int xp = NumberOf("Canvas/Complete/XP");
    if (c.startsByItself) {
        // The two waits close in on the moment the video starts: the offer must still be up after
        // 2.8 s and gone after 3.1 s.
        stage.RunSeconds(2.8);
        EXPECT_TRUE(Shown("Canvas/Complete/Double")) << "the video started early";
        stage.RunSeconds(0.3);
    } else {
        // Waits longer than the 3.1 s by which the other button has started its video, so a plain
        // button that started by itself would be caught.
        stage.RunSeconds(3.5);
        EXPECT_TRUE(Shown("Canvas/Complete/Double")) << "the video started by itself";
        ASSERT_NO_FATAL_FAILURE(Tap(std::string("Canvas/Complete/Double/") + c.button));
    }
    EXPECT_FALSE(Shown("Canvas/Complete/Double"));
    EXPECT_EQ(NumberOf("Canvas/Complete/Gold"), 2 * gold);
    EXPECT_EQ(NumberOf("Canvas/Complete/Silver"), 2 * silver);
    EXPECT_EQ(NumberOf("Canvas/Complete/XP"), 2 * xp);
    // The base was already saved when the quest ended and the video adds twice as much. With a
    // base of 1000 the panel shows 2000 and the balance is 3000.
    EXPECT_EQ(GlobalData::Coins(), 3 * gold);
    EXPECT_EQ(GlobalData::XP(), 3 * xp);

    // The pop-up tells of the reward but pays nothing itself.
    EXPECT_TRUE(Shown("Canvas/Reward/Popup"));
    EXPECT_EQ(TextOf("Canvas/Reward/Popup/Amount"), "0");
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Reward/Popup/Confirm"));
    EXPECT_FALSE(Shown("Canvas/Reward/Popup"));
    EXPECT_EQ(GlobalData::Coins(), 3 * gold);
}

// The case's name becomes part of the test's name, so it must be unique and hold just letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Completions, DoubleReward,
                         ::testing::Values(DoubleCase{"FirstQuest", 0, "Simple", "Counter", false},
                                           DoubleCase{"SecondQuest", 1, "Counter", "Simple", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PromptCase {
    const char* name;
    int questId;
    int coins;
    // The panel's name directly under Canvas; the paths of its button and picture are built from
    // it.
    const char* opens;
    const char* button;
    // Works as a flag: anything but 0 means the dinosaur's price in the roster is taken, so the 1
    // in the first case is not an amount.
    int price;  // coins the prompt's button takes
};

class CompletionPrompts : public ResultScreens, public ::testing::WithParamInterface<PromptCase> {};

// A player who can afford the next dinosaur is offered it; one who cannot is, after some
// quests, asked to rate the game and given one for it.
TEST_P(CompletionPrompts, UnlockADinosaurThroughTheRewardPopUp) {
    const PromptCase& c = GetParam();
    GlobalData::SetCoins(c.coins);
    ASSERT_NO_FATAL_FAILURE(Load(c.questId));
    GameManager::ins->QuestComplete();
    stage.RunSeconds(kPastNotice);
    ASSERT_TRUE(Shown("Canvas/Complete"));
    EXPECT_TRUE(Shown(std::string("Canvas/") + c.opens));
    // Each shown panel counts as 1, so the sum is 1 when exactly one is up; 0 and 2 both fail.
    EXPECT_EQ(Shown("Canvas/UnlockPlayer") + Shown("Canvas/RateUs"), 1) << "one prompt at a time";

    // The rating prompt keeps its picture one level deeper, under its gift.
    const std::string picture = std::string("Canvas/") + c.opens +
                                (std::string(c.opens) == "RateUs" ? "/Gift/Picture" : "/Picture");
    // Pictures are named after the dinosaurs, so the name shows which one is on offer without
    // repeating the game's choice here. Its place in the roster is then its id.
    const std::string offered = SpriteOf(picture);
    const auto entry = std::find_if(Data().roster.begin(), Data().roster.end(),
                                    [&](const game::RosterEntry& e) { return e.name == offered; });
    ASSERT_NE(entry, Data().roster.end()) << offered;
    const int id = static_cast<int>(entry - Data().roster.begin());
    EXPECT_NE(id, 0) << "everyone owns the first dinosaur";
    if (c.price) {
        EXPECT_EQ(TextOf("Canvas/UnlockPlayer/Price"), std::to_string(entry->price_Coins));
    }

    // Read after the quest's pay has been saved and before the tap, so the difference afterwards
    // is the price alone.
    const int coins = GlobalData::Coins();
    ASSERT_NO_FATAL_FAILURE(Tap(std::string("Canvas/") + c.opens + "/" + c.button));
    EXPECT_FALSE(Shown(std::string("Canvas/") + c.opens));
    // A saved 1 marks the dinosaur as owned. The default of 0 makes an unlock that was never saved
    // fail here.
    EXPECT_EQ(engine::Prefs::GetInt(game::SaveKeys::Car(id), 0), 1);
    EXPECT_EQ(GlobalData::PlayerID(), id);
    EXPECT_EQ(GlobalData::Coins(), coins - (c.price ? entry->price_Coins : 0));
    EXPECT_TRUE(Shown("Canvas/Reward/Popup"));
    // For a dinosaur the pop-up's amount text holds its name and not a number.
    EXPECT_THAT(TextOf("Canvas/Reward/Popup/Amount"), HasSubstr(entry->name));
}

INSTANTIATE_TEST_SUITE_P(
    Prompts, CompletionPrompts,
    ::testing::Values(PromptCase{"AffordableNextDinosaur", 0, 5000, "UnlockPlayer", "Unlock", 1},
                      // Quest 4 won leads to quest 5, one of those that ask for a rating.
                      PromptCase{"RateUs", 4, 0, "RateUs", "Rate", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreens, FailureMarksEachKindAndShowsTheStats) {
    // Distinct stats, so a text wired to the wrong stat shows.
    GlobalData::SetHealth(50);
    GlobalData::SetDamage(60);
    GlobalData::SetAttackSpeed(70);
    GlobalData::SetRange(80);
    // Quest 5 lists compies first, then one raptor.
    ASSERT_NO_FATAL_FAILURE(Load(5));
    ASSERT_NO_FATAL_FAILURE(Start());
    const game::Quest& quest = *GameManager::ins->currentQuest;
    // The order fixes the slots read below: Compy is slot 0 and Raptor slot 1.
    ASSERT_THAT(quest.uniqueEnemies, ::testing::ElementsAre("Compy", "Raptor"));
    for (const auto& enemy : quest.enemiesGo) {
        // Killing just the raptor leaves one kind finished and one not, so both marks appear on
        // the panel and the quest is not won.
        if (enemy->name == "Raptor") {
            ASSERT_NO_FATAL_FAILURE(Kill(*enemy));
        }
    }
    // Lets the raptor's death be counted before the player's own death ends the quest.
    stage.RunSeconds(0.6);
    ASSERT_NO_FATAL_FAILURE(Kill(*GameManager::ins->currentPlayer));
    ASSERT_NO_FATAL_FAILURE(RunUntilEnded(4.0));
    EXPECT_TRUE(Shown("Canvas/FadeFail"));
    EXPECT_TRUE(Shown("Canvas/AdDelay"));
    EXPECT_FALSE(Shown("Canvas/Fail"));

    stage.RunSeconds(kPastFade);
    EXPECT_FALSE(Shown("Canvas/FadeFail"));
    ASSERT_TRUE(Shown("Canvas/Fail"));
    // The marks are compared with the HUD's own pictures: no for the living compies, yes for the
    // dead raptor.
    EXPECT_EQ(SpriteOf("Canvas/Fail/Enemies/Slot0/Mark"), UIManager::ins->no->name);
    EXPECT_EQ(SpriteOf("Canvas/Fail/Enemies/Slot1/Mark"), UIManager::ins->yes->name);
    // Two kinds fill two slots, so the third must stay hidden.
    EXPECT_FALSE(Shown("Canvas/Fail/Enemies/Slot2"));
    EXPECT_EQ(TextOf("Canvas/Fail/Stats/Health"), "50");
    EXPECT_EQ(TextOf("Canvas/Fail/Stats/Damage"), "60");
    EXPECT_EQ(TextOf("Canvas/Fail/Stats/AttackSpeed"), "70");
    EXPECT_EQ(TextOf("Canvas/Fail/Stats/Range"), "80");
}

struct LeaveCase {
    const char* panel;
    const char* button;
    bool home;  // to the menu; otherwise the game scene again
};

TEST_F(ResultScreens, PanelButtonsLeaveForTheMenuOrTheNextQuest) {
    const LeaveCase cases[] = {
        {"Complete", "Home", true}, {"Complete", "Next", false}, {"Fail", "Home", true},
        {"Fail", "Next", false},    {"Pause", "Home", true},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + "/" + c.button);
        // Each case leaves the scene, some of them for the menu, so the game scene is loaded again
        // every time.
        ASSERT_NO_FATAL_FAILURE(Load(0));
        // Holding this reference does not keep the run alive. It turns false once the run is
        // destroyed, which is how the check below sees that the old scene is gone.
        const engine::Ref<GameManager> before = GameManager::ins;
        // The panel is switched on by hand, so its buttons can be tried without playing a quest to
        // its end.
        At(std::string("Canvas/") + c.panel).SetActive(true);
        ASSERT_NO_FATAL_FAILURE(Tap(std::string("Canvas/") + c.panel + "/" + c.button));
        stage.RunFrames(1);
        EXPECT_EQ(stage.engine().activeSceneName(), c.home ? "Menu" : kScene);
        EXPECT_FALSE(before) << "the quest run outlived its scene";
        // A run exists after Next, which loads the game scene again, and none exists in the menu.
        EXPECT_EQ(static_cast<bool>(GameManager::ins), !c.home);
    }
}

// The game only switches these on; each plays once and goes, and plays again next time.
TEST_F(ResultScreens, PopUpsSwitchThemselvesOffAndReplay) {
    // A boss quest: no grazer wanders by to bite and flash the screen on its own.
    ASSERT_NO_FATAL_FAILURE(Load(3));
    // One of the pop-ups lies inside the failure panel and could not show while that panel is off.
    At("Canvas/Fail").SetActive(true);
    for (const char* path : {"Canvas/Damage", "Canvas/FreezeNotice", "Canvas/Fail/UpgradeFail"}) {
        SCOPED_TRACE(path);
        // The second round catches a pop-up that stays at the end of its first showing and does
        // not play again.
        for (int round = 0; round < 2; ++round) {
            At(path).SetActive(true);
            stage.RunFrames(2);
            EXPECT_TRUE(Shown(path));
            stage.RunSeconds(kPastPopUp);
            EXPECT_FALSE(Shown(path));
        }
    }
}

TEST_F(ResultScreens, ARefusalWhileTheMessageShowsKeepsItUp) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    At("Canvas/Fail").SetActive(true);
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Fail/Upgrade"));
    EXPECT_EQ(TextOf("Canvas/Fail/UpgradeFail/Message"), "Not Enough Coins");
    stage.RunSeconds(0.7);
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Fail/Upgrade"));
    // 1.4 s have now passed since the first tap, longer than any pop-up lasts, but 0.7 s since the
    // second. The message can still be up only if the second refusal started it again.
    stage.RunSeconds(0.7);
    EXPECT_TRUE(Shown("Canvas/Fail/UpgradeFail")) << "the second refusal went unseen";
    // Brings the time since the second tap to 1.2 s, past the end of the renewed message.
    stage.RunSeconds(0.5);
    EXPECT_FALSE(Shown("Canvas/Fail/UpgradeFail"));
}

struct OfferCase {
    double wait;         // seconds from the scene's start before walking into the offer
    const char* answer;  // the panel's button then tapped; none when it must stay shut
};

// Offers stay shut for the first 5 s of a scene. Accepting pays at once (the ad manager's video
// is always ready) and the offered dinosaur takes over at the start; declining keeps the one
// the player has.
TEST_F(ResultScreens, WalkingIntoAnOfferedDinosaurAfterFiveSecondsOffersIt) {
    const game::QuestDef& quest = QuestWithOffers();
    const game::OfferPlacement& placement = quest.offers.front();
    const std::string& offered = Data().roster.at(static_cast<std::size_t>(placement.id)).name;
    const std::string& own = Data().roster.at(0).name;
    for (const OfferCase& c :
         {OfferCase{3.0, nullptr}, OfferCase{6.0, "Accept"}, OfferCase{6.0, "Decline"}}) {
        SCOPED_TRACE(c.answer ? c.answer : "too early");
        // Each case gets an empty store, or the dinosaur accepted in the second case would still
        // be the player's in the third, which expects id 0. It goes in before Load, which saves
        // the quest id into it.
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        ASSERT_NO_FATAL_FAILURE(Load(quest.number));
        ASSERT_NO_FATAL_FAILURE(Start());
        stage.RunSeconds(c.wait);
        engine::Transform& player = GameManager::ins->currentPlayer->transform();
        const glm::vec2 p = placement.position;
        // Puts the player right on the offer instead of walking there. The placement's y is the
        // world's z, and the height comes from the terrain.
        player.SetPosition({p.x, engine::Terrain::activeTerrain()->SampleHeight(p.x, p.y), p.y});
        // A few frames let the overlap with the offer's trigger be noticed.
        stage.RunSeconds(0.1);
        ASSERT_EQ(Shown("Canvas/Offer"), c.answer != nullptr);
        // The panel stayed shut, so there is nothing to tap.
        if (!c.answer) continue;
        EXPECT_EQ(SpriteOf("Canvas/Offer/Icon"), offered);

        const bool accepted = std::string(c.answer) == "Accept";
        ASSERT_NO_FATAL_FAILURE(Tap(std::string("Canvas/Offer/") + c.answer));
        EXPECT_FALSE(Shown("Canvas/Offer"));
        // Declining leaves the saved id at 0, the dinosaur every player begins with.
        EXPECT_EQ(GlobalData::PlayerID(), accepted ? placement.id : 0);
        ASSERT_TRUE(GameManager::ins->currentPlayer);
        EXPECT_EQ(GameManager::ins->currentPlayer->name, accepted ? offered : own);
        if (accepted) {
            // The new dinosaur stands at the quest's start and not where the offer was taken. Here
            // too the start's y is the world's z.
            glm::vec3 at = GameManager::ins->currentPlayer->transform().position();
            EXPECT_NEAR(at.x, quest.start.x, 1e-3f);
            EXPECT_NEAR(at.z, quest.start.y, 1e-3f);
        }
    }
}

// The offers of a quest are checked as the data loads, like the rest of it.
class OfferData : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs that happen side by side out of each
        // other's folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("dino-offers-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run may have left under the same name.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The quests file is not in this list, because each load writes its own changed version of
        // it.
        for (const char* name :
             {"roster.json", "enemies.json", "tutorial.json", "translations.json", "names.json",
              "album.json", "daily_rewards.json", "player_names.json", "tasks.json"}) {
            std::filesystem::copy_file(std::filesystem::path(game::ShippedDataDirectory()) / name,
                                       dir_ / name);
        }
        std::ifstream file(std::filesystem::path(game::ShippedDataDirectory()) / "quests.json");
        quests_ = nlohmann::ordered_json::parse(file);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Quest 0 offering `offer`; the error of loading that, empty if it loads.
    std::string LoadWithOffer(const nlohmann::ordered_json& offer) {
        // Works on a copy, so every case starts from the shipped quests and not from the case
        // before.
        nlohmann::ordered_json quests = quests_;
        // Replaces the whole list with the one offer, which is why the expected errors speak of
        // offers[0].
        quests["quests"][0]["offers"] = nlohmann::ordered_json::array({offer});
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before it is loaded.
        std::ofstream(dir_ / "quests.json") << quests.dump();
        std::string error;
        game::LoadGameData(dir_.string(), error);
        return error;
    }

    std::filesystem::path dir_;
    nlohmann::ordered_json quests_;
};

TEST_F(OfferData, AnOfferMustBeABuyableDinosaurOnDryLandAwayFromTheStart) {
    const auto& island = game::Island();
    // The first lake is used next, so an island without lakes must stop the test here.
    ASSERT_FALSE(island.lakes().empty());
    const glm::vec2 lake = island.lakes().front().center;
    const nlohmann::ordered_json start = quests_["quests"][0]["start"];
    // The roster's size is the first id past its end. With 10 dinosaurs the last valid id is 9, so
    // 10 must be refused.
    const int rosterSize = static_cast<int>(nlohmann::ordered_json::parse(std::ifstream(
        std::filesystem::path(game::ShippedDataDirectory()) / "roster.json"))["roster"]
                                                .size());
    struct Case {
        nlohmann::ordered_json offer;
        const char* problem;  // empty: loads
    };
    // The first offer is accepted as it stands and each of the others changes one thing in it, so
    // a refusal can be traced to that change: the starting dinosaur, an id past the roster, a
    // point in a lake, the quest's own start, and an unknown key.
    const Case cases[] = {
        {{{"id", 2}, {"position", {-100.0, 60.0}}}, ""},
        {{{"id", 0}, {"position", {-100.0, 60.0}}}, "offers[0].id"},
        {{{"id", rosterSize}, {"position", {-100.0, 60.0}}}, "offers[0].id"},
        {{{"id", 2}, {"position", {lake.x, lake.y}}}, "offers[0].position: is in"},
        {{{"id", 2}, {"position", start}}, "offers[0].position"},
        {{{"id", 2}, {"position", {-100.0, 60.0}}, {"price", 5}}, "offers[0].price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer.dump());
        const std::string error = LoadWithOffer(c.offer);
        if (*c.problem == '\0') {
            EXPECT_EQ(error, "");
        } else {
            // The message must name the quest and the field at fault, so whoever edits the data
            // can find the entry. Text after the expected part is left free.
            EXPECT_THAT(error, HasSubstr("quest 0: " + std::string(c.problem)));
        }
    }
}

}  // namespace

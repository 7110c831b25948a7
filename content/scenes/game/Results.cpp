#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/art/Portraits.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/HudParts.h"
#include "content/scenes/game/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/hud/ResultStateHooks.h"
#include "game/hud/RewardPanel.h"
#include "game/hud/UIManager.h"
#include "game/hud/UnlockPlayer.h"
#include "game/hud/x2Counter.h"
#include "game/quest/GameManager.h"

namespace game::scene {
namespace {

using engine::Object;
using engine::Ref;
using ui::Place;

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec2 kSlotStep{170.0f, 0.0f};
constexpr float kFadeSeconds = 1.0f;

// A value with its icon to the left: the text sits on the row itself, so "Complete/Gold" is
// the gold figure.
engine::Text* Amount(const char* name, Object* panel, float y, const char* icon) {
    engine::Text* value =
        ui::TextAt(name, panel, Place::Centre({40.0f, y}, {300.0f, 72.0f}), "0", 44);
    ui::ImageAt("Icon", &value->object(), Place::At({0.0f, 0.5f}, {-50.0f, 0.0f}, {64.0f, 64.0f}),
                kWhite, PictureNamed(icon, 64));
    return value;
}

// A stat's value with its label to the left; the text sits on the row, as with Amount.
engine::Text* StatRow(const char* name, const char* label, Object* stats, float y) {
    engine::Text* value =
        ui::TextAt(name, stats, Place::Centre({120.0f, y}, {160.0f, 56.0f}), "40", 30);
    ui::TextAt("Label", &value->object(), Place::At({0.0f, 0.5f}, {-140.0f, 0.0f}, {260.0f, 56.0f}),
               label, 30);
    return value;
}

std::vector<std::shared_ptr<const engine::Sprite>> RosterPortraits() {
    std::vector<std::shared_ptr<const engine::Sprite>> portraits;
    // The unlock message names the dinosaur by its portrait's name.
    for (const RosterEntry& entry : RegisteredGameData().roster) {
        portraits.push_back(RosterPortrait(entry));
    }
    return portraits;
}

std::vector<int> RosterPrices() {
    std::vector<int> prices;
    for (const RosterEntry& entry : RegisteredGameData().roster)
        prices.push_back(entry.price_Coins);
    return prices;
}

void BuildComplete(Object* canvas, UIManager& hud) {
    Object* complete = ui::Panel("Complete", canvas);
    hud.questCompletePanel = complete;
    ui::Card(complete, {0.0f, 10.0f}, {1380.0f, 1010.0f});
    ui::TextAt("Title", complete, Place::Centre({0.0f, 420.0f}, {1200.0f, 100.0f}),
               "Quest Complete!", 72);
    Object* beaten = SlotRow("Enemies", complete, {0.0f, 270.0f}, {170.0f, 160.0f});
    for (int i = 0; i < kAvatarSlots; ++i) {
        ui::ImageAt("Slot" + std::to_string(i), beaten,
                    Place::Centre(SlotPosition(i, kSlotStep), {140.0f, 140.0f}), kWhite)
            ->object()
            .SetActive(false);
    }
    hud.avatarContainerForComplete = beaten;
    hud.goldenCoinsTxt = Amount("Gold", complete, 120.0f, "Coin");
    hud.silverCoinsTxt = Amount("Silver", complete, 40.0f, "SilverCoin");
    hud.xpTxt = Amount("XP", complete, -40.0f, "XpStar");

    // Both offers of the double reward sit under one control, so the paid reward hides
    // whichever of them the panel showed.
    Object* offers =
        ui::Element("Double", complete, Place::Centre({0.0f, -180.0f}, {460.0f, 110.0f}));
    auto* adButton = offers->AddComponent<engine::Button>();
    adButton->onClick.AddListener(OnGameManager(&GameManager::DoubleRewardOnQuestComplete));
    hud.adButton = adButton;
    // Sized like its parent rather than stretched over it: the label's size comes from the
    // button's, and a stretched one has none of its own, which left the label at size 0.
    auto* simple =
        ui::ButtonAt("Simple", offers, Place::Centre({0.0f, 0.0f}, {460.0f, 110.0f}), "x2 REWARD",
                     OnGameManager(&GameManager::DoubleRewardOnQuestComplete));
    auto* counting = ui::ButtonAt("Counter", offers, Place::Fill(), "",
                                  OnGameManager(&GameManager::DoubleRewardOnQuestComplete));
    ui::TextAt("Label", &counting->object(), Place::Centre({0.0f, 12.0f}, {460.0f, 60.0f}),
               "x2 REWARD", 44);
    ui::TextAt("Note", &counting->object(), Place::Centre({0.0f, -34.0f}, {460.0f, 34.0f}),
               "the video starts in a moment", 24);
    ui::ButtonIcon(*simple, "VideoMark");
    ui::ImageAt("Icon", &counting->object(),
                Place::At({0.0f, 0.5f}, {52.0f, 12.0f}, {56.0f, 56.0f}), kWhite,
                PictureNamed("VideoMark", 64))
        ->raycastTarget = false;
    simple->object().SetActive(false);
    counting->object().SetActive(false);
    complete->AddComponent<x2Counter>([&](x2Counter& x) {
        x.simple2x_Button = &simple->object();
        x.counter2x_Button = &counting->object();
    });

    // The coins just won can go straight into the stat upgrade, as after a lost quest.
    ui::ButtonIcon(*ui::ButtonAt("Upgrade", complete,
                                 Place::Centre({0.0f, -285.0f}, {420.0f, 80.0f}), "UPGRADE (100)",
                                 [] {
                                     if (UIManager::ins) UIManager::ins->UpgradePlayer();
                                 }),
                   "Coin");
    ui::ButtonIcon(
        *ui::ButtonAt("Home", complete, Place::Centre({-260.0f, -380.0f}, {300.0f, 110.0f}), "HOME",
                      OnGameManager(&GameManager::Home)),
        "HomeIcon");
    ui::ButtonIcon(*ui::WithKey(ui::ButtonAt("Next", complete,
                                             Place::Centre({260.0f, -380.0f}, {300.0f, 110.0f}),
                                             "NEXT", OnGameManager(&GameManager::Next)),
                                engine::KeyCode::Return),
                   "NextIcon");
}

void BuildFail(Object* canvas, UIManager& hud) {
    Object* fail = ui::Panel("Fail", canvas);
    hud.questFailPanel = fail;
    ui::Card(fail, {0.0f, 10.0f}, {1380.0f, 1010.0f});
    ui::TextAt("Title", fail, Place::Centre({0.0f, 420.0f}, {1200.0f, 100.0f}), "Quest Failed", 72);
    for (float side : {-1.0f, 1.0f}) {
        ui::ImageAt("Skull", fail, Place::Centre({side * 430.0f, 420.0f}, {96.0f, 96.0f}), kWhite,
                    PictureNamed("SkullIcon", 64));
    }
    Object* fought = SlotRow("Enemies", fail, {0.0f, 270.0f}, {170.0f, 160.0f});
    for (int i = 0; i < kAvatarSlots; ++i) {
        Object* slot =
            &ui::ImageAt("Slot" + std::to_string(i), fought,
                         Place::Centre(SlotPosition(i, kSlotStep), {140.0f, 140.0f}), kWhite)
                 ->object();
        // Child 0: the mark telling whether every enemy of the kind fell. The quest turns the
        // slot over when it shows it; the mark is turned back so a tick still reads as one.
        ui::ImageAt("Mark", slot, Place::At(ui::kTopRight, {-20.0f, -20.0f}, {56.0f, 56.0f}),
                    kWhite)
            ->object()
            .transform()
            .SetLocalScale(glm::vec3(-1.0f));
        slot->SetActive(false);
    }
    hud.avatarContainerForFail = fought;

    Object* stats = ui::Element("Stats", fail, Place::Centre({0.0f, 40.0f}, {440.0f, 260.0f}));
    hud.healthStatTxt = StatRow("Health", "Health", stats, 90.0f);
    hud.damageStatTxt = StatRow("Damage", "Damage", stats, 30.0f);
    hud.attackSpeedStatTxt = StatRow("AttackSpeed", "Attack speed", stats, -30.0f);
    hud.rangeStatTxt = StatRow("Range", "Range", stats, -90.0f);
    auto* upgrade = ui::ButtonAt("Upgrade", fail, Place::Centre({0.0f, -200.0f}, {460.0f, 110.0f}),
                                 "UPGRADE (100)", [] {
                                     if (UIManager::ins) UIManager::ins->UpgradePlayer();
                                 });
    ui::ButtonIcon(*upgrade, "Coin");
    Object* refused = &ui::ImageAt("UpgradeFail", fail,
                                   Place::Centre({0.0f, -100.0f}, {700.0f, 90.0f}), ui::kPanelColor)
                           ->object();
    hud.statUpgradeFailMessage = ui::TextAt("Message", refused, Place::Fill(), "", 36);
    // Up long enough to be read: a quick pop, then held until the state ends.
    AddPopUp(*refused, "Show", 1.0f, engine::DrivenProperty::Scale,
             {{{0.0f, glm::vec3(0.6f)}, {0.25f, glm::vec3(1.0f)}}, engine::Ease::InOut});
    refused->SetActive(false);
    hud.statUpgradeFailGO = refused;

    ui::ButtonIcon(*ui::ButtonAt("Home", fail, Place::Centre({-260.0f, -380.0f}, {300.0f, 110.0f}),
                                 "HOME", OnGameManager(&GameManager::Home)),
                   "HomeIcon");
    ui::ButtonIcon(
        *ui::WithKey(ui::ButtonAt("Next", fail, Place::Centre({260.0f, -380.0f}, {300.0f, 110.0f}),
                                  "RETRY", OnGameManager(&GameManager::Next)),
                     engine::KeyCode::Return),
        "RetryIcon");
}

void BuildPause(Object* canvas, UIManager& hud) {
    Object* pause = ui::Panel("Pause", canvas);
    hud.questPausePanel = pause;
    ui::Card(pause, {0.0f, 20.0f}, {640.0f, 620.0f});
    ui::TextAt("Title", pause, Place::Centre({0.0f, 200.0f}, {1200.0f, 100.0f}), "Paused", 72);
    ui::ButtonIcon(
        *ui::WithKey(ui::ButtonAt("Resume", pause, Place::Centre({0.0f, 0.0f}, {400.0f, 120.0f}),
                                  "RESUME", OnGameManager(&GameManager::QuestResume)),
                     engine::KeyCode::Escape),
        "PlayIcon");
    ui::ButtonIcon(*ui::ButtonAt("Home", pause, Place::Centre({0.0f, -160.0f}, {400.0f, 120.0f}),
                                 "HOME", OnGameManager(&GameManager::Home)),
                   "HomeIcon");
}

// The screen goes dark over the fade; leaving its "Fade" state is what opens the result panel
// (the hook), so the fade's length decides when the panel shows.
void BuildFade(Object* canvas, const char* name, std::unique_ptr<engine::StateHook> opener,
               Ref<Object>& field) {
    Object* fade = ui::Element(name, canvas, Place::Fill());
    ui::AddImage(*fade, {0.0f, 0.0f, 0.0f, 1.0f});
    engine::Animator* animator =
        AddAnimation(*fade, "Fade", kFadeSeconds, engine::DrivenProperty::Alpha,
                     engine::Curve::FromTo(0.0f, 1.0f), "Faded");
    animator->AddStateHook("Fade", std::move(opener));
    fade->SetActive(false);
    field = fade;
}

void BuildUnlock(Object* canvas, UIManager& hud) {
    Object* panel = ui::Panel("UnlockPlayer", canvas);
    hud.unlockPlayerPanel = panel;
    ui::TextAt("Title", panel, Place::Centre({0.0f, 380.0f}, {1200.0f, 100.0f}),
               "A new dinosaur can be yours!", 60);
    engine::Image* picture =
        ui::ImageAt("Picture", panel, Place::Centre({0.0f, 120.0f}, {256.0f, 256.0f}), kWhite);
    engine::Text* price =
        ui::TextAt("Price", panel, Place::Centre({40.0f, -90.0f}, {300.0f, 72.0f}), "", 48);
    ui::ImageAt("Icon", &price->object(), Place::At({0.0f, 0.5f}, {-50.0f, 0.0f}, {64.0f, 64.0f}),
                kWhite, PictureNamed("Coin", 64));
    auto* unlock = panel->AddComponent<UnlockPlayer>([&](UnlockPlayer& u) {
        u.unlockType = UnlockPlayer::UnlockType::questComplete;
        u.playerImg = picture;
        u.playerSprites = RosterPortraits();
        u.playerPriceTxt = price;
        u.playerPrice = RosterPrices();
    });
    auto* open = ui::ButtonAt("Unlock", panel, Place::Centre({220.0f, -260.0f}, {360.0f, 120.0f}),
                              "UNLOCK", [target = Ref<UnlockPlayer>(unlock)] {
                                  if (target) target->Unlock();
                              });
    ui::ButtonIcon(*open, "LockIcon");
    // Escape (a controller's Start) declines a prompt; Return goes on under it once it is gone.
    ui::WithKey(ui::ButtonAt("Close", panel, Place::Centre({-220.0f, -260.0f}, {360.0f, 120.0f}),
                             "LATER", SwitchOff(panel)),
                engine::KeyCode::Escape);
}

// Rating is thanked with a free dinosaur, drawn among the locked ones when the prompt opens.
void BuildRateUs(Object* canvas, UIManager& hud) {
    Object* rate = ui::Panel("RateUs", canvas);
    hud.rateUsPanel = rate;
    ui::TextAt("Title", rate, Place::Centre({0.0f, 380.0f}, {1200.0f, 100.0f}),
               "Enjoying Dino Island? Rate us!", 56);
    Object* gift = ui::Element("Gift", rate, Place::Centre({0.0f, 100.0f}, {600.0f, 360.0f}));
    engine::Image* picture =
        ui::ImageAt("Picture", gift, Place::Centre({0.0f, 40.0f}, {256.0f, 256.0f}), kWhite);
    ui::TextAt("Text", gift, Place::At(ui::kBottom, {0.0f, 0.0f}, {900.0f, 60.0f}),
               "Rate us and this dinosaur is yours!", 36);
    auto* present = gift->AddComponent<UnlockPlayer>([&](UnlockPlayer& u) {
        u.unlockType = UnlockPlayer::UnlockType::rateUs;
        u.playerImg = picture;
        u.playerSprites = RosterPortraits();
    });
    ui::ButtonAt("Rate", rate, Place::Centre({220.0f, -200.0f}, {360.0f, 120.0f}), "RATE",
                 [target = Ref<UnlockPlayer>(present), off = SwitchOff(rate)] {
                     if (UIManager::ins) UIManager::ins->RateUs();
                     if (target) target->Unlock();
                     off();
                 });
    ui::WithKey(ui::ButtonAt("Close", rate, Place::Centre({-220.0f, -200.0f}, {360.0f, 120.0f}),
                             "LATER", SwitchOff(rate)),
                engine::KeyCode::Escape);
}

void BuildReward(Object* canvas, UIManager& hud) {
    // The component stays live, so its instance is there before the pop-up first shows.
    Object* reward = ui::Element("Reward", canvas, Place::Fill());
    Object* popup = ui::Panel("Popup", reward);
    engine::Image* icon =
        ui::ImageAt("Icon", popup, Place::Centre({0.0f, 100.0f}, {160.0f, 160.0f}), kWhite);
    // Wide enough for the unlock message as well as an amount.
    engine::Text* amount =
        ui::TextAt("Amount", popup, Place::Centre({0.0f, -60.0f}, {1400.0f, 90.0f}), "0", 52);
    auto* panel = reward->AddComponent<RewardPanel>([&](RewardPanel& r) {
        r.rewardPanel = popup;
        r.rewardTxt = amount;
        r.rewardIcon = icon;
        r.defaultSprite = PictureNamed("Coin", 64);
    });
    ui::WithKey(
        ui::ButtonAt("Confirm", popup, Place::Centre({0.0f, -220.0f}, {320.0f, 110.0f}), "OK",
                     [target = Ref<RewardPanel>(panel), off = SwitchOff(popup)] {
                         if (target) target->ConfirmReward();
                         off();
                     }),
        engine::KeyCode::Return);
    hud.rewardPanel = reward;
}

void BuildAdNotice(Object* canvas, UIManager& hud) {
    engine::Image* backing = ui::ImageAt(
        "AdDelay", canvas, Place::Centre({0.0f, 0.0f}, {640.0f, 140.0f}), ui::kPanelColor);
    // A notice, not a control: the buttons it may cover still take taps.
    backing->raycastTarget = false;
    Object* notice = &backing->object();
    ui::TextAt("Text", notice, Place::Fill(), "Ad coming up...", 44);
    AddAnimation(*notice, "show", 0.25f, engine::DrivenProperty::Scale,
                 engine::Curve::FromTo(glm::vec3(0.7f), glm::vec3(1.0f), engine::Ease::InOut));
    notice->SetActive(false);
    hud.adDelay_Panel = notice;
}

}  // namespace

void BuildResultPanels(Object* canvas, UIManager& hud) {
    BuildComplete(canvas, hud);
    BuildFail(canvas, hud);
    BuildPause(canvas, hud);
    BuildFade(canvas, "FadeComplete", std::make_unique<QuestComplete>(),
              hud.fadeQuestCompletePanel);
    BuildFade(canvas, "FadeFail", std::make_unique<QuestFail>(), hud.fadeQuestFailPanel);
    // The prompts open over the completion panel, and the reward pop-up over the prompts
    // (an unlock confirms itself through it); the ad notice covers them all.
    BuildUnlock(canvas, hud);
    BuildRateUs(canvas, hud);
    BuildReward(canvas, hud);
    BuildAdNotice(canvas, hud);
}

}  // namespace game::scene

/*
 * Covers the pop-up that shows a reward and pays it out on confirmation. Showing a number sets
 * both the text and the amount to credit, while showing a message replaces the text and leaves the
 * amount alone. Confirming adds the amount to the saved coins and plays a sound if the scene has a
 * sound manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/glm.hpp>

#include "HudFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/hud/RewardPanel.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"

namespace game::hudtest {
namespace {

// The component sits on the root and switches only the child, so RewardPanel::ins can be found
// while the pop-up itself is still closed.
class RewardPopUp : public HudTest {
protected:
    void SetUp() override {
        engine::Object* root = Obj("Reward");
        popUp = Obj("PopUp", root, false);
        text = Label("Amount", popUp);
        engine::Object* iconObject = Obj("Icon", popUp);
        iconRect = iconObject->AddComponent<engine::RectTransform>();
        icon = iconObject->AddComponent<engine::Image>();
        panel = root->AddComponent<RewardPanel>([&](RewardPanel& r) {
            r.rewardPanel = popUp;
            r.rewardTxt = text;
            r.rewardIcon = icon;
            r.defaultSprite = coinSprite;
        });
    }

    // Width and height differ on purpose: a swapped or squared icon size would fail the check.
    std::shared_ptr<const engine::Sprite> coinSprite = engine::Sprite::Make("Coin", 64, 32);
    engine::Object* popUp = nullptr;
    engine::Text* text = nullptr;
    engine::RectTransform* iconRect = nullptr;
    engine::Image* icon = nullptr;
    RewardPanel* panel = nullptr;
};

TEST_F(RewardPopUp, AnAmountShowsWithTheDefaultIconAtItsNativeSize) {
    EXPECT_EQ(RewardPanel::ins.get(), panel);
    panel->ShowConfirmReward(250);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(text->text, "250");
    EXPECT_EQ(icon->sprite, coinSprite);
    EXPECT_EQ(iconRect->rect().size, glm::vec2(64.0f, 32.0f));

    // An icon passed with the message takes the default's place, and the rectangle is resized from
    // 64 x 32 to 20 x 20 with it.
    const auto gem = engine::Sprite::Make("Gem", 20, 20);
    panel->ShowConfirmReward("Unlocked!", gem);
    EXPECT_EQ(text->text, "Unlocked!");
    EXPECT_EQ(icon->sprite, gem);
    EXPECT_EQ(iconRect->rect().size, glm::vec2(20.0f, 20.0f));
}

TEST_F(RewardPopUp, ConfirmingCreditsTheLastAmountShownEvenAfterAMessage) {
    GlobalData::SetCoins(10);
    // No amount has been shown yet, so confirming a message adds nothing to the 10 coins.
    panel->ShowConfirmReward("Welcome");
    panel->ConfirmReward();
    EXPECT_EQ(GlobalData::Coins(), 10);

    // The message covers the number on screen, but 250 is still pending: 10 + 250 = 260.
    panel->ShowConfirmReward(250);
    panel->ShowConfirmReward("Thanks");
    panel->ConfirmReward();
    EXPECT_EQ(GlobalData::Coins(), 260);
}

TEST_F(RewardPopUp, ConfirmingPlaysTheUnlockSoundWhenTheSceneHasSounds) {
    engine::NullAudioBackend& device = *engine::AudioSystem::Get().nullBackend();
    panel->ShowConfirmReward(5);
    panel->ConfirmReward();
    EXPECT_TRUE(device.played().empty()) << "no sound manager: nothing to play";

    engine::Object* sounds = Obj("SoundManager");
    // The source must not start by itself, or the count of played clips below could include more
    // than the confirmation's.
    sounds->AddComponent<engine::AudioSource>(
        [](engine::AudioSource& s) { s.playOnAwake = false; });
    sounds->AddComponent<SoundManager>(
        [](SoundManager& m) { m.unlock_clip = engine::AudioClip::Create("unlock", 0.5f); });
    // The same confirmation as before, now with a sound manager in the scene. The pop-up need not
    // be shown again for the sound to play.
    panel->ConfirmReward();
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].clip, "unlock");
    EXPECT_NEAR(device.played()[0].volume, GlobalData::musicVolume() * GlobalData::sfxVolume(),
                1e-6)
        << "as an effect, through the music's source";
}

}  // namespace
}  // namespace game::hudtest

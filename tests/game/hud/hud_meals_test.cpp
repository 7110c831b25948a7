/*
 * Checks eating and drinking, which the HUD runs over time while FillHunger or FillThirst is
 * switched on. SetUp links a HUD, a quest run, a dinosaur, a body and a pond; the tests then
 * switch a meal on or off, step time and read the vitals, bars and buttons. Progress survives an
 * interruption, and the vital jumps to 100 on completion instead of rising gradually. The quest
 * run must exist before the dinosaur can be named as its current player.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerController.h"
#include "game/quest/EnemyAiTutorial.h"

namespace game::hudtest {
namespace {

/// The player's dinosaur within reach of a dead enemy's body and of a pond. Its own controller
/// is switched off, so only the HUD changes its vitals; the links its first frame would take
/// are set by hand.
class Meals : public HudTest {
protected:
    void SetUp() override {
        foodButton = Obj("FoodButton");
        waterButton = Obj("WaterButton");
        foodBar = Bar("FoodBar", 0.0f);
        waterBar = Bar("WaterBar", 0.0f);
        ui = &Hud([&](UIManager& hud) {
            hud.foodButton = foodButton;
            hud.waterButton = waterButton;
            hud.foodBar = foodBar;
            hud.waterBar = waterBar;
        });
        GameManager& manager = Manager();

        engine::Object* dino = engine::Object::Create("Raptor");
        animator = dino->AddComponent<engine::Animator>();
        animator->AddState("Idle", 1.0f, true);
        auto* mouth = dino->AddComponent<engine::AudioSource>();
        // Keeps the source from starting by itself, so the plays recorded come from the meals.
        mouth->playOnAwake = false;
        player = dino->AddComponent<PlayerController>([&](PlayerController& p) {
            p.hunger = 20.0f;
            p.thirst = 30.0f;
            p.eatFoodSound = engine::AudioClip::Create("Eat", 0.5f);
            p.drinkWaterSound = engine::AudioClip::Create("Drink", 0.5f);
        });
        player->SetEnabled(false);
        player->animator = animator;
        player->audSources.emplace_back(mouth);
        // Nothing wired into the HUD names the dinosaur; the quest run's current player is the
        // link to it.
        manager.currentPlayer = dino;

        engine::Object* carcass = engine::Object::Create("Trex");
        carcass->tag = "Food";
        carcass->SetActive(false);
        body = carcass->AddComponent<EnemyAiTutorial>();
        player->foodcol = carcass->AddComponent<engine::SphereCollider>();

        engine::Object* pond = engine::Object::Create("Pond");
        pond->tag = "Water";
        pond->SetActive(false);
        player->thirstcol = pond->AddComponent<engine::BoxCollider>();
        RunFrames(1);
    }

    // Lists the clips the null audio backend recorded, in order. Comparing the whole list also
    // catches a sound that started twice.
    std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& play : engine::AudioSystem::Get().nullBackend()->played()) {
            names.push_back(play.clip);
        }
        return names;
    }

    engine::Object* foodButton = nullptr;
    engine::Object* waterButton = nullptr;
    engine::Image* foodBar = nullptr;
    engine::Image* waterBar = nullptr;
    UIManager* ui = nullptr;
    engine::Animator* animator = nullptr;
    PlayerController* player = nullptr;
    // A Ref tests false once its target is destroyed, which is how the tests see that the body is
    // gone. A raw pointer would dangle.
    engine::Ref<EnemyAiTutorial> body;
};

TEST_F(Meals, AFreshBodyTakesAboutTwoSecondsThenFeedsTheDinosaurAndIsGone) {
    ui->FillHunger(true);
    EXPECT_EQ(animator->GetInteger("Idle"), 5);
    EXPECT_EQ(Played(), std::vector<std::string>{"Eat"});

    // At 1.9 of 2 seconds the bar stands at 0.95, yet hunger is still 20, because the food counts
    // only when the meal ends.
    RunSeconds(1.9);
    ASSERT_TRUE(body);
    EXPECT_NEAR(foodBar->fillAmount(), 0.95f, 0.01f);
    EXPECT_FLOAT_EQ(player->hunger, 20.0f);
    EXPECT_TRUE(foodButton->activeSelf());

    RunSeconds(0.1);
    EXPECT_FALSE(body);
    EXPECT_FLOAT_EQ(player->hunger, 100.0f);
    EXPECT_FALSE(foodButton->activeSelf());
    EXPECT_FALSE(ui->isEating);
}

TEST_F(Meals, AnInterruptedMealFeedsNothingAndResumesWhereItStopped) {
    ui->FillHunger(true);
    RunSeconds(1.0);
    ui->FillHunger(false);
    // This second passes with the meal switched off, so the food value must stay near 50, where
    // the first second left it.
    RunSeconds(1.0);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->foodValue, 50.0f, 1.0f);
    EXPECT_FLOAT_EQ(player->hunger, 20.0f);

    // Another second finishes it: the half eaten body does not start over.
    ui->FillHunger(true);
    RunSeconds(1.0);
    EXPECT_FALSE(body);
    EXPECT_FLOAT_EQ(player->hunger, 100.0f);
}

TEST_F(Meals, TheFirstDrinkTakesASecondAndLaterOnesEndAtOnce) {
    ui->FillThirst(true);
    EXPECT_EQ(animator->GetInteger("Idle"), 5);
    EXPECT_EQ(Played(), std::vector<std::string>{"Drink"});
    RunSeconds(0.6);
    ui->FillThirst(false);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(player->thirst, 30.0f);

    // The first try reached 0.6 seconds and the pause adds nothing. Another 0.3 makes 0.9, still
    // short, and the last 0.1 completes the second.
    ui->FillThirst(true);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(player->thirst, 30.0f);
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(player->thirst, 100.0f);
    EXPECT_FALSE(waterButton->activeSelf());
    EXPECT_FALSE(ui->isDrinking);

    // The finished drink hid the button and filled the vital, so both are set back to show that
    // one frame now suffices.
    player->thirst = 40.0f;
    waterButton->SetActive(true);
    ui->FillThirst(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(player->thirst, 100.0f);
    EXPECT_FALSE(waterButton->activeSelf());
}

TEST_F(Meals, NothingIsEatenOnceTheBodyIsGone) {
    engine::Destroy(&body->object());
    ui->FillHunger(true);
    // Longer than a whole meal of two seconds, so a meal that ran without a body would have
    // finished and shown.
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(player->hunger, 20.0f);
    EXPECT_TRUE(foodButton->activeSelf());
}

}  // namespace
}  // namespace game::hudtest

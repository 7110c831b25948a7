// What the dinosaur touches: coins, food and water; and its feet on the ground.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Terrain.h"
#include "game/player/Footstep.h"
#include "game/player/PlayerTestSupport.h"

namespace game::test {
namespace {

// Each case runs the same coin through a fresh scene, varying which colliders meet it and whether
// coin or player joined the world first; the outcome must not depend on either.
TEST(PlayerContacts, ACoinIsCollectedOnce) {
    struct Case {
        const char* what;
        bool bonus;  // the pick-up sphere touches it too
        bool coinBeforePlayer;
    };
    const Case cases[] = {
        {"ordinary level", false, false},
        {"bonus level", true, false},
        {"coin placed before the player", false, true},
        {"bonus level, coin placed before the player", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object* coin = nullptr;
        auto placeCoin = [&] {
            coin = engine::Object::Create("Coin");
            coin->tag = "Coin";
            coin->AddComponent<engine::SphereCollider>(
                [](engine::SphereCollider& s) { s.isTrigger = true; });
        };
        // PlayerScene calls the function just before it builds the dinosaur, when the engine
        // already exists; a null one is skipped, and the coin is then placed after the player.
        PlayerScene scene({.bonusLevel = c.bonus},
                          c.coinBeforePlayer ? std::function<void()>(placeCoin) : nullptr);
        if (!c.coinBeforePlayer) placeCoin();
        // The scene's HUD leaves coinPrefab unset, so it has to be filled in before the first
        // frame runs.
        scene.ui->coinPrefab = engine::Prefab([] { return engine::Object::Create("FlyingCoin"); });
        // The raw pointer can't tell whether the coin still exists; the Ref tests false once it is
        // destroyed.
        engine::Ref<engine::Object> coinRef = coin;

        // At least two physics steps run, so a coin counted again on a later step, or once per
        // touching collider, would show up as a second flying coin or a second sound.
        scene.RunSteps(2);
        scene.RunFrames(1);
        EXPECT_FALSE(coinRef) << "the coin is gone";
        EXPECT_EQ(scene.mainControls->transform().childCount(), 1u)
            << "one coin flies to the counter";
        EXPECT_EQ(PlayerScene::TimesPlayed("coin"), 1);
    }
}

TEST(PlayerContacts, FoodIsAlwaysOfferedWaterOnlyBelow70Thirst) {
    struct Case {
        const char* what;
        const char* tag;
        float hunger, thirst;
        bool offered;
    };
    // 69.9 and 70 bracket the water limit: exactly 70 is already too much. Hunger runs from 0 to
    // 100 without changing the answer for food.
    const Case cases[] = {
        {"food when fed", "Food", 100, 50, true},     {"food when starving", "Food", 0, 50, true},
        {"water at 69.9", "Water", 50, 69.9f, true},  {"water at 70", "Water", 50, 70, false},
        {"water when full", "Water", 50, 100, false}, {"something else", "Untagged", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerScene scene;
        scene.Start();
        PlayerController& player = *scene.controller;
        // Set after the first frame and with no frame following, so the hooks see exactly these
        // numbers.
        player.hunger = c.hunger;
        player.thirst = c.thirst;
        const bool isFood = std::string_view(c.tag) == "Food";
        // The untagged case falls through to the water button and thirstcol, which must stay
        // untouched.
        engine::Object* button = isFood ? scene.foodButton : scene.waterButton;
        engine::Ref<engine::Collider>& kept = isFood ? player.foodcol : player.thirstcol;
        engine::Collider* thing = scene.Touchable(c.tag);

        player.OnContactStay(*thing);
        EXPECT_EQ(button->activeSelf(), c.offered);
        EXPECT_EQ(kept.get() == thing, c.offered);

        // Shown by hand so that the hiding is really tested even where the button was never
        // offered.
        button->SetActive(true);
        player.OnContactEnd(*thing);
        if (std::string_view(c.tag) == "Untagged") continue;
        EXPECT_FALSE(button->activeSelf()) << "leaving hides the button";
        // With water at 70 the stay hook kept nothing, so here the reference must come from
        // OnContactEnd itself.
        EXPECT_EQ(kept.get(), thing) << "and the one just left stays referenced";
    }
}

TEST(Footstep, PlaysOnceWhenAFootMeetsTheGround) {
    for (const char* groundTag : {"Ground", "Untagged"}) {
        SCOPED_TRACE(groundTag);
        engine::Log::SetEcho(false);
        engine::Engine engine;
        auto* ground = engine::Object::Create("Island");
        ground->tag = groundTag;
        // Two by two samples 20 apart, starting at -10, give one flat square from -10 to 10 at
        // height 0.
        ground->AddComponent<engine::Terrain>([](engine::Terrain& t) {
            t.width = 2;
            t.depth = 2;
            t.cellSize = 20.0f;
            t.origin = {-10.0f, 0.0f, -10.0f};
            t.heights = {0, 0, 0, 0};
        });
        ground->AddComponent<engine::TerrainCollider>();

        auto* dino = engine::Object::Create("Raptor");
        dino->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        dino->AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.isKinematic = true; });
        auto* feet = engine::Object::Create("Feet", dino);
        // The body stands at height 1, so the feet's centre lies at 1 - 1 = 0, right on the
        // ground; being kinematic, the body doesn't fall.
        feet->transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
        feet->AddComponent<engine::SphereCollider>(
            [](engine::SphereCollider& c) { c.isTrigger = true; });
        feet->AddComponent<engine::AudioSource>([](engine::AudioSource& a) {
            // Otherwise the source's own start could add a play that no contact caused.
            a.playOnAwake = false;
            a.clip = engine::AudioClip::Create("step", 0.2f);
        });
        feet->AddComponent<Footstep>();

        engine.RunFrames(10, kFrame);
        const int wanted = std::string_view(groundTag) == "Ground" ? 1 : 0;
        EXPECT_EQ(PlayerScene::TimesPlayed("step"), wanted) << "standing on it plays no more";
    }
}

}  // namespace
}  // namespace game::test

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/UserReward.h"
#include "game/hud/InGamePlayerOffers.h"
#include "game/hud/PlayerIn_Offer.h"
#include "game/quest/QuestWorld.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game {
namespace {

using questtest::PlayerPrefab;

// Where the dinosaur waits between offers: clear of the start, the enemy and both offers.
constexpr glm::vec3 kAside{0.0f, 0.0f, 60.0f};

struct OfferSpot {
    int id;
    glm::vec3 place;
    int iconSide;
};
constexpr OfferSpot kOffers[] = {{2, {25.0f, 0.0f, -30.0f}, 40}, {1, {-25.0f, 0.0f, -30.0f}, 64}};

/// The game scene with three dinosaur templates, the offer panel and two offer dinosaurs
/// standing apart in the world, and a group camera on the rig. The quest's one enemy stands
/// at the origin, the start is at (0, 0, -30).
class Offers : public questtest::QuestWorld {
protected:
    void SetUp() override {
        players = {PlayerPrefab("Raptor"), PlayerPrefab("Trex"), PlayerPrefab("Stego")};
        quest.enemies = {{.kind = "Allo"}};
        Start();

        // Before the first frame, so the dinosaur takes the effect settings and the offers'
        // clock starts with the scene, as if the scene had built them.
        engine::Object& rig = SmoothFollow::ins->object();
        groupVcam = engine::Object::Create("GroupVcam", &rig);
        groupVcam->SetActive(false);
        SmoothFollow::ins->groupVcam = groupVcam;
        effects = rig.AddComponent<engine::PostProcessSettings>();
        SmoothFollow::ins->camEffectsSettings = effects;

        engine::Object* canvas = engine::Object::Create("OfferCanvas");
        panel = engine::Object::Create("LockPanel", canvas);
        panel->SetActive(false);
        engine::Object* iconObject = engine::Object::Create("Icon", panel);
        iconRect = iconObject->AddComponent<engine::RectTransform>();
        icon = iconObject->AddComponent<engine::Image>();

        engine::Object* root = engine::Object::Create("Offers");
        offers = root->AddComponent<InGamePlayerOffers>([&](InGamePlayerOffers& o) {
            o.lockPanel = panel;
            o.iconImage = icon;
        });
        for (const OfferSpot& spot : kOffers) {
            engine::Object* dino = engine::Object::Create("Offer" + std::to_string(spot.id), root);
            dino->transform().SetLocalPosition(spot.place);
            // The trigger on a child of the model, as a posed model may carry it.
            engine::Object* reach = engine::Object::Create("Reach", dino);
            reach->tag = "RVPlayer";
            reach->AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) {
                c.isTrigger = true;
                c.radius = 2.0f;
            });
            dino->AddComponent<PlayerIn_Offer>([&](PlayerIn_Offer& offer) {
                offer.id = spot.id;
                offer.playerIcon = engine::Sprite::Make("Icon" + std::to_string(spot.id),
                                                        spot.iconSide, spot.iconSide);
            });
        }
        player().transform().SetPosition(kAside);
    }

    // The resource registry outlives the test; the other HUD tests rely on finding no quest.
    void TearDown() override {
        engine::Resources::Register("Quests/Quest0", engine::Prefab());
        engine::Resources::Register("Enemy/Allo", engine::Prefab());
    }

    /// Moves the dinosaur onto offer `index` and lets the contact begin.
    void WalkInto(int index) {
        player().transform().SetPosition(kOffers[index].place);
        Frames(3);
    }
    void StepAside() {
        player().transform().SetPosition(kAside);
        Frames(3);
    }
    /// Opens offer `index` once the opening cool-down is over.
    void OpenOffer(int index) {
        Run(5.5);
        WalkInto(index);
        ASSERT_TRUE(panel->activeSelf());
    }

    /// The rewarded video of the offer pays out, through the reward dispatch as an ad would.
    static void VideoPays() {
        UserReward::rewardType = UserReward::RewardType::playerOffer;
        UserReward::RewardUser();
    }

    InGamePlayerOffers* offers = nullptr;
    engine::Object* panel = nullptr;
    engine::Image* icon = nullptr;
    engine::RectTransform* iconRect = nullptr;
    engine::Object* groupVcam = nullptr;
    engine::PostProcessSettings* effects = nullptr;
};

// How the previous offer ended, or none yet: the pause before the next one counts from there.
enum class Before { SceneStart, Declined, Rewarded };

struct Cooldown {
    const char* name;
    Before before;
    double wait;
    bool opens;
};

class OfferCooldown : public Offers, public ::testing::WithParamInterface<Cooldown> {};

TEST_P(OfferCooldown, AnOfferOpensOnlyMoreThanFiveSecondsAfterTheLastOneClosed) {
    const Cooldown& c = GetParam();
    if (c.before != Before::SceneStart) {
        OpenOffer(0);
        if (c.before == Before::Declined) {
            offers->RejectOffer();
        } else {
            VideoPays();
        }
        ASSERT_FALSE(panel->activeSelf());
        StepAside();
    }

    Run(c.wait);
    WalkInto(1);

    EXPECT_EQ(panel->activeSelf(), c.opens);
    EXPECT_EQ(offers->runTimmer, !c.opens);
    if (c.opens) {
        EXPECT_EQ(offers->unlockedPlayerID, 1);
        ASSERT_TRUE(icon->sprite);
        EXPECT_EQ(icon->sprite->name, "Icon1");
        EXPECT_EQ(iconRect->rect().size, glm::vec2(64.0f));
        EXPECT_FLOAT_EQ(offers->lastTriggerTime, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferCooldown,
    ::testing::Values(Cooldown{"ThreeSecondsIntoTheScene", Before::SceneStart, 3.0, false},
                      Cooldown{"SixSecondsIntoTheScene", Before::SceneStart, 6.0, true},
                      Cooldown{"ThreeSecondsAfterDeclining", Before::Declined, 3.0, false},
                      Cooldown{"SixSecondsAfterDeclining", Before::Declined, 6.0, true},
                      Cooldown{"ThreeSecondsAfterTheReward", Before::Rewarded, 3.0, false},
                      Cooldown{"SixSecondsAfterTheReward", Before::Rewarded, 6.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offers, WhileThePanelIsOpenNeitherAnotherOfferNorAnUnpaidAcceptChangesIt) {
    OpenOffer(0);
    engine::Object* dinosaur = &player();
    StepAside();
    Run(10.0);
    WalkInto(1);
    // No ad service: the video never plays, so nothing pays.
    offers->AcceptOffer();
    Frames(2);

    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(offers->runTimmer);
    EXPECT_FLOAT_EQ(offers->lastTriggerTime, 0.0f);
    EXPECT_EQ(offers->unlockedPlayerID, 2);
    EXPECT_EQ(icon->sprite->name, "Icon2");
    EXPECT_EQ(&player(), dinosaur);
    EXPECT_EQ(player().name, "Raptor");
    EXPECT_EQ(GlobalData::PlayerID(), 0);
}

struct Swap {
    const char* name;
    bool enemyEngaged;
    std::size_t groupMembers;
    bool groupCamera;
};

class OfferSwap : public Offers, public ::testing::WithParamInterface<Swap> {};

TEST_P(OfferSwap, ThePaidOfferReplacesTheDinosaurAtTheStartAndRegroupsTheCamera) {
    const Swap& s = GetParam();
    engine::Prefs::SetInt(SaveKeys::Health(2), 77);
    OpenOffer(0);
    engine::Ref<engine::Object> old = &player();
    if (s.enemyEngaged) {
        player().transform().SetPosition(glm::vec3(0.0f));
        Frames(3);
        ASSERT_TRUE(Enemy(0).isCameraGrouped);
        ASSERT_TRUE(groupVcam->activeSelf());
    }

    VideoPays();

    EXPECT_FALSE(old);
    ASSERT_TRUE(gm().currentPlayer);
    EXPECT_EQ(player().name, "Stego");
    EXPECT_EQ(player().transform().position(), q().playerPosition->transform().position());
    EXPECT_EQ(GlobalData::PlayerID(), 2);
    EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::Car(2)));
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(offers->runTimmer);

    EXPECT_EQ(SmoothFollow::ins->target.get(), &player());
    EXPECT_EQ(group().members.size(), s.groupMembers);
    EXPECT_GE(group().FindMember(&player()), 0);
    EXPECT_EQ(group().FindMember(&Enemy(0).object()) >= 0, s.enemyEngaged);
    EXPECT_EQ(groupVcam->activeSelf(), s.groupCamera);

    Frames(1);
    EXPECT_FLOAT_EQ(playerCreature().Health, 77.0f);
}

INSTANTIATE_TEST_SUITE_P(Offers, OfferSwap,
                         ::testing::Values(Swap{"Alone", false, 1, false},
                                           Swap{"WithAnEngagedEnemy", true, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Offers, ASwapDuringAFreezeLiftsItFromTheEnemiesAndTheScreen) {
    OpenOffer(0);
    auto& controller = *player().GetComponent<PlayerController>();
    controller.FreezeAttack(controller.hasFreezed);
    Frames(60);
    shared& allo = *Enemy(0).object().GetComponent<shared>();
    ASSERT_FLOAT_EQ(allo.AnimSpeed, 0.1f);
    ASSERT_FLOAT_EQ(effects->colorLookupIntensity, 1.0f);

    VideoPays();
    Frames(60);

    EXPECT_FLOAT_EQ(allo.AnimSpeed, 1.0f);
    EXPECT_FLOAT_EQ(effects->colorLookupIntensity, 0.0f);
    EXPECT_FLOAT_EQ(effects->blurRadius, 0.0f);
}

TEST_F(Offers, TheLastEnemysDeathEndsAFreezeOfTheDinosaurTakenByOffer) {
    OpenOffer(0);
    VideoPays();
    Frames(2);
    auto& newcomer = *player().GetComponent<PlayerController>();
    newcomer.FreezeAttack(newcomer.hasFreezed);
    ASSERT_TRUE(newcomer.hasFreezed);

    Kill(Enemy(0));
    EXPECT_FALSE(newcomer.hasFreezed);
}

// The video was watched, but swapping would do harm: the choice is saved where it can be, and
// the dinosaur in the quest stays, to end the quest as it would have.
struct Kept {
    const char* name;
    int offeredId;
    std::function<void(shared& dinosaur)> before;
    int savedAfter;
    bool questEnds;
};

class OfferKept : public Offers, public ::testing::WithParamInterface<Kept> {};

TEST_P(OfferKept, ThePaidOfferLeavesTheDinosaurInPlace) {
    const Kept& k = GetParam();
    OpenOffer(0);
    offers->unlockedPlayerID = k.offeredId;
    engine::Object* dinosaur = &player();
    k.before(playerCreature());

    VideoPays();

    EXPECT_EQ(&player(), dinosaur);
    EXPECT_EQ(GlobalData::PlayerID(), k.savedAfter);
    EXPECT_FALSE(panel->activeSelf());
    Run(3.1);
    EXPECT_EQ(gm().isGameEnded, k.questEnds);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, OfferKept,
    ::testing::Values(Kept{"WhenItHasDied", 2,
                           [](shared& dinosaur) {
                               dinosaur.Health = 0.0f;
                               dinosaur.object().GetComponent<PlayerController>()->CheckHealth(
                                   false);
                           },
                           2, true},
                      Kept{"WhenTheQuestHasEnded", 2,
                           [](shared&) { GameManager::ins->QuestComplete(); }, 2, true},
                      Kept{"WhenTheOfferHasNoTemplate", 7, [](shared&) {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game

/*
 * Loads the main scene without a window and checks it against the registered game data, from the
 * order and paths of its objects to whether chosen quests can be won. Most tests go through a
 * fixture that saves a quest number, loads the scene on it and runs a frame, then read the outcome
 * from static instances such as GameManager::ins. Input comes in as taps on HUD paths, as raw
 * pointer events or through the scripted input source. The parameterised suites repeat one body
 * for several quest numbers, and rely on the quest table being indexed by that number.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/audio/Clips.h"
#include "content/data/GameData.h"
#include "content/island/Island.h"
#include "content/prefabs/Dinosaur.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/prefabs/Quests.h"
#include "content/scenes/game/HudPaths.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Resources.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Terrain.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPointer.h"
#include "game/creature/CreatureLocomotion.h"
#include "game/creature/CreatureVoice.h"
#include "game/creature/shared.h"
#include "game/hud/UIManager.h"
#include "game/menu/SoundManager.h"
#include "game/player/Footstep.h"
#include "game/player/PlayerController.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/AttackSystem.h"
#include "game/quest/DestroyOnDeath.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/GameManager.h"
#include "game/quest/NPCManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

// A pop-up that ends through its state hook reports so at error level, by design; anything
// else logged as an error is a fault.
std::vector<std::string> UnexpectedErrors(const std::vector<std::string>& errors) {
    // The whole line has to match, so the same text with anything before or after it still counts
    // as a fault. Order and repeats are kept for the failure message.
    std::vector<std::string> unexpected;
    for (const std::string& line : errors) {
        if (line != "TurnOffOnComplete OnStateExit") unexpected.push_back(line);
    }
    return unexpected;
}

using game::GameData;
using game::GameManager;
using game::QuestDef;

constexpr const char* kScene = "MainScene art";
// Creatures snap to the ground each physics step; allow the bilinear rounding.
constexpr float kOnGround = 0.05f;

// Expected values are read from the registered table, not written out here. The reference matters:
// the bonus test takes begin() and end() from separate calls, and iterators from two copies could
// not be compared.
const GameData& Data() {
    return game::RegisteredGameData();
}

class GameScene : public support::ContentTest {
protected:
    // Loads the scene on the saved quest and runs its first frame, as the app would.
    void Load(int questId) {
        // The save goes first, because the scene picks its quest from it.
        game::GlobalData::SetQuestId(questId);
        // A failed ASSERT leaves only this helper, not the test that called it, which is why
        // callers wrap Load in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
        stage.RunFrames(1);
        ASSERT_TRUE(GameManager::ins);
        ASSERT_TRUE(GameManager::ins->currentQuest);
    }

    // Needs a terrain, so it can be called only once the scene is loaded. The y of p plays no
    // part, which lets callers pass a creature's own position and compare its height with the
    // result.
    static float Ground(const glm::vec3& p) {
        return engine::Terrain::activeTerrain()->SampleHeight(p.x, p.z);
    }
};

TEST_F(GameScene, MakesTheHudAndCameraRigBeforeTheQuestRun) {
    ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
    std::vector<std::string> roots;
    for (engine::Object* root : stage.engine().Roots()) roots.push_back(root->name);
    // A missing name yields roots.size(), which on the right-hand side of EXPECT_LT would pass as
    // the latest of all; the check inside the lambda is what reports it.
    auto at = [&roots](const char* name) {
        auto found = std::find(roots.begin(), roots.end(), name);
        EXPECT_NE(found, roots.end()) << name;
        return found - roots.begin();
    };
    // The quest run reads each of these instances in its own creation hook.
    EXPECT_LT(at("EventSystem"), at("Canvas"));
    EXPECT_LT(at("Canvas"), at("GameManager"));
    EXPECT_LT(at("CameraRig"), at("GameManager"));
    EXPECT_LT(at("ProgressAnalytics"), at("GameManager"));
    EXPECT_LT(at("GameManager"), at("NPCManager"));
    EXPECT_LT(at("NPCManager"), at("Island"));
    EXPECT_EQ(stage.Find("Canvas")->GetComponent<game::UIManager>(), game::UIManager::ins.get());
    EXPECT_EQ(stage.Find("CameraRig")->GetComponent<game::SmoothFollow>(),
              game::SmoothFollow::ins.get());
}

// Players from outside the game logic (the autopilot) find the HUD's controls by these paths.
TEST_F(GameScene, MakesEveryControlAtThePathPublishedForIt) {
    ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
    namespace paths = game::scene::hud_paths;
    for (const char* path : paths::kAll) {
        engine::Object* object = stage.Find(path);
        ASSERT_NE(object, nullptr) << path;
        // Going through string_view compares the characters of the paths, not the addresses of two
        // pointers.
        const bool panel =
            std::string_view(path) == paths::kOffer || std::string_view(path) == paths::kReward;
        // Checked both ways: a control without a Selectable fails, and so does a panel that has
        // one.
        EXPECT_EQ(object->GetComponent<engine::Selectable>() != nullptr, !panel) << path;
    }
    for (const char* panel : {"Canvas/Instructions", "Canvas/BonusInstructions"}) {
        engine::Object* start = stage.Find(panel)->Find(paths::kInstructionsStart);
        EXPECT_TRUE(start && start->GetComponent<engine::Selectable>()) << panel;
    }
    for (const game::EnemyKind& kind : Data().enemyKinds) {
        engine::Object* enemy =
            engine::Resources::Load(game::EnemyResourcePath(kind.name)).Template();
        ASSERT_NE(enemy, nullptr) << kind.name;
        engine::Object* fill = enemy->Find(game::kHealthBarFillPath);
        EXPECT_TRUE(fill && fill->GetComponent<engine::Image>()) << kind.name;
    }
}

TEST_F(GameScene, AFreshSaveWaitsAtQuestZeroWithTheEnemiesStill) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    const QuestDef& quest = Data().quests.at(0);
    GameManager& run = *GameManager::ins;
    EXPECT_EQ(run.questId, 0);

    ASSERT_TRUE(run.currentPlayer);
    engine::Object& player = *run.currentPlayer;
    EXPECT_EQ(player.name, Data().roster.at(0).name);
    EXPECT_EQ(player.tag, "Player");
    glm::vec3 at = player.transform().position();
    EXPECT_NEAR(at.x, quest.start.x, 1e-3f);
    // start is a point on the ground plane, so its y is the world z. The height is checked against
    // the terrain instead.
    EXPECT_NEAR(at.z, quest.start.y, 1e-3f);
    EXPECT_NEAR(at.y, Ground(at), kOnGround);
    EXPECT_EQ(game::SmoothFollow::ins->target.get(), &player);

    const game::Quest& listed = *run.currentQuest;
    ASSERT_EQ(listed.enemiesGo.size(), quest.enemies.size());
    for (std::size_t i = 0; i < quest.enemies.size(); ++i) {
        engine::Object* enemy = listed.enemiesGo[i].get();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->name, quest.enemies[i].kind);
        auto* controller = enemy->GetComponent<game::shared>();
        EXPECT_NE(std::find(run.currentAllAI.begin(), run.currentAllAI.end(), controller),
                  run.currentAllAI.end())
            << enemy->name << " is not among the computer-driven dinosaurs";
    }

    EXPECT_TRUE(Shown("Canvas/Instructions"));
    EXPECT_TRUE(Shown("Canvas/Instructions/Enemies/Slot0"));
    EXPECT_FALSE(Shown("Canvas/Controls"));
    EXPECT_FALSE(Shown("Canvas/BonusInstructions"));

    // Until the player presses Start nobody may be hunted down.
    std::vector<glm::vec3> before;
    for (const auto& enemy : listed.enemiesGo) before.push_back(enemy->transform().position());
    stage.RunSeconds(2.0);
    for (std::size_t i = 0; i < before.size(); ++i) {
        glm::vec3 now = listed.enemiesGo[i]->transform().position();
        // Only x and z are compared, because snapping to the ground may still shift y a little.
        EXPECT_NEAR(now.x, before[i].x, 1e-3f) << quest.enemies[i].kind << " moved";
        EXPECT_NEAR(now.z, before[i].z, 1e-3f) << quest.enemies[i].kind << " moved";
        EXPECT_FALSE(listed.enemiesGo[i]->GetComponent<game::EnemyAiTutorial>()->isActive);
    }
    EXPECT_THAT(UnexpectedErrors(stage.errors), ::testing::IsEmpty());
}

TEST_F(GameScene, StartEnablesTheEnemiesAndShowsTheControls) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Instructions/Start"));
    // No frame is run between the tap and these checks, so the effect of Start must be complete
    // when Tap returns.
    for (const auto& enemy : GameManager::ins->currentQuest->enemiesGo) {
        EXPECT_TRUE(enemy->GetComponent<game::EnemyAiTutorial>()->isActive) << enemy->name;
    }
    EXPECT_TRUE(Shown("Canvas/Controls"));
    EXPECT_FALSE(Shown("Canvas/Instructions"));
}

TEST_F(GameScene, TheGameplayMusicLoopsAndThePlayersSoundsAreTheGames) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_TRUE(game::SoundManager::ins);
    const game::SoundManager& sounds = *game::SoundManager::ins;
    ASSERT_TRUE(sounds.Source);
    EXPECT_TRUE(sounds.Source->isPlaying());
    EXPECT_EQ(sounds.Source->clip, game::GameplayMusic());
    for (const auto* clip : {&sounds.click_clip, &sounds.unlock_clip, &sounds.collect_clip,
                             &sounds.upgrade_clip, &sounds.clipMenu, &sounds.step_clip}) {
        EXPECT_TRUE(*clip);
    }
    // The null backend records what it was asked to play. This shows that the looping music got
    // through to the audio layer, beyond the source merely reporting that it plays.
    const auto& played = engine::AudioSystem::Get().nullBackend()->played();
    EXPECT_TRUE(std::any_of(played.begin(), played.end(),
                            [](const auto& p) { return p.clip == "gameplay music" && p.loop; }));

    const auto* player = GameManager::ins->currentPlayer->GetComponent<game::PlayerController>();
    const game::GameSounds& made = game::Sounds();
    EXPECT_EQ(player->eatFoodSound, made.eat);
    EXPECT_EQ(player->drinkWaterSound, made.drink);
    EXPECT_EQ(player->dead, made.death);
    EXPECT_EQ(player->coinCollect, made.coin);
    for (const auto& enemy : GameManager::ins->currentQuest->enemiesGo) {
        const auto* voice = enemy->GetComponent<game::CreatureVoice>();
        ASSERT_NE(voice, nullptr) << enemy->name;
        EXPECT_EQ(voice->biteSound, made.bite);
        EXPECT_EQ(voice->roarSound, made.roar);
    }
}

TEST_F(GameScene, TheMainCameraLooksOnFromBehindThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Instructions/Start"));
    engine::Input::System().Source<engine::ScriptedInput>().HoldAxis("Vertical", 1.0f);
    stage.RunSeconds(3.0);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    engine::Transform& player = GameManager::ins->currentPlayer->transform();
    // Runs from the player to the camera, so a camera that faces the player has a forward vector
    // against it. With offset (0, 4, -8) and forward (0, 0, 1) the dot product is -8, and the last
    // check passes.
    glm::vec3 offset = camera->transform().position() - player.position();
    EXPECT_GT(offset.y, 2.0f);
    EXPECT_LT(glm::length(offset), 25.0f);
    // Looking at the dinosaur, not away from it.
    EXPECT_LT(glm::dot(camera->transform().forward(), offset), 0.0f);
}

TEST_F(GameScene, ABonusLevelStartsFromItsOwnPanel) {
    auto bonus = std::find_if(Data().quests.begin(), Data().quests.end(),
                              [](const QuestDef& q) { return q.kind == QuestDef::Kind::Bonus; });
    ASSERT_NE(bonus, Data().quests.end());
    ASSERT_NO_FATAL_FAILURE(Load(bonus->number));
    EXPECT_TRUE(Shown("Canvas/BonusInstructions"));
    EXPECT_TRUE(Shown("Canvas/HUD/Bonus"));
    EXPECT_FALSE(Shown("Canvas/Instructions"));
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/BonusInstructions/Start"));
    EXPECT_TRUE(Shown("Canvas/Controls"));
    EXPECT_FALSE(Shown("Canvas/BonusInstructions"));
}

// One row of the on-screen control test: tap button, run a frame, then effect must return true.
// effect is a std::function because the rows hold lambdas with different captures, a key or the
// fixture.
struct ControlCase {
    const char* button;
    std::function<bool()> effect;
    const char* what;
};

TEST_F(GameScene, OnScreenControlsReachTheGame) {
    auto keyDown = [](engine::KeyCode key) {
        return [key] { return engine::Input::GetKeyDown(key); };
    };
    // Pause stays last. The loop leaves the scene of its final row running, and the checks after
    // it tap Resume on the pause panel that row opened.
    const ControlCase cases[] = {
        {"Canvas/Controls/Attack", keyDown(engine::KeyCode::Mouse0), "attack key"},
        {"Canvas/Controls/Sprint", keyDown(engine::KeyCode::LeftShift), "sprint key"},
        {"Canvas/Controls/Freeze", keyDown(engine::KeyCode::R), "freeze key"},
        {"Canvas/Controls/Pause",
         [this] { return engine::Time::timeScale() == 0.0f && Shown("Canvas/Pause"); },
         "paused with the pause panel"},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(Load(0));
        ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Instructions/Start"));
        ASSERT_NO_FATAL_FAILURE(Tap(c.button));
        // Gives the tap one frame to pass from the button into the input system before the effect
        // is read.
        stage.RunFrames(1);
        EXPECT_TRUE(c.effect()) << c.what;
    }
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Pause/Resume"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown("Canvas/Controls"));
    EXPECT_FALSE(Shown("Canvas/Pause"));
}

TEST_F(GameScene, EscapePausesAndResumesAsThePauseButtonsDo) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Instructions/Start"));
    stage.RunFrames(1);
    auto& keys = engine::Input::System().Source<engine::ScriptedInput>();
    // press says whether Escape goes down before the frame, paused what must hold after it. The
    // rows share one run of the scene, so their order is part of the test.
    struct Step {
        const char* what;
        bool press;
        bool paused;
    };
    const Step steps[] = {
        {"Escape pauses", true, true},
        // The press that opened the pause panel is not also the panel's own Escape.
        {"and stays paused", false, true},
        {"Escape again resumes", true, false},
        {"and the game goes on", false, false},
    };
    for (const Step& s : steps) {
        if (s.press) keys.Press(engine::KeyCode::Escape);
        stage.RunFrames(1);
        EXPECT_EQ(engine::Time::timeScale() == 0.0f, s.paused) << s.what;
        EXPECT_EQ(Shown("Canvas/Pause"), s.paused) << s.what;
        EXPECT_EQ(Shown("Canvas/Controls"), !s.paused) << s.what;
    }
}

TEST_F(GameScene, TheOnScreenStickAndLookAreaDriveThePlayer) {
    ASSERT_NO_FATAL_FAILURE(Load(0));
    ASSERT_NO_FATAL_FAILURE(Tap("Canvas/Instructions/Start"));
    stage.RunFrames(1);
    // Events with the same id belong to one finger from Down to Up. delta is given by hand and not
    // worked out from the positions.
    auto finger = [](std::int64_t id, glm::vec2 at, glm::vec2 delta = {0, 0}) {
        engine::PointerEvent e;
        e.id = id;
        e.position = at;
        e.delta = delta;
        return e;
    };
    engine::UiPointer& ui = engine::UiPointer::Get();
    // The HUD is laid out for 1920×1080, the headless screen's size.
    ASSERT_TRUE(ui.Down(finger(1, {300, 300}))) << "the stick's zone, lower left";
    // y grows upward, so this pushes the stick 200 pixels straight up: vertical 1, horizontal 0.
    // The event's delta stays zero, so the stick has to work from the position.
    ui.Move(finger(1, {300, 500}));
    ASSERT_TRUE(ui.Down(finger(2, {1300, 700}))) << "the look area, right";
    ui.Move(finger(2, {1306, 700}, {6, 0}));
    stage.RunFrames(1);
    auto* player = GameManager::ins->currentPlayer->GetComponent<game::shared>();
    EXPECT_FLOAT_EQ(player->vertical, 1.0f);
    EXPECT_FLOAT_EQ(player->horizontal, 0.0f);
    EXPECT_NEAR(engine::Input::GetAxis("Mouse X"), 0.6f, 1e-4f);
    // A press on a button over the look area holds the bite, and turns nothing.
    ASSERT_TRUE(ui.Down(finger(3, {1690, 230})));
    // The six pixels above read as 0.6, so these ten would read as 1.0 if they reached the look
    // area. Finger 2 is still down there but has not moved since the last frame, so the axis must
    // be 0.
    ui.Move(finger(3, {1700, 230}, {10, 0}));
    stage.RunFrames(1);
    EXPECT_TRUE(player->leftMouseButton);
    EXPECT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);
    // The fingers lift at (0, 0), far from where they went down, so the releases have to be
    // matched by id.
    for (std::int64_t id : {1, 2, 3}) ui.Up(finger(id, {0, 0}));
    stage.RunFrames(1);
    EXPECT_FLOAT_EQ(player->vertical, 0.0f);
    EXPECT_FALSE(player->leftMouseButton);
}

TEST_F(GameScene, GrazersRoamDryLand) {
    ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
    auto* npcs = stage.Find("NPCManager")->GetComponent<game::NPCManager>();
    const game::IslandShape& island = game::Island();
    // Dry means at least 0.5 above sea level and not inside a lake; p.y is the world z.
    auto dry = [&island](glm::vec2 p) {
        if (island.HeightAt(p.x, p.y) < game::IslandShape::kSeaLevel + 0.5f) return false;
        for (const game::IslandLake& lake : island.lakes()) {
            // A point on the rim counts as dry: for a lake at (10, 10) with radius 5, (13, 14) is
            // at distance 5 and passes, while (13, 13) at about 4.24 does not.
            if (glm::length(p - lake.center) < lake.radius) return false;
        }
        return true;
    };
    struct AreaCase {
        engine::Object* center;
        glm::vec3 size;
        engine::Object* waypoints;
    };
    for (const AreaCase& area :
         {AreaCase{npcs->center1.get(), npcs->size1, npcs->waypoints1.get()},
          AreaCase{npcs->center2.get(), npcs->size2, npcs->waypoints2.get()}}) {
        ASSERT_NE(area.center, nullptr);
        ASSERT_NE(area.waypoints, nullptr);
        glm::vec3 c = area.center->transform().position();
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.z));
        // Nine points: the corners, the middles of the edges and the centre. With a centre x of
        // 100 and a size of 40 they fall at 80, 100 and 120.
        for (float sx : {-0.5f, 0.0f, 0.5f}) {
            for (float sz : {-0.5f, 0.0f, 0.5f}) {
                glm::vec2 p(c.x + sx * area.size.x, c.z + sz * area.size.z);
                EXPECT_TRUE(dry(p)) << p.x << "," << p.y;
            }
        }
        EXPECT_GE(area.waypoints->transform().childCount(), 5u);
        for (engine::Transform* point : area.waypoints->transform().children()) {
            glm::vec3 p = point->position();
            EXPECT_TRUE(dry({p.x, p.z})) << point->object().name;
        }
    }
}

class EveryQuest : public GameScene, public ::testing::WithParamInterface<int> {};

TEST_P(EveryQuest, LoadsAndPlaysFiveSecondsCleanly) {
    const QuestDef& quest = Data().quests.at(static_cast<std::size_t>(GetParam()));
    // The parameter serves as an index above and as a quest number below, so the two must agree.
    ASSERT_EQ(quest.number, GetParam());
    ASSERT_NO_FATAL_FAILURE(Load(quest.number));
    const game::Quest& listed = *GameManager::ins->currentQuest;
    EXPECT_EQ(listed.isBossLevel, quest.kind == QuestDef::Kind::Boss);
    EXPECT_EQ(listed.isBonusLevel, quest.kind == QuestDef::Kind::Bonus);
    EXPECT_EQ(listed.bonusLevelTotalCoins, quest.bonusLevelTotalCoins);
    EXPECT_EQ(listed.enemiesGo.size(), quest.enemies.size());
    std::size_t coins = 0;
    for (engine::Transform* child : listed.object().transform().children()) {
        coins += child->object().CompareTag("Coin");
    }
    EXPECT_EQ(coins, quest.coins.size());
    Tap(quest.kind == QuestDef::Kind::Bonus ? "Canvas/BonusInstructions/Start"
                                            : "Canvas/Instructions/Start");
    stage.RunSeconds(5.0);

    engine::Object* player = GameManager::ins->currentPlayer.get();
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->transform().position().y, Ground(player->transform().position()),
                kOnGround);
    for (const auto& controller : GameManager::ins->currentAllAI) {
        if (!controller) continue;
        glm::vec3 p = controller->transform().position();
        EXPECT_NEAR(p.y, Ground(p), kOnGround) << controller->object().name;
    }
    // Grazers roam ordinary quests only.
    auto* npcs = stage.Find("NPCManager")->GetComponent<game::NPCManager>();
    // Compares two truths: an ordinary quest must have spawned some grazers, a boss or bonus quest
    // none.
    EXPECT_EQ(npcs->spawnedNpcs.empty(), quest.kind != QuestDef::Kind::Ordinary);
    EXPECT_THAT(UnexpectedErrors(stage.errors), ::testing::IsEmpty());
}

// Range leaves out its end, so the numbers run from 0 to kQuestCount - 1. If the count outgrew the
// table, at() would throw and fail the test instead of reading past the end.
INSTANTIATE_TEST_SUITE_P(Campaign, EveryQuest, ::testing::Range(0, game::kQuestCount));

// A bot that walks to the nearest thing to take (a living enemy, or a coin in a bonus level)
// and bites when close: the authored quests must be winnable with the prefabs as built.
class Playthrough : public GameScene, public ::testing::WithParamInterface<int> {
protected:
    // Chosen afresh at each step, so the bot moves on once its target is taken or killed. Null
    // means that nothing is left, which Steer accepts.
    engine::Object* NextTarget() {
        GameManager& run = *GameManager::ins;
        glm::vec3 me = run.currentPlayer->transform().position();
        engine::Object* best = nullptr;
        float bestDistance = 1e9f;
        auto consider = [&](engine::Object& candidate) {
            float d = glm::length(candidate.transform().position() - me);
            if (d < bestDistance) {
                bestDistance = d;
                best = &candidate;
            }
        };
        if (run.currentQuest->isBonusLevel) {
            for (engine::Transform* child : run.currentQuest->object().transform().children()) {
                if (child->object().CompareTag("Coin")) consider(child->object());
            }
        } else {
            for (const auto& controller : run.currentAllAI) {
                // Both links can be missing: the entry may be empty, and a creature need not have
                // an EnemyAiTutorial.
                auto* enemy = controller
                                  ? controller->object().GetComponent<game::EnemyAiTutorial>()
                                  : nullptr;
                // Dead enemies may still be listed, and without this test the bot could stay by
                // the nearest body for the rest of the run.
                if (enemy && !enemy->isNPC && !enemy->isDead) consider(controller->object());
            }
        }
        return best;
    }

    void Steer(engine::Object& player, engine::Object* target) {
        auto& input = engine::Input::System().Source<engine::ScriptedInput>();
        // Held input lasts until it is changed, so with no target everything has to be let go or
        // the player would walk on.
        if (!target) {
            input.ReleaseAll();
            return;
        }
        glm::vec3 d = target->transform().position() - player.transform().position();
        // The stick is read relative to the camera's heading.
        float yaw = game::SmoothFollow::ins->mainTrans->transform().eulerAngles().y;
        // The heading is measured from +z towards +x. For a target at d = (10, 0, 0) it is 90
        // degrees: with the camera at yaw 0 the stick gets horizontal 1 and vertical 0, and with
        // the camera at yaw 90 it gets horizontal 0 and vertical 1.
        float world = std::atan2(d.x, d.z) - glm::radians(yaw);
        input.HoldAxis("Horizontal", std::sin(world));
        input.HoldAxis("Vertical", std::cos(world));
        // Distance on the ground only, so a slope between the two does not delay the bite. The
        // stick stays pushed while the player bites.
        if (glm::length(glm::vec2(d.x, d.z)) < 6.0f) {
            input.Hold(engine::KeyCode::Mouse0);
        } else {
            input.Release(engine::KeyCode::Mouse0);
        }
    }
};

TEST_P(Playthrough, TheQuestCanBeWonByPlayingIt) {
    const QuestDef& quest = Data().quests.at(static_cast<std::size_t>(GetParam()));
    ASSERT_NO_FATAL_FAILURE(Load(quest.number));
    Tap(quest.kind == QuestDef::Kind::Bonus ? "Canvas/BonusInstructions/Start"
                                            : "Canvas/Instructions/Start");
    GameManager& run = *GameManager::ins;
    engine::Object& player = *run.currentPlayer;
    // A boss quest may last five minutes.
    constexpr int kLongestSeconds = 300;
    // Each step lasts 0.25 s, so 4 * 300 = 1200 steps make up the 300 seconds. The bot picks its
    // target and heading anew four times a second.
    for (int step = 0; step < 4 * kLongestSeconds && !run.isGameEnded; ++step) {
        Steer(player, NextTarget());
        stage.RunSeconds(0.25);
    }
    EXPECT_TRUE(run.isGameEnded) << "still playing after " << kLongestSeconds << " s";
    // The end flag is no proof of a win, so three things must hold as well: a living player, the
    // next quest number in the save, and some coins.
    EXPECT_FALSE(player.GetComponent<game::PlayerController>()->isDead);
    EXPECT_EQ(game::GlobalData::QuestId(), quest.number + 1);
    EXPECT_GT(game::GlobalData::Coins(), 0);
    EXPECT_THAT(UnexpectedErrors(stage.errors), ::testing::IsEmpty());
}

// The tutorial quest, the first boss and the first bonus level.
INSTANTIATE_TEST_SUITE_P(FirstLoop, Playthrough, ::testing::Values(0, 3, 4));

}  // namespace

namespace {

// Visits the object before its children, depth first. The child lists are being walked while visit
// runs, so visit must not add or remove objects.
void ForEachObject(engine::Object& object, const std::function<void(engine::Object&)>& visit) {
    visit(object);
    for (engine::Transform* child : object.transform().children())
        ForEachObject(child->object(), visit);
}

TEST_F(GameScene, EveryLabelOfTheHudHasASize) {
    // A label with no size draws as nothing; shown or not yet, every one the HUD builds has one.
    // (Its pictures are checked against the icons and portraits they should show.)
    ASSERT_TRUE(stage.engine().LoadSceneNow(kScene));
    int labels = 0;
    ForEachObject(*stage.Find("Canvas"), [&](engine::Object& o) {
        if (auto* text = o.GetComponent<engine::Text>(); text && !text->text.empty()) {
            ++labels;
            EXPECT_GT(text->fontSize, 0) << o.name << " \"" << text->text << "\"";
        }
    });
    // Guards against an empty pass: without a minimum the test would succeed if the walk found no
    // labels at all.
    EXPECT_GT(labels, 20);
}

}  // namespace

// A new player's first quest, played to the completion panel and on to the next quest with
// nothing but keyboard and mouse events, as the window hands them to the game.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/creature/shared.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"
#include "game/save/GlobalData.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

using game::GameManager;

constexpr float kBiteReach = 4.0f;
constexpr int kFrameLimit = 60 * 90;

class KeyboardAndMouse : public support::ContentTest {
protected:
    void TearDown() override { engine::Prefs::Install(engine::PrefsStore::OpenInMemory()); }

    void Send(const SDL_Event& e) { input.Handle(e); }

    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Send(e);
    }

    // Window points are screen pixels with y down; the headless screen is 1920×1080.
    void Mouse(Uint8 button, bool down, glm::vec2 screen) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = static_cast<int>(screen.x);
        e.button.y = static_cast<int>(1080.0f - screen.y);
        Send(e);
    }

    // A click in the middle of the button, as a player would.
    void Click(const char* path) {
        engine::Object* button = stage.Find(path);
        ASSERT_NE(button, nullptr) << path;
        const glm::vec2 centre =
            button->GetComponent<engine::RectTransform>()->worldRect().center();
        Mouse(SDL_BUTTON_LEFT, true, centre);
        Mouse(SDL_BUTTON_LEFT, false, centre);
        stage.RunFrames(1);
    }

    // Holds the keys that walk toward `target` as seen through the camera, W A S D.
    void WalkToward(glm::vec3 target, glm::vec3 from) {
        float cameraYaw = 0.0f;
        if (auto* rig = game::SmoothFollow::ins.get(); rig && rig->mainTrans) {
            const glm::vec3 f = rig->mainTrans->transform().forward();
            cameraYaw = std::atan2(f.x, f.z);
        }
        const float bearing = std::atan2(target.x - from.x, target.z - from.z) - cameraYaw;
        const bool want[4] = {std::cos(bearing) > 0.38f, std::cos(bearing) < -0.38f,
                              std::sin(bearing) > 0.38f, std::sin(bearing) < -0.38f};
        const SDL_Keycode keys[4] = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};
        for (int i = 0; i < 4; ++i) {
            if (want[i] != held[i]) Key(keys[i], want[i]);
            held[i] = want[i];
        }
    }

    void Stand() {
        const SDL_Keycode keys[4] = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};
        for (int i = 0; i < 4; ++i) {
            if (held[i]) Key(keys[i], false);
            held[i] = false;
        }
    }

    engine::SdlInput input;
    bool held[4] = {};
    bool biting = false;
};

TEST_F(KeyboardAndMouse, TheFirstQuestIsWonAndTheNextOneStarts) {
    // As the app starts it, with the objects that live across scenes.
    ASSERT_TRUE(game::StartAt("MainScene art"));
    stage.RunFrames(1);
    ASSERT_TRUE(Shown("Canvas/Instructions"));
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/Instructions/Start"));
    ASSERT_TRUE(Shown("Canvas/Controls"));

    // Off the on-screen controls, where a left press is a bite.
    const glm::vec2 openGround{1100.0f, 700.0f};
    int frame = 0;
    for (; frame < kFrameLimit && !GameManager::ins->isGameEnded; ++frame) {
        engine::Object* player = GameManager::ins->currentPlayer.get();
        ASSERT_NE(player, nullptr);
        const glm::vec3 at = player->transform().position();
        const game::shared* prey = nullptr;
        float nearest = 1e9f;
        // The quest's own enemies; the dinosaurs that wander the island are no business of it.
        for (const auto& enemy : GameManager::ins->currentQuest->enemiesGo) {
            const game::shared* ai =
                enemy ? enemy->GetComponentInChildren<game::shared>() : nullptr;
            if (!ai || ai->Health <= 0.0f) continue;
            const glm::vec3 d = ai->transform().position() - at;
            const float distance = std::hypot(d.x, d.z);
            if (distance < nearest) {
                nearest = distance;
                prey = ai;
            }
        }
        const bool bite = prey && nearest < kBiteReach;
        // Close enough, it stands and bites: a biting dinosaur that stands turns to its foe.
        if (prey && !bite) {
            WalkToward(prey->transform().position(), at);
        } else {
            Stand();
        }
        if (bite != biting) Mouse(SDL_BUTTON_LEFT, bite, openGround);
        biting = bite;
        stage.RunFrames(1);
    }
    ASSERT_TRUE(GameManager::ins->isGameEnded) << "no win after " << frame << " frames";
    Stand();
    if (biting) Mouse(SDL_BUTTON_LEFT, false, openGround);

    // The result screens run their course: the ad notice, the fade, the completion panel.
    for (int i = 0; i < 60 * 10 && !Shown("Canvas/Complete"); ++i) stage.RunFrames(1);
    ASSERT_FALSE(Shown("Canvas/Fail")) << "the player lost";
    ASSERT_TRUE(Shown("Canvas/Complete"));
    EXPECT_EQ(game::GlobalData::QuestId(), 1);
    stage.RunFrames(60);
    for (const char* popUp : {"Canvas/RateUs/Close", "Canvas/UnlockPlayer/Close"}) {
        if (Shown(popUp)) {
            ASSERT_NO_FATAL_FAILURE(Click(popUp));
        }
    }
    ASSERT_NO_FATAL_FAILURE(Click("Canvas/Complete/Next"));
    stage.RunFrames(2);
    ASSERT_TRUE(GameManager::ins);
    EXPECT_FALSE(GameManager::ins->isGameEnded);
    EXPECT_TRUE(Shown("Canvas/Instructions")) << "quest 1 waits for its start";
}

}  // namespace

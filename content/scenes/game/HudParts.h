#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/game/GameSceneParts.h"
#include "engine/anim/Curve.h"

namespace engine {
class Animator;
enum class DrivenProperty;
class Object;
}  // namespace engine

namespace game {
class GameManager;
class TutorialManager;
class UIManager;
}  // namespace game

namespace game::scene {

/// A control's action that runs a quest-run operation, skipped when no quest runs.
std::function<void()> OnGameManager(void (GameManager::*operation)());
/// A control's action that hides `object` (if it is still there).
std::function<void()> SwitchOff(engine::Object* object);

/// An animator that drives `property` of `object` over one state of `seconds`, then hands over
/// to `next` (held, looping) or, with no `next`, holds the state's last frame. An alpha drive
/// gets the canvas group it needs.
engine::Animator* AddAnimation(engine::Object& object, const std::string& state, float seconds,
                               engine::DrivenProperty property, engine::Curve curve,
                               const std::string& next = {});

/// A pop-up the game only ever switches on: it plays `state` once and then switches itself off,
/// so switching it on again plays it again. Restarting `state` while it shows (`Play(0)`) plays
/// it from the start and keeps it up.
engine::Animator* AddPopUp(engine::Object& object, const std::string& state, float seconds,
                           engine::DrivenProperty property, engine::Curve curve);

/// More slots than any quest has kinds of enemy; the quest fills them by index.
inline constexpr int kAvatarSlots = 6;
/// A row of `kAvatarSlots` slots `step` apart, centred on `position`.
engine::Object* SlotRow(const char* name, engine::Object* parent, glm::vec2 position,
                        glm::vec2 step);
/// Where slot `i` of such a row sits in it.
glm::vec2 SlotPosition(int i, glm::vec2 step);

/// The result screens of a quest and the pop-ups over them (completion, failure, pause, fades,
/// unlock and rate prompts, the reward pop-up, the ad notice), made into the quest HUD.
void BuildResultPanels(engine::Object* canvas, UIManager& hud);

/// The first quest's tutorial over the HUD's controls and bars, which must be made already:
/// its window, the hints of its try-it steps, and the steps from the data, each pointing at
/// its control, which gets a pulse.
TutorialManager& BuildTutorial(engine::Object* canvas, UIManager& hud);

/// The in-quest offer's panel, made into the quest HUD; the offer dinosaurs come with the world.
OfferPanel BuildOfferPanel(engine::Object* canvas);

}  // namespace game::scene

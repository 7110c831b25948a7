/*
 * Turns a foot's ground contacts during the intro film into dust, a camera shake and a step sound.
 * The contact handler filters, the effect method sets `isTriggered`, and a delayed call clears it.
 */
#include "game/flow/CamShakeTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/flow/IntroManager.h"
#include "game/menu/SoundManager.h"

namespace game {
namespace {

constexpr float kStepVolume = 0.8f;

}  // namespace

void CamShakeTrigger::OnContactBegin(engine::Collider& other) {
    if (!other.object().CompareTag("Ground") || isTriggered) return;
    if (!IntroManager::ins || !IntroManager::ins->isCutScenePlaying) return;
    DinoStepEffect();
}

void CamShakeTrigger::DinoStepEffect() {
    isTriggered = true;
    if (IntroManager* intro = IntroManager::ins.get()) {
        const engine::Object& at = stepPoint ? *stepPoint : object();
        intro->StepParticlePlay(at.transform().position());
        intro->ShakeCamera(2.0f, 1.0f, 0.2f);
    }
    // A fixed volume: the film's steps are not the effects the player sets.
    if (SoundManager* sounds = SoundManager::ins.get();
        sounds && sounds->Source && sounds->step_clip) {
        sounds->Source->PlayOneShot(sounds->step_clip, kStepVolume);
    }
    // Contacts before the reset are dropped: with a delay of 0.7 s, hits at 0.0, 0.3 and 0.8 s
    // give two steps, not three.
    Invoke(&CamShakeTrigger::ResetTrigger, triggerResetDelay);
}

void CamShakeTrigger::ResetTrigger() {
    isTriggered = false;
}

}  // namespace game

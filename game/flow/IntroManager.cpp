/*
 * Sets up and runs the intro film for one roster index. The first frame checks that index against
 * the tables, then keeps the matching model, director and camera group and destroys the rest. A
 * routine waits, plays the director and opens the loading screen once its duration has passed.
 * Meanwhile footfalls reach the dust and shake methods through the static `ins`.
 */
#include "game/flow/IntroManager.h"

#include "engine/anim/Director.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "game/ads/Ads.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<IntroManager> IntroManager::ins;

namespace {

template <class T>
bool Holds(const std::vector<T>& list, int index) {
    // Rejects negatives too, which a test number of 0 produces.
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void IntroManager::OnCreate() {
    // The first instance keeps the slot while it is set.
    if (!ins) ins = this;
}

int IntroManager::PlayerIndex() const {
    // Test numbers count from 1 and slots from 0, so `testPlayerNum` 1 picks `players[0]`.
    return testScene ? testPlayerNum - 1 : GlobalData::PlayerID();
}

int IntroManager::DirectorIndex() const {
    return testScene ? testDirectorNum - 1 : GlobalData::PlayerID();
}

void IntroManager::OnFirstFrame() {
    if (Ads::ins) Ads::ins->ShowBanner();
    // A saved selection with no set of its own would index past the tables: no film, and
    // on to the game at once.
    if (!Holds(players, PlayerIndex()) || !Holds(directors, DirectorIndex()) ||
        !Holds(vcamsCollectionContainer, DirectorIndex())) {
        OnSceneEnd();
        return;
    }
    SetPlayer();
    SetDirector();
    SetVCams();
}

void IntroManager::SetPlayer() {
    const int kept = PlayerIndex();
    for (int i = 0; i < static_cast<int>(players.size()); ++i) {
        engine::Object* model = players[static_cast<std::size_t>(i)].get();
        if (!model) continue;
        // With three models and index 1, models 0 and 2 are destroyed and model 1 is activated.
        if (i == kept) {
            model->SetActive(true);
        } else {
            engine::Destroy(model);
        }
    }
}

void IntroManager::SetDirector() {
    if (startVcam) startVcam->SetActive(true);
    const int kept = DirectorIndex();
    for (int i = 0; i < static_cast<int>(directors.size()); ++i) {
        engine::Director* director = directors[static_cast<std::size_t>(i)].get();
        if (!director) continue;
        if (i == kept) {
            currentDirector = director;
        } else {
            engine::Destroy(&director->object());
        }
    }
    // The routine reads `currentDirector`, so it starts after the loop has chosen one.
    StartRoutine(PlayFilm());
}

void IntroManager::SetVCams() {
    const int kept = DirectorIndex();
    for (int i = 0; i < static_cast<int>(vcamsCollectionContainer.size()); ++i) {
        engine::Object* group = vcamsCollectionContainer[static_cast<std::size_t>(i)].get();
        if (!group) continue;
        if (i == kept) {
            vcamsContainer = group;
        } else {
            engine::Destroy(group);
        }
    }
    if (!vcamsContainer) return;
    vcamsContainer->SetActive(true);
    for (engine::Transform* child : vcamsContainer->transform().children()) {
        // Children without a virtual camera are skipped; the others form the list searched for the
        // live one.
        if (auto* vcam = child->object().GetComponent<engine::VirtualCamera>()) {
            vcams.emplace_back(vcam);
        }
    }
}

engine::Routine IntroManager::PlayFilm() {
    co_await engine::Wait(directorStartDelay);
    if (!currentDirector) co_return;
    currentDirector->Play();
    // Contacts during the start delay raise no effects, because `CamShakeTrigger` checks this
    // flag.
    isCutScenePlaying = true;
    if (startVcam) startVcam->SetActive(false);
    co_await engine::Wait(currentDirector->duration());
    OnSceneEnd();
}

// Null when no camera is live; if several are, the last in the list wins.
engine::VirtualCamera* IntroManager::GetCurrentVirtualCam() const {
    engine::VirtualCamera* current = nullptr;
    for (const engine::Ref<engine::VirtualCamera>& vcam : vcams) {
        if (vcam && vcam->IsLive()) current = vcam.get();
    }
    return current;
}

void IntroManager::ShakeCamera(float _frequency, float _amplitude, float _duration) {
    // An unfinished shake is stopped and stilled first, so two routines never drive `shaken_` at
    // once.
    if (IsRunning(ShakeCamera_Cor)) {
        StopRoutine(ShakeCamera_Cor);
        shaken_.Still();
    }
    ShakeCamera_Cor =
        StartRoutine(shaken_.Shake(GetCurrentVirtualCam(), _frequency, _amplitude, _duration));
}

void IntroManager::StepParticlePlay(glm::vec3 _stepPos) {
    if (!stepEffect) return;
    // One emitter serves every footfall, so it is moved before it plays.
    stepEffect->object().transform().SetPosition(_stepPos);
    stepEffect->Play();
}

void IntroManager::OnSceneEnd() {
    if (loadingScreen) loadingScreen->SetActive(true);
}

}  // namespace game

#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/camera/CameraShake.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Director;
class Object;
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace game {

/// The intro film of the selected dinosaur: keeps its set of actors (model, timeline, camera
/// group), plays the timeline after a moment, and opens the loading screen to the game when
/// the timeline has run. Footfalls raise dust and a short shake of the live camera.
class IntroManager : public engine::Component {
public:
    static engine::Ref<IntroManager> ins;
    bool isCutScenePlaying = false;
    bool testScene = false;
    std::vector<engine::Ref<engine::Object>> players;
    int testPlayerNum = 1;
    std::vector<engine::Ref<engine::Director>> directors;
    engine::Ref<engine::Director> currentDirector;
    int testDirectorNum = 1;
    float directorStartDelay = 1.0f;
    engine::Ref<engine::Object> startVcam;
    /// One camera group per roster number; each child of a group carries a virtual camera.
    std::vector<engine::Ref<engine::Object>> vcamsCollectionContainer;
    engine::Ref<engine::Object> vcamsContainer;
    std::vector<engine::Ref<engine::VirtualCamera>> vcams;
    engine::Ref<engine::ParticleSystem> stepEffect;
    engine::Ref<engine::Object> loadingScreen;
    engine::RoutineHandle ShakeCamera_Cor;

    void OnCreate() override;
    void OnFirstFrame() override;

    void SetPlayer();
    void SetDirector();
    void SetVCams();
    engine::VirtualCamera* GetCurrentVirtualCam() const;
    void ShakeCamera(float _frequency, float _amplitude, float _duration);
    void StepParticlePlay(glm::vec3 _stepPos);
    void OnSceneEnd();

private:
    engine::Routine PlayFilm();
    int PlayerIndex() const;
    int DirectorIndex() const;

    engine::ShakenNoise shaken_;
};

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/InWorldAdSdk.h"

namespace engine {
class Camera;
}
namespace sdk {
class InWorldPlacement;
}

namespace game {

/// Sets up the in-world ad service for the scene it is in: hands it the world camera, limits
/// its active ad contents, logs its placement and audio events, and asks for an audio ad at a
/// fixed period of game time. Its children are the scene's ad boards, of which
/// `ActivateRandomChildren` leaves a random few standing.
class InWorldAdsInit : public engine::Component {
public:
    engine::Ref<engine::Camera> mainCamera;
    int maxAdCount = 10;
    int numberOfActiveChildren = 2;
    float audioAdDelay = 40.0f;
    // Starts 10 s short of the period, so the first audio ad comes 10 s after start.
    float timer = 30.0f;
    static engine::Ref<InWorldAdsInit> instance;

    /// The in-world ad service this game talks to; the app installs it at start, tests a
    /// simulation of their own. With none installed nothing is asked of any service.
    static void SetSdk(std::shared_ptr<sdk::InWorldAdSdk> service);
    static sdk::InWorldAdSdk* Sdk();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void PlayAudioAd();
    void OnGamePhaseChange(engine::Camera* newCamera);
    void TriggerCustomInteraction(sdk::InWorldPlacement& placement);
    void ActivateRandomChildren();

private:
    /// The service in use, when there is one and the player has consented; nothing of the
    /// service runs before consent, whatever path led here.
    sdk::InWorldAdSdk* Service() const;
    template <class... Args, class Handler>
    void Listen(sdk::Event<Args...>& event, Handler handler);

    std::shared_ptr<sdk::InWorldAdSdk> sdk_;
    std::vector<std::function<void()>> unlisten_;
};

}  // namespace game

/*
 * Connects the scene to the in-world ad service and keeps asking it for audio ads. The first frame
 * takes a share of the installed service, subscribes the logging handlers through `Listen`, and
 * only then initializes it. Later calls reach the service through `Service()`, which tests consent
 * afresh each time. Destruction runs the stored unsubscribe calls before letting go of the service
 * whose events they refer to.
 */
#include "game/ads/InWorldAdsInit.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/save/GlobalData.h"
#include "sdk/InWorldPlacement.h"

namespace game {

engine::Ref<InWorldAdsInit> InWorldAdsInit::instance;

namespace {

std::shared_ptr<sdk::InWorldAdSdk>& InstalledSdk() {
    // Built on first use, so `SetSdk` does not depend on the initialization order of statics in
    // other source files.
    static std::shared_ptr<sdk::InWorldAdSdk> service;
    return service;
}

std::string Details(const sdk::AudioAdInfo* info) {
    return info ? info->ToString() : std::string();
}

void Say(const std::string& line) {
    engine::Log::Info(line);
}

}  // namespace

void InWorldAdsInit::SetSdk(std::shared_ptr<sdk::InWorldAdSdk> service) {
    InstalledSdk() = std::move(service);
}

sdk::InWorldAdSdk* InWorldAdsInit::Sdk() {
    return InstalledSdk().get();
}

sdk::InWorldAdSdk* InWorldAdsInit::Service() const {
    // Consent is read on each call, so a changed answer counts from the next request on; a value
    // other than 1 means no service.
    if (GlobalData::UserConsent() != 1) return nullptr;
    return sdk_.get();
}

template <class... Args, class Handler>
void InWorldAdsInit::Listen(sdk::Event<Args...>& event, Handler handler) {
    // The handler runs only while the component still exists: the weak check covers an event
    // raised after it is gone.
    auto token = event.Add([self = engine::Ref<InWorldAdsInit>(this), handler](Args... args) {
        if (self) handler(args...);
    });
    // Holds a reference to the event, not a copy, so it may run only while `sdk_` keeps the
    // service alive.
    unlisten_.push_back([&event, token] { event.Remove(token); });
}

void InWorldAdsInit::OnFirstFrame() {
    if (!instance) instance = this;
    // Must come before `Service()`, which reads `sdk_`. A service installed after this point is
    // not picked up by this component.
    sdk_ = InstalledSdk();
    sdk::InWorldAdSdk* service = Service();
    if (!service) return;
    service->SetCamera(mainCamera.get());

    using sdk::AdContentInfo;
    using sdk::AudioAdInfo;
    using sdk::InWorldPlacement;
    using Id = const std::string&;
    Listen(service->onPlacementLoaded,
           [](const InWorldPlacement&, Id id) { Say("Placement Loaded (" + id + ")"); });
    Listen(service->onPlacementVisible,
           [](const InWorldPlacement&, Id id) { Say("Placement Visible (" + id + ")"); });
    Listen(service->onPlacementViewable,
           [](const InWorldPlacement&, Id id) { Say("Placement Viewable (" + id + ")"); });
    Listen(service->onPlacementClicked,
           [](const InWorldPlacement&, Id id) { Say("Placement Clicked (" + id + ")"); });
    Listen(service->onPlacementFailed,
           [](const InWorldPlacement&, Id id) { Say("Placement Failed (" + id + ")"); });
    Listen(service->onAdContentLoaded, [](const AdContentInfo&) {});
    Listen(service->onAdContentVisible, [](const AdContentInfo&) {});
    Listen(service->onAdContentViewable, [](const AdContentInfo&) {});
    Listen(service->onAdContentClicked, [](const AdContentInfo&) {});
    Listen(service->onAdContentFailed, [](const AdContentInfo&) {});
    Listen(service->onAudioAdLoad,
           [](const AudioAdInfo* ad) { Say("Audio: load audio ad " + Details(ad)); });
    Listen(service->onAudioAdCancel, [](const AudioAdInfo* ad, sdk::AudioAdCancelReason reason) {
        Say("Audio: cancel audio ad " + Details(ad) +
            " (reason: " + std::string(sdk::ReasonName(reason)) + ")");
    });
    Listen(service->onAudioAdReadyToPlay,
           [](const AudioAdInfo* ad) { Say("Audio: audio ad ready to play " + Details(ad)); });
    Listen(service->onAudioAdPlay,
           [](const AudioAdInfo* ad) { Say("Audio: play audio ad " + Details(ad)); });
    Listen(service->onAudioAdIncompletePlaythrough,
           [](const AudioAdInfo* ad) { Say("Audio: incomplete playthrough " + Details(ad)); });
    Listen(service->onAudioAdFinish, [](const AudioAdInfo* ad, bool completed) {
        Say("Audio: finish audio ad " + Details(ad) +
            " (complete: " + (completed ? "True" : "False") + ")");
    });

    // Initialized after the subscriptions, so events raised during start-up already find their
    // handlers.
    service->Initialize();
    service->SetMaxActiveAdContents(maxAdCount);
    service->PreloadAudioAd();
}

void InWorldAdsInit::OnFrame() {
    timer += engine::Time::deltaTime();
    // The timer restarts from zero and drops the overshoot: with a delay of 40, a frame that
    // reaches 40.3 loses 0.3 s. A long frame therefore gives one request, not several.
    if (audioAdDelay <= timer) {
        timer = 0.0f;
        PlayAudioAd();
    }
}

void InWorldAdsInit::OnDestroy() {
    // Unsubscribing comes before the reset, which may destroy the service together with its
    // events.
    for (auto& unlisten : unlisten_) unlisten();
    unlisten_.clear();
    sdk_.reset();
}

void InWorldAdsInit::PlayAudioAd() {
    if (sdk::InWorldAdSdk* service = Service()) service->PlayAudioAd();
    engine::Log::Info("CalllPlayeAudioAd");
}

void InWorldAdsInit::OnGamePhaseChange(engine::Camera* newCamera) {
    if (sdk::InWorldAdSdk* service = Service()) service->SetCamera(newCamera);
}

void InWorldAdsInit::TriggerCustomInteraction(sdk::InWorldPlacement& placement) {
    if (Service()) placement.Interact();
}

void InWorldAdsInit::ActivateRandomChildren() {
    std::vector<engine::Object*> children;
    for (engine::Transform* child : transform().children()) children.push_back(&child->object());
    const int count = static_cast<int>(children.size());
    // The clamped value is written back to the field: asking for 2 with one child leaves 1 there
    // for later calls too.
    numberOfActiveChildren = std::clamp(numberOfActiveChildren, 0, count);
    // A Fisher-Yates shuffle: slot i swaps with a random slot from i to the last, so each order is
    // equally likely given an even draw. The list holds pointers, so the children's order in the
    // scene does not change.
    for (int i = 0; i < count; ++i) {
        std::swap(children[static_cast<std::size_t>(i)],
                  children[static_cast<std::size_t>(engine::Random::Range(i, count))]);
    }
    // The first slots of the shuffled list win: with 5 children and 2 wanted, slots 0 and 1 are
    // switched on and slots 2 to 4 off.
    for (int i = 0; i < count; ++i) {
        children[static_cast<std::size_t>(i)]->SetActive(i < numberOfActiveChildren);
    }
}

}  // namespace game

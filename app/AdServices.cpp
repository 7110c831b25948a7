#include "app/AdServices.h"

#include <string>

#include "app/CommandLine.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/ads/InWorldAdsInit.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "sdk/sim/SimulatedInWorldAdSdk.h"
#include "sdk/sim/SimulatedMediationSdk.h"

namespace app {
namespace {

constexpr std::string_view kMenuScene = "Menu";

// Off the phone the game's ad services are the simulations. Unless --ads says otherwise every
// format fills at once, so a headless run finds its rewarded video ready as soon as it asked
// for one, as a phone on a good network does a moment later.
sdk::SimulationSettings AdSettings(const Options& options) {
    sdk::SimulationSettings settings;
    settings.seed = options.seed;
    for (sdk::FormatSettings& format : settings.formats) format.latency = 0.0;
    settings.Apply(options.ads);  // checked when the command line was read
    return settings;
}

sdk::InWorldSettings InWorldSettings(const Options& options) {
    sdk::InWorldSettings settings;
    settings.seed = options.seed;
    settings.Apply(options.inworld);  // checked when the command line was read
    return settings;
}

}  // namespace

AdServices::AdServices(engine::Engine& engine, const Options& options)
    : mediation_(std::make_shared<sdk::SimulatedMediationSdk>(AdSettings(options))),
      direct_(std::make_shared<sdk::SimulatedDirectAdSdk>(AdSettings(options))),
      inWorld_(std::make_shared<sdk::SimulatedInWorldAdSdk>(InWorldSettings(options))) {
    game::Ads::SetLogAlways(options.logAlways);
    mediation_->Attach(engine);
    direct_->Attach(engine);
    inWorld_->Attach(engine);
    game::Ads::SetSdk(mediation_);
    game::AdsManager_Direct::SetSdk(direct_);
    game::InWorldAdsInit::SetSdk(inWorld_);
    // QA scripts go straight to the scene they test, past the menu that sets up the
    // rewarded format; the first such scene sets it up instead, so its videos are there.
    sceneListener_ = engine::SceneManager::AddLoadedListener([](const std::string& scene) {
        if (scene == game::kStartScene || scene == game::kSplashScene || scene == kMenuScene) {
            return;
        }
        if (game::Ads::ins && !game::Ads::ins->rewardedSetUp()) {
            game::Ads::ins->InitializeRewardedAds();
        }
    });
}

AdServices::~AdServices() {
    engine::SceneManager::RemoveLoadedListener(sceneListener_);
    game::Ads::SetSdk(nullptr);
    game::AdsManager_Direct::SetSdk(nullptr);
    game::InWorldAdsInit::SetSdk(nullptr);
    mediation_->Detach();
    direct_->Detach();
    inWorld_->Detach();
}

void AdServices::HearOnDevice() {
    sdk::InWorldSettings settings = inWorld_->settings();
    settings.duckMusic = true;
    inWorld_->SetSettings(settings);
}

}  // namespace app

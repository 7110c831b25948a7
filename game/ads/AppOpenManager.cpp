#include "game/ads/AppOpenManager.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "sdk/MediationSdk.h"

namespace game {

engine::Ref<AppOpenManager> AppOpenManager::Instance;

namespace {

// True when the mediated ad went up. A service that throws counts as having nothing to show:
// the game must not stop over an ad, and the direct network may still have one.
bool ShowMediated(sdk::MediationSdk& service, const std::string& unit) {
    try {
        if (!service.IsReady(sdk::AdFormat::AppOpen, unit)) return false;
        service.Show(sdk::AdFormat::AppOpen, unit);
        return true;
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("App open ad could not be shown: ") + error.what());
        return false;
    }
}

void LoadMediated(sdk::MediationSdk& service, const std::string& unit) {
    try {
        service.Load(sdk::AdFormat::AppOpen, unit);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("App open ad could not be loaded: ") + error.what());
    }
}

}  // namespace

// Every new manager takes over, unlike the `ins` singletons: the one of the latest scene wins.
void AppOpenManager::OnFirstFrame() {
    Instance = this;
}

void AppOpenManager::ShowAdIfReady() {
    sdk::MediationSdk* service = Ads::Sdk();
    if (service && Ads::ins) {
        const std::string unit = Ads::ins->AppOpenAdUnitId;
        if (ShowMediated(*service, unit)) return;
        LoadMediated(*service, unit);
    }
    if (AdsManager_Direct::ins) AdsManager_Direct::ins->ShowAppOpenAd();
}

}  // namespace game

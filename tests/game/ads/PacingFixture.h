/*
 * Runs ad components against simulated ad services on an engine whose time advances only when a
 * test steps it. A test first installs the services it needs, each built from a string of
 * settings, attached to the engine and handed to its manager class through a static setter. It
 * then creates the components, runs some seconds and reads how many ads were loaded or shown. The
 * counters read the simulation directly, so that service must have been installed before they are
 * called.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "game/ads/ADDelay.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/ads/AppOpenManager.h"
#include "game/save/GlobalData.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "sdk/sim/SimulatedMediationSdk.h"

namespace game::pacingtest {

inline constexpr double kFrame = 1.0 / 60.0;

inline sdk::SimulationSettings Settings(std::string_view words) {
    sdk::SimulationSettings settings;
    // A setting that is not understood fails the test but does not stop it, because a function
    // that returns a value cannot use a fatal assertion.
    EXPECT_EQ(settings.Apply(words), std::nullopt) << words;
    return settings;
}

/// A headless engine with both simulated ad services installed and nothing else: each test
/// adds the ad components it needs, as the survivor prefab would.
class AdsStage : public ::testing::Test {
protected:
    AdsStage() {
        engine::Log::SetEcho(false);
        // Keeping preferences in memory stops one test's saved values from reaching the next.
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        // Past the consent panel, where every outside service may run.
        GlobalData::SetUserConsent(1);
        // The mediated manager would switch the process's log off for every later test.
        Ads::SetLogAlways(true);
    }
    ~AdsStage() override {
        // The static setters outlive the test, so they are cleared first. The simulations are then
        // detached while the engine still exists, as members are destroyed after this body. Either
        // pointer is null if the test did not install that service.
        Ads::SetSdk(nullptr);
        AdsManager_Direct::SetSdk(nullptr);
        if (mediated) mediated->Detach();
        if (direct) direct->Detach();
    }

    void InstallMediated(std::string_view words) {
        mediated = std::make_shared<sdk::SimulatedMediationSdk>(Settings(words));
        mediated->Attach(engine);
        Ads::SetSdk(mediated);
    }
    void InstallDirect(std::string_view words) {
        direct = std::make_shared<sdk::SimulatedDirectAdSdk>(Settings(words));
        direct->Attach(engine);
        AdsManager_Direct::SetSdk(direct);
    }

    Ads& MakeAds() {
        return *engine::Object::Create("Ads")->AddComponent<Ads>(
            [](Ads& a) { a.AppOpenAdUnitId = "mediated-app-open"; });
    }
    AdsManager_Direct& MakeDirect() {
        return *engine::Object::Create("AdsManager_Direct")
                    ->AddComponent<AdsManager_Direct>([](AdsManager_Direct& d) {
                        d.appOpenID = "direct-app-open";
                        d.interstitialIDs = "direct-interstitial";
                        d.rewardedID_Video = "direct-rewarded";
                        d.bannerID_simple = "direct-banner";
                    });
    }
    AppOpenManager& MakeAppOpen() {
        return *engine::Object::Create("AppOpenManager")->AddComponent<AppOpenManager>();
    }

    int MediatedShown(sdk::AdFormat format) const { return mediated->history()[format].shown; }
    int MediatedLoads(sdk::AdFormat format) const {
        return mediated->history()[format].loadsRequested;
    }
    int DirectShown(sdk::AdFormat format) const { return direct->history()[format].shown; }
    int DirectLoads(sdk::AdFormat format) const { return direct->history()[format].loadsRequested; }

    void RunSeconds(double seconds) { engine.RunSeconds(seconds, kFrame); }

    // Declared before the simulations and therefore destroyed after them.
    engine::Engine engine;
    std::shared_ptr<sdk::SimulatedMediationSdk> mediated;
    std::shared_ptr<sdk::SimulatedDirectAdSdk> direct;
};

}  // namespace game::pacingtest

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/analytics/AttributionCallScript.h"
#include "game/save/GlobalData.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "sdk/sim/SimulatedMediationSdk.h"

namespace game::mediatedtest {

inline constexpr double kFrame = 1.0 / 60.0;
/// Past the set-up routine's two half-second pauses, with every answer at zero latency.
inline constexpr double kSetUp = 1.2;

inline sdk::SimulationSettings Settings(std::string_view words) {
    sdk::SimulationSettings settings;
    EXPECT_EQ(settings.Apply(words), std::nullopt) << words;
    return settings;
}

/// A headless engine with the simulated mediation service installed and the mediated manager
/// on it; the direct network and attribution are added by the tests that need them. Log lines
/// are kept so a test can read what the managers said.
class MediatedTest : public ::testing::Test {
protected:
    MediatedTest() {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        // Past the consent panel, where every outside service may run.
        GlobalData::SetUserConsent(1);
        // The manager would switch the log off for every later test of this process.
        Ads::SetLogAlways(true);
        engine::Log::SetEnabled(true);
        AttributionCallScript::ClearSentImpressions();
        listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(linesMutex_);
            lines.emplace_back(line);
        });
    }
    ~MediatedTest() override {
        Ads::SetSdk(nullptr);
        AdsManager_Direct::SetSdk(nullptr);
        if (mediated) mediated->Detach();
        if (direct) direct->Detach();
        engine::Log::RemoveListener(listener_);
        engine::Log::SetEnabled(true);
    }

    Ads& Start(std::string_view words = "latency=0") {
        mediated = std::make_shared<sdk::SimulatedMediationSdk>(Settings(words));
        mediated->Attach(engine);
        Ads::SetSdk(mediated);
        ads = engine::Object::Create("Ads")->AddComponent<Ads>([](Ads& a) {
            a.InterstitialAdUnitId = "inter";
            a.RewardedAdUnitId = "rv";
            a.BannerAdUnitId = "banner";
            a.MRecAdUnitId = "mrec";
            a.AppOpenAdUnitId = "app";
        });
        return *ads;
    }
    AdsManager_Direct& StartDirect(std::string_view words = "latency=0") {
        direct = std::make_shared<sdk::SimulatedDirectAdSdk>(Settings(words));
        direct->Attach(engine);
        AdsManager_Direct::SetSdk(direct);
        return *engine::Object::Create("Direct")->AddComponent<AdsManager_Direct>(
            [](AdsManager_Direct& d) {
                d.appOpenID = "d-app";
                d.bannerID_simple = "d-banner";
                d.bannerID_MedRec = "d-mrec";
                d.interstitialIDs = "d-inter";
                d.rewardedID_Video = "d-rv";
            });
    }
    AttributionCallScript& StartAttribution() {
        return *engine::Object::Create("Attribution")->AddComponent<AttributionCallScript>();
    }

    const sdk::AdHistory::Counts& Mediated(sdk::AdFormat format) const {
        return mediated->history()[format];
    }
    int DirectShown(sdk::AdFormat format) const { return direct->history()[format].shown; }

    void RunFrames(int count) { engine.RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds, kFrame); }
    bool Logged(std::string_view text) {
        std::lock_guard lock(linesMutex_);
        for (const std::string& line : lines) {
            if (line == text) return true;
        }
        return false;
    }

    engine::Engine engine;
    std::shared_ptr<sdk::SimulatedMediationSdk> mediated;
    std::shared_ptr<sdk::SimulatedDirectAdSdk> direct;
    Ads* ads = nullptr;
    std::vector<std::string> lines;

private:
    std::size_t listener_ = 0;
    std::mutex linesMutex_;
};

}  // namespace game::mediatedtest

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/save/GlobalData.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"

namespace game::directtest {

inline constexpr double kFrame = 1.0 / 60.0;
/// Long enough for the start-up loads (banner, interstitial 0.15 s later, rewarded 5 s later)
/// to have been answered with zero latency.
inline constexpr double kStartUp = 5.5;

/// Notes which thread a component's object was switched off on: the effect of a reward that
/// closes a panel, seen where it happens.
struct ThreadProbe : engine::Component {
    std::vector<std::thread::id> deactivatedOn;
    void OnDeactivate() override { deactivatedOn.push_back(std::this_thread::get_id()); }
};

/// A headless engine with the simulated direct network installed and one manager with its own
/// unit ids. Every log line is kept with the thread it was written on.
class DirectTest : public ::testing::Test {
protected:
    DirectTest() {
        engine::Log::SetEcho(false);
        engine::Log::SetEnabled(true);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        // Past the consent panel, where every outside service may run.
        GlobalData::SetUserConsent(1);
        listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(linesMutex_);
            lines_.push_back({std::string(line), std::this_thread::get_id()});
        });
    }
    ~DirectTest() override {
        AdsManager_Direct::SetSdk(nullptr);
        if (sim) sim->Detach();
        engine::Log::RemoveListener(listener_);
    }

    template <class Wire = void (*)(AdsManager_Direct&)>
    AdsManager_Direct& Start(
        std::string_view settings, Wire wire = [](AdsManager_Direct&) {}) {
        sdk::SimulationSettings parsed;
        EXPECT_EQ(parsed.Apply(settings), std::nullopt) << settings;
        sim = std::make_shared<sdk::SimulatedDirectAdSdk>(parsed);
        sim->Attach(engine);
        AdsManager_Direct::SetSdk(sim);
        manager = engine::Object::Create("DirectAds")
                      ->AddComponent<AdsManager_Direct>([&](AdsManager_Direct& m) {
                          m.appOpenID = "app";
                          m.bannerID_simple = "banner";
                          m.bannerID_MedRec = "mrec";
                          m.bannerID_Adoptive = "adaptive";
                          m.interstitialIDs = "inter";
                          m.rewardedID_Video = "rv";
                          m.rewardedID_Inter = "ri";
                          wire(m);
                      });
        return *manager;
    }

    void RunFrames(int count) { engine.RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds, kFrame); }

    const sdk::AdHistory::Counts& Counts(sdk::AdFormat format) {
        history_ = sim->history();
        return history_[format];
    }

    bool Logged(std::string_view line) {
        std::lock_guard lock(linesMutex_);
        return std::any_of(lines_.begin(), lines_.end(),
                           [&](const Line& l) { return l.text == line; });
    }
    /// Lines written since the last call.
    /// The manager's own lines since the last call; the simulation's diagnostic lines
    /// ("ad sim: ...") are left out.
    std::vector<std::string> TakeLines() {
        std::lock_guard lock(linesMutex_);
        std::vector<std::string> texts;
        for (std::size_t i = taken_; i < lines_.size(); ++i) {
            if (!lines_[i].text.starts_with("ad sim: ")) texts.push_back(lines_[i].text);
        }
        taken_ = lines_.size();
        return texts;
    }
    /// Lines written anywhere but the main thread.
    std::vector<std::string> OffMainLines() {
        std::lock_guard lock(linesMutex_);
        std::vector<std::string> off;
        for (const Line& l : lines_) {
            if (l.thread != mainThread) off.push_back(l.text);
        }
        return off;
    }

    engine::Engine engine{engine::EngineOptions{.seed = 7}};
    std::shared_ptr<sdk::SimulatedDirectAdSdk> sim;
    AdsManager_Direct* manager = nullptr;
    const std::thread::id mainThread = std::this_thread::get_id();

private:
    struct Line {
        std::string text;
        std::thread::id thread;
    };
    std::mutex linesMutex_;
    std::vector<Line> lines_;
    std::size_t taken_ = 0;
    std::size_t listener_ = 0;
    sdk::AdHistory history_;
};

}  // namespace game::directtest

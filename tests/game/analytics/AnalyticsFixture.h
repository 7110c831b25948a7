#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/ads/Ads.h"
#include "game/analytics/AnalyticsEventsHandler.h"
#include "game/analytics/AttributionCallScript.h"
#include "game/analytics/PrefListner.h"
#include "game/save/GlobalData.h"
#include "sdk/sim/FileAnalyticsSdk.h"
#include "sdk/sim/SimulatedAttributionSdk.h"
#include "support/Stage.h"

namespace game::analyticstest {

// The directory is named "Suite.Test" after the running test and is wiped on each call, so a
// second call in one test deletes what the first one's file held. It needs a running test, since
// current_test_info() is null outside one.
inline std::filesystem::path ScratchFile(std::string_view name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "dino-analytics-tests" /
                                (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir / name;
}

/// A headless engine past the consent panel, with the analytics and attribution stand-ins
/// installed; every log line is kept.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest() {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        GlobalData::SetUserConsent(1);
        Ads::SetLogAlways(true);
        analytics = std::make_shared<sdk::FileAnalyticsSdk>(ScratchFile("analytics.jsonl"));
        analytics->Attach(stage.engine());
        AnalyticsEventsHandler::SetSdk(analytics);
        attribution = std::make_shared<sdk::SimulatedAttributionSdk>(
            sdk::SimulatedAttributionSdk::Settings{});
        attribution->Attach(stage.engine());
        AttributionCallScript::SetSdk(attribution);
        AttributionCallScript::ClearSentImpressions();
        // The listener captures `this`, so it must be removed before the members go. It is added
        // last, so lines logged by the set-up above are not kept.
        listener_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view l) {
            std::lock_guard lock(mutex_);
            lines.push_back((level == engine::LogLevel::Warning ? "warning: "
                             : level == engine::LogLevel::Error ? "error: "
                                                                : "") +
                            std::string(l));
        });
    }
    ~AnalyticsTest() override {
        engine::Log::RemoveListener(listener_);
        PrefListner::Reset();
        AnalyticsEventsHandler::SetSdk(nullptr);
        AttributionCallScript::SetSdk(nullptr);
        Ads::SetSdk(nullptr);
        analytics->Detach();
        attribution->Detach();
    }

    bool Logged(std::string_view text) {
        std::lock_guard lock(mutex_);
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    /// The names and values of an event's parameters, in order, as "name=value".
    static std::vector<std::string> Params(const sdk::FileAnalyticsSdk::LoggedEvent& event) {
        std::vector<std::string> texts;
        for (const auto& p : event.parameters) {
            std::string value = std::visit(
                [](const auto& v) {
                    // Numbers go through a stream at its default six digits: 0.0125 gives "0.0125"
                    // and 2500 gives "2500".
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                        return v;
                    } else {
                        std::ostringstream text;
                        text << v;
                        return text.str();
                    }
                },
                p.value);
            texts.push_back(p.name + "=" + value);
        }
        return texts;
    }

    // Declared first, so the engine is destroyed after the SDK pointers below.
    stage::Stage stage;
    std::shared_ptr<sdk::FileAnalyticsSdk> analytics;
    std::shared_ptr<sdk::SimulatedAttributionSdk> attribution;
    std::vector<std::string> lines;

private:
    std::mutex mutex_;
    std::size_t listener_ = 0;
};

}  // namespace game::analyticstest

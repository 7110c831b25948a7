#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/MediationSdk.h"

namespace game {

/// Carries each paid impression of the mediation service to the analytics service, as one
/// "ad_impression" event. It lives on an object that survives scene loads.
class AnalyticsEventsHandler : public engine::Component {
public:
    /// The mediation service's short name, as the analytics events name the ad platform.
    static constexpr std::string_view kAdPlatform = "mediation";

    static engine::Ref<AnalyticsEventsHandler> ins;

    /// The analytics service; the app installs it at start, tests their own. With none
    /// installed, or before the player has accepted, nothing is sent.
    static void SetSdk(std::shared_ptr<sdk::AnalyticsSdk> service);
    static sdk::AnalyticsSdk* Sdk();
    /// The installed service whether or not the player has accepted, for QA to read.
    static sdk::AnalyticsSdk* Installed();
    /// Sends one event to the installed service, when there is one and the player accepted.
    static void Send(std::string_view name, std::vector<sdk::AnalyticsParameter> parameters);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnFirstFrame() override;

    void OnAdRevenuePaidEvent(const std::string& adUnitId, const sdk::ImpressionData& impression);

    void WaveCountEvent(int waveNo);
    void LevelUpEvent(int levelID);
    void LevelFailEvent(int levelID);
    void VehicleResetEvent(int levelID);
    void LevelStartEvent(int levelID);
    void WatchVideo_FreeCoins_Clicked_Event();
    void WatchVideo_FreeCoins_Rewarded_Event();
    void WatchVideo_2xCoins_Clicked_Event();
    void WatchVideo_2xCoins_Rewarded_Event();
    void SpecialMode_Start_Event();
    void SpecialModeButtonClickEvent();
    void Init();

private:
    std::shared_ptr<sdk::MediationSdk> mediation_;
    std::vector<std::function<void()>> unlisten_;
};

}  // namespace game

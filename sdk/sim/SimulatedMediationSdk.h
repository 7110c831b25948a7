#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/MediationSdk.h"
#include "sdk/sim/AdHistory.h"
#include "sdk/sim/LoadDraws.h"
#include "sdk/sim/OnScreen.h"
#include "sdk/sim/SimulatedService.h"
#include "sdk/sim/SimulationSettings.h"
#include "sdk/sim/Timeline.h"

namespace sdk {

/// The mediation service as it behaves on a phone, without a network. Loads answer after the
/// format's latency, filling by the seeded fill rate or failing with the format's error code;
/// a full-screen ad pauses the app while it is up and pays its revenue when it opens; a
/// visible banner pays once for each ad it loads. Everything happens in `Tick`, on the main
/// thread: operations change the state at once, and their events follow at the next tick.
class SimulatedMediationSdk final : public MediationSdk, public SimulatedService {
public:
    static constexpr std::string_view kNetworkName = "SimulatedNetwork";

    explicit SimulatedMediationSdk(SimulationSettings settings = {});

    void SetSdkKey(std::string_view key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }

    void CreateBanner(AdFormat format, std::string_view adUnitId, AdPosition position) override;
    void ShowBanner(AdFormat format, std::string_view adUnitId) override;
    void HideBanner(AdFormat format, std::string_view adUnitId) override;

    void Load(AdFormat format, std::string_view adUnitId) override;
    bool IsReady(AdFormat format, std::string_view adUnitId) override;
    using MediationSdk::Show;
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement,
              std::string_view customData) override;

    void Tick(double realSeconds) override { timeline_.Advance(realSeconds); }

    // --- The simulation's own controls ----------------------------------------------------
    const SimulationSettings& settings() const { return settings_; }
    /// Applies to loads asked for from now on; a new seed starts the draws again.
    void SetSettings(SimulationSettings settings);
    const AdHistory& history() const { return history_; }
    const std::string& sdkKey() const { return sdkKey_; }
    /// Seconds of simulated time so far.
    double now() const { return timeline_.now(); }

    std::optional<FullScreenAdState> fullScreenAd() const;
    /// The player closes the ad on screen before its time: a rewarded one pays nothing. False
    /// when no ad has opened.
    bool CloseFullScreenAd();
    /// The player taps the full-screen ad of `format` on screen, or a visible banner of it.
    bool Click(AdFormat format);
    /// Banners and MRecs that are up with an ad in them, in the order they were created. A
    /// banner is 320 × 50, an MRec 300 × 250.
    std::vector<BannerState> visibleBanners() const;

private:
    struct Unit {
        AdFormat format = AdFormat::Banner;
        std::string adUnitId;
        // Bumps with each load started (and each re-created banner), so a stale answer is
        // dropped.
        std::uint64_t generation = 0;
        bool loading = false;
        bool ready = false;
        double revenue = 0.0;
        bool created = false;
        bool visible = false;
        AdPosition position = AdPosition::TopCenter;
        std::uint64_t createdOrder = 0;
        bool seen = false;  // the loaded banner ad has paid its impression
    };
    struct OnScreen {
        std::uint64_t id = 0;
        ImpressionData info;
        AdFormat format = AdFormat::Interstitial;
        bool opened = false;
        bool covered = false;
        double closesAt = 0.0;
    };

    Unit& UnitFor(AdFormat format, std::string_view adUnitId);
    const Unit* FindUnit(AdFormat format, std::string_view adUnitId) const;
    ImpressionData Info(const Unit& unit) const;
    void StartLoad(Unit& unit);
    void AnswerLoad(Unit& unit, const sim::LoadOutcome& outcome);
    void SeeBanner(Unit& unit);
    void Open();
    void Close(bool watched);

    SimulationSettings settings_;
    sim::LoadDraws draws_;
    sim::Timeline timeline_;
    AdHistory history_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    // Never erased, so actions on the timeline may hold a unit's address.
    std::map<std::pair<AdFormat, std::string>, Unit, std::less<>> units_;
    std::optional<OnScreen> onScreen_;
    std::uint64_t lastShowId_ = 0;
    std::uint64_t bannersCreated_ = 0;
};

}  // namespace sdk

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/AdFormat.h"
#include "sdk/Event.h"

namespace sdk {

/// Why a load, a show or the inspector failed.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
};

/// What one paid impression earned.
struct AdValue {
    enum class Precision { Unknown, Estimated, Precise };
    /// Millionths of the currency unit.
    std::int64_t valueMicros = 0;
    Precision precision = Precision::Unknown;
    /// ISO 4217, such as "USD".
    std::string currencyCode;
};

/// The ad source that actually served an ad.
struct AdapterResponseInfo {
    std::string adSourceId;
    std::string adSourceInstanceId;
    std::string adSourceName;
};

/// The network's account of the response an ad came from.
struct ResponseInfo {
    std::string responseId;
    /// Missing when the response names no serving adapter.
    std::optional<AdapterResponseInfo> loadedAdapter;
};

/// What a rewarded ad pays once it has been watched.
struct Reward {
    std::string type;
    double amount = 0.0;
};

/// A load request. The game sends no targeting, so it has nothing to say yet.
struct AdRequest {};

/// A banner's size in density-independent pixels.
struct AdSize {
    enum class Kind { Fixed, AnchoredAdaptive };
    /// As a width: the whole width of the screen.
    static constexpr int kFullWidth = -1;

    int width = 0;
    int height = 0;
    Kind kind = Kind::Fixed;

    static const AdSize Banner;           // 320 × 50
    static const AdSize MediumRectangle;  // 300 × 250
    static const AdSize LargeBanner;      // 320 × 100
    static const AdSize Leaderboard;      // 728 × 90

    bool operator==(const AdSize&) const = default;
};

inline constexpr AdSize AdSize::Banner{320, 50};
inline constexpr AdSize AdSize::MediumRectangle{300, 250};
inline constexpr AdSize AdSize::LargeBanner{320, 100};
inline constexpr AdSize AdSize::Leaderboard{728, 90};

/// Each adapter's name and whether it is ready, once initialisation is done.
struct InitializationStatus {
    std::map<std::string, bool> adapters;
};

using RewardCallback = std::function<void(const Reward&)>;
using InspectorCallback = std::function<void(const std::optional<AdError>& error)>;

/// A loaded full-screen ad. It can be shown once; its events tell what happened on screen.
/// Events may be raised on any thread: handlers post to the main thread before touching game
/// state (`DirectAdSdk::RunOnMainThread`).
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual AdFormat format() const = 0;
    virtual std::string adUnitId() const = 0;
    /// Whether a show now would play it: loaded, not shown yet, not destroyed.
    virtual bool CanShowAd() const = 0;
    /// Releases the ad; it raises nothing after this.
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    Event<> onOpened;
    Event<> onClosed;
    Event<const AdError&> onFailedToShow;
    Event<> onImpressionRecorded;
    Event<> onClicked;
    Event<const AdValue&> onPaid;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

/// `onEarned` is called when the player has watched long enough to earn the reward; an ad
/// closed before that pays nothing.
class RewardedAd : public FullScreenAd {
public:
    virtual void Show(RewardCallback onEarned) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    virtual void Show(RewardCallback onEarned) = 0;
};

/// A banner on screen: created with its unit, size and position, then loaded with a request.
/// A view is visible from creation until hidden; each load brings a new ad into it. Events may
/// be raised on any thread.
class BannerView {
public:
    virtual ~BannerView() = default;

    virtual std::string adUnitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool isVisible() const = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    Event<> onLoaded;
    Event<const AdError&> onLoadFailed;
    Event<> onImpressionRecorded;
    Event<> onClicked;
    Event<> onOpened;
    Event<> onClosed;
    Event<const AdValue&> onPaid;
};

template <class Ad>
using LoadCallback =
    std::function<void(std::shared_ptr<Ad> ad, const std::optional<AdError>& error)>;

/// The direct ad network: loads ads from its own demand, without mediation. Loads are static
/// operations that hand the loaded ad object (or an error) to a completion callback; the ad
/// objects show themselves and raise their own events.
///
/// Operations may be called from any thread. Callbacks and events may be raised on a thread of
/// the SDK's own, not the engine's main thread: `RunOnMainThread` is the way back. Any
/// operation may throw; callers that must survive a misbehaving SDK catch `std::exception`.
class DirectAdSdk {
public:
    /// The app as the network sees it: on screen, or in the background.
    enum class AppState { Foreground, Background };
    /// "Foreground" or "Background".
    static std::string_view AppStateName(AppState state);

    /// The network's published test unit of each format: loads from them never bill. One test
    /// banner unit serves every banner kind.
    static std::string_view TestAdUnitId(AdFormat format);

    virtual ~DirectAdSdk() = default;

    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    /// On iOS, whether the app is paused while it is in the background. Other platforms keep
    /// the setting and ignore it.
    virtual void SetIosAppPauseOnBackground(bool pause) = 0;
    /// Runs `action` on the engine's main thread during the next frame.
    virtual void RunOnMainThread(std::function<void()> action) = 0;

    virtual void LoadInterstitial(std::string_view adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(std::string_view adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadRewardedInterstitial(std::string_view adUnitId, const AdRequest& request,
                                          LoadCallback<RewardedInterstitialAd> onLoaded) = 0;
    virtual void LoadAppOpen(std::string_view adUnitId, const AdRequest& request,
                             LoadCallback<AppOpenAd> onLoaded) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    /// The anchored adaptive banner size for the screen's current orientation; `width` in
    /// density-independent pixels, or `AdSize::kFullWidth`.
    virtual AdSize CurrentOrientationAnchoredAdaptiveSize(int width) const = 0;

    /// Opens the network's ad inspector; `onClosed` hears how it went when it closes.
    virtual void OpenAdInspector(InspectorCallback onClosed) = 0;

    /// The app went to the background or came back. Full-screen ads of the app's own do not
    /// count: they belong to the app.
    Event<AppState> onAppStateChanged;
};

}  // namespace sdk

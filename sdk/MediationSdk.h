#pragma once

#include <array>
#include <string>
#include <string_view>

#include "sdk/AdFormat.h"
#include "sdk/Event.h"

namespace sdk {

/// What the mediation service says about one ad: which network serves it, for which unit and
/// format, and what its impression earned. Revenue events carry the impression's own revenue;
/// other events carry the ad's estimate.
struct ImpressionData {
    std::string networkName;
    std::string adUnitId;
    /// The service's label of the format: "BANNER", "MREC", "INTERSTITIAL", "REWARDED",
    /// "APP_OPEN".
    std::string format;
    /// In US dollars, for this one impression (not per thousand).
    double revenue = 0.0;
    std::string placement;
};

struct MediationError {
    int code = 0;
    std::string message;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

/// The ad mediation service: one SDK in front of many ad networks. It is set up with a key,
/// initialised once, and then serves banners and MRecs (created at a screen position, shown and
/// hidden) and full-screen formats (loaded, asked whether ready, shown) by ad unit id.
///
/// Everything runs on the engine's main thread: operations are called there and every event is
/// raised there, so handlers may touch game state directly. Any operation may throw; callers
/// that must survive a misbehaving SDK catch `std::exception`.
class MediationSdk {
public:
    /// The error codes the service reports. Anything else is an unnamed network error.
    enum ErrorCode : int {
        kNoFill = 204,
        kUnspecified = 1,
        kNetworkError = 2,
        kNetworkTimeout = 3,
        /// A show was asked for with no loaded ad for the unit.
        kAdNotReady = 10,
        /// A show was asked for while another full-screen ad is on screen.
        kAdAlreadyShowing = 11,
    };
    /// The service's name for an error code ("NoFill"...); the number as text for others.
    static std::string ErrorCodeName(int code);

    /// The events of one format. Banners and MRecs raise loaded, load failed, clicked and
    /// revenue paid; full-screen formats raise all but received reward, which only rewarded ads
    /// raise, after the video has played to its end.
    struct FormatEvents {
        Event<const ImpressionData&> onLoaded;
        Event<const std::string& /*adUnitId*/, const MediationError&> onLoadFailed;
        Event<const ImpressionData&> onDisplayed;
        Event<const ImpressionData&, const MediationError&> onDisplayFailed;
        Event<const ImpressionData&> onClicked;
        Event<const ImpressionData&> onHidden;
        Event<const ImpressionData&> onRevenuePaid;
        Event<const ImpressionData&, const MediationReward&> onReceivedReward;
    };

    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(std::string_view key) = 0;
    /// Starts initialisation; `onInitialized` is raised when it is done.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    Event<> onInitialized;

    /// Banner or MRec: creating one starts its load; it stays hidden until shown.
    virtual void CreateBanner(AdFormat format, std::string_view adUnitId, AdPosition position) = 0;
    virtual void ShowBanner(AdFormat format, std::string_view adUnitId) = 0;
    virtual void HideBanner(AdFormat format, std::string_view adUnitId) = 0;

    /// Full-screen formats: interstitial, rewarded, app-open.
    virtual void Load(AdFormat format, std::string_view adUnitId) = 0;
    virtual bool IsReady(AdFormat format, std::string_view adUnitId) = 0;
    virtual void Show(AdFormat format, std::string_view adUnitId, std::string_view placement,
                      std::string_view customData) = 0;
    /// A show with no placement and no custom data.
    void Show(AdFormat format, std::string_view adUnitId) { Show(format, adUnitId, {}, {}); }

    FormatEvents& events(AdFormat format) { return events_[Index(format)]; }

private:
    std::array<FormatEvents, kAdFormatCount> events_;
};

}  // namespace sdk

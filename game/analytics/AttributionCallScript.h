#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/DirectAdSdk.h"

namespace game {

/// The ad kinds as the attribution service numbers them. There is no 4, and `Others` shares 0
/// with `RectBanner`, so a lookup by number treats the two alike.
enum class AdType : std::int32_t {
    RectBanner = 0,
    Reward = 1,
    AppOpen = 2,
    Interstitial = 3,
    Banner = 5,
    Others = 0,
};

/// The attribution service's wrapper: every paid impression of both ad services becomes one
/// impression record.
class AttributionCallScript : public engine::Component {
public:
    using PropertyValue = std::variant<std::string, int, double>;
    using Properties = std::map<std::string, PropertyValue>;

    /// What the attribution service is sent for one paid impression.
    struct ImpressionRecord {
        std::string ad_platform;
        std::string mediation_platform;
        std::string ad_appid;
        std::string ad_id;
        int ad_type = 0;
        double ad_ecpm = 0.0;
        std::string currency_type;
        bool is_rendered = false;
        Properties customProperties;
        std::string checkId;
    };

    /// The short names the records carry for the two ad services.
    static constexpr std::string_view kMediationPlatform = "mediation";
    static constexpr std::string_view kDirectNetworkPlatform = "direct";

    static engine::Ref<AttributionCallScript> instance;
    std::string AppKey;

    void OnFirstFrame() override;

    void trackAdImpression(AdType adtype, double ecpm);
    /// Needs no instance: the direct network reports through it whether or not one exists.
    static void HandleAdPaidEvent(const sdk::AdValue& adValue, AdType adType, int adNumber);
    /// The direct network's response details of the ad object it holds for `adType`.
    static std::optional<sdk::ResponseInfo> GetResponseInfo(AdType adType);
    void InitSDK();
    static Properties getCustomProperties();

    /// The latest records sent in this process (the last 256), oldest first (safe from any
    /// thread).
    static std::vector<ImpressionRecord> SentImpressions();
    static void ClearSentImpressions();

private:
    static void Send(ImpressionRecord record);
};

}  // namespace game

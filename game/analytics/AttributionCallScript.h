#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdk/AttributionSdk.h"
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

/// The attribution service's wrapper: it sets the service up on its first frame, and every
/// paid impression of both ad services becomes one impression record. The sample operations
/// send one record of each other kind, with fixed test values; the game calls none of them.
class AttributionCallScript : public engine::Component {
public:
    using PropertyValue = sdk::AttributionSdk::Value;
    using Properties = sdk::AttributionSdk::Properties;
    using ImpressionRecord = sdk::AttributionSdk::ImpressionAttributes;

    /// The short names the records carry for the two ad services.
    static constexpr std::string_view kMediationPlatform = "mediation";
    static constexpr std::string_view kDirectNetworkPlatform = "direct";

    static engine::Ref<AttributionCallScript> instance;
    /// The service's key for this app: a scene setting, kept out of every log line.
    std::string AppKey;

    /// The attribution service; the app installs it at start, tests their own. With none
    /// installed, or before the player has accepted, nothing is sent.
    static void SetSdk(std::shared_ptr<sdk::AttributionSdk> service);
    static sdk::AttributionSdk* Sdk();
    /// The installed service whether or not the player has accepted, for QA to read.
    static sdk::AttributionSdk* Installed();

    void OnFirstFrame() override;

    void trackAdImpression(AdType adtype, double ecpm);
    /// Needs no instance: the direct network reports through it whether or not one exists.
    static void HandleAdPaidEvent(const sdk::AdValue& adValue, AdType adType, int adNumber);
    /// The direct network's response details of the ad object it holds for `adType`.
    static std::optional<sdk::ResponseInfo> GetResponseInfo(AdType adType);
    void InitSDK();
    static Properties getCustomProperties();

    void trackAdClick();
    void trackRegister();
    void trackLogin();
    void trackOrder();
    void trackIAP();
    void trackAppAtrr();
    void track();
    void userInit();
    void userUpdate();
    void userAdd();
    void userUnset();
    void userAppend();
    void userDelete();

    /// The latest impression records sent in this process (the last 256), oldest first (safe
    /// from any thread).
    static std::vector<ImpressionRecord> SentImpressions();
    static void ClearSentImpressions();

private:
    static void OnInitCompleted(int code);
    static void OnAttribution(int code, const std::string& data);
    static void Send(ImpressionRecord record);
};

}  // namespace game

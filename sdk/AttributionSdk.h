#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sdk {

/// The attribution service: it ties installs and revenue to the campaigns that brought the
/// player, from records the game sends (ad impressions and clicks, registration, login,
/// orders, purchases, app attribution, custom events) and from properties of the user.
/// Everything is called on the main thread, and both callbacks are raised there.
class AttributionSdk {
public:
    using Value = std::variant<std::string, std::int64_t, double, bool>;
    using Properties = std::map<std::string, Value>;

    using InitCompletedCallback = std::function<void(int code)>;
    /// A non-zero `code` is an error, and `data` is then empty.
    using AttributionCallback = std::function<void(int code, const std::string& data)>;

    struct Config {
        bool logEnabled = false;
        bool debugMode = false;
        bool gdprArea = false;
        bool coppa = false;
        bool kidsApp = false;
        bool report2G = false;
        bool delayDeepLink = false;
        /// Seconds to wait before the first report; 0 for none.
        int waitInterval = 0;
        /// Extra identifiers of the player to send with every record.
        std::map<std::string, std::string> extraIds;
        AttributionCallback onAttribution;
        InitCompletedCallback onInitCompleted;
    };

    struct RemoteConfig {
        bool enabled = false;
        std::string url;
        std::string appVersion;
        std::map<std::string, std::string> defaults;
    };

    struct ImpressionAttributes {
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

    struct AdClick {
        std::string ad_platform;
        int ad_type = 0;
        std::string ad_id;
        std::string mediation_platform;
        Properties customProperties;
        std::string checkId;
    };

    struct Register {
        std::string type;
        std::string status;
        Properties customProperties;
    };

    struct Login {
        std::string type;
        std::string status;
        Properties customProperties;
    };

    struct Order {
        std::string orderId;
        double amount = 0.0;
        std::string currency;
        std::string payType;
        std::string status;
        Properties customProperties;
    };

    struct Purchase {
        std::string productName;
        std::string productId;
        int count = 0;
        std::string currency;
        std::string orderId;
        std::string failReason;
        int payStatus = 0;
        std::string paymentChannel;
        double amount = 0.0;
        Properties customProperties;
    };

    struct AppAttribution {
        std::string channel;
        std::string subChannel;
        std::string accountId;
        std::string accountName;
        std::string campaignId;
        std::string campaignName;
        std::string offerId;
        std::string offerName;
        std::string creativeId;
        std::string creativeName;
        std::string attributionPlatform;
        Properties customProperties;
    };

    struct CustomEvent {
        std::string name;
        Properties customProperties;
        Properties presetProperties;
    };

    virtual ~AttributionSdk() = default;

    /// Before `Init`: readies the service for the app's key.
    virtual void PreInit(std::string_view appKey) = 0;
    /// The config's init-completed callback answers once, with a code (0 when it went well);
    /// its attribution callback answers once the install is attributed, or with an error.
    virtual void Init(std::string_view appKey, const Config& config,
                      const RemoteConfig& remoteConfig) = 0;

    virtual void TrackAdImpression(const ImpressionAttributes& attributes) = 0;
    virtual void TrackAdClick(const AdClick& click) = 0;
    virtual void TrackRegister(const Register& record) = 0;
    virtual void TrackLogin(const Login& record) = 0;
    virtual void TrackOrder(const Order& record) = 0;
    virtual void TrackPurchase(const Purchase& record) = 0;
    virtual void TrackAppAttribution(const AppAttribution& record) = 0;
    virtual void Track(const CustomEvent& event) = 0;

    /// The user's properties: set them afresh (init), overwrite (update), add to numbers
    /// (add), remove keys (unset), add to lists (append).
    virtual void UserInit(const Properties& properties) = 0;
    virtual void UserUpdate(const Properties& properties) = 0;
    virtual void UserAdd(const Properties& properties) = 0;
    virtual void UserUnset(const std::vector<std::string>& keys) = 0;
    virtual void UserAppend(const Properties& properties) = 0;
    /// Forgets the user known by the account id, or by the visitor id.
    virtual void UserDeleteByAccountId() = 0;
    virtual void UserDeleteByVisitorId() = 0;
};

}  // namespace sdk

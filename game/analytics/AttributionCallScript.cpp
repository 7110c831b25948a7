/*
 * Reports ad impressions and user events to the attribution service. Calls into the service go
 * through `WithSdk`, which drops them without consent or a service and logs what they throw.
 * Impression records come from two places: `trackAdImpression` for the mediation service, and
 * `HandleAdPaidEvent` for the direct network, which asks `GetResponseInfo` who served the ad. Both
 * end in `Send`, which also keeps the record in a short list shared under a mutex. The other
 * trackers send fixed sample values.
 */
#include "game/analytics/AttributionCallScript.h"

#include <deque>
#include <exception>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/analytics/ConsentGate.h"

namespace game {

engine::Ref<AttributionCallScript> AttributionCallScript::instance;

namespace {

using Service = sdk::AttributionSdk;

std::shared_ptr<Service>& InstalledSdk() {
    static std::shared_ptr<Service> service;
    return service;
}

// The direct network may report from a thread of its own, so the sent records are shared.
std::mutex& RecordsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Only the latest records are kept: they are sent as they come, and a list of every one grew
// for as long as the game ran.
constexpr std::size_t kKeptRecords = 256;

// Touch this list only with `RecordsMutex` held; the accessor does not lock by itself.
std::deque<AttributionCallScript::ImpressionRecord>& Records() {
    static std::deque<AttributionCallScript::ImpressionRecord> records;
    return records;
}

// The default stream format keeps six significant digits, so 1234567 is written as 1.23457e+06.
// Use it for log text, not for values that are sent.
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A number without a case comes back as digits, so 4 gives "4" and a log line still identifies the
// type.
std::string AdTypeName(AdType type) {
    switch (static_cast<int>(type)) {
        case 0:
            return "RectBanner";
        case 1:
            return "Reward";
        case 2:
            return "AppOpen";
        case 3:
            return "Interstitial";
        case 5:
            return "Banner";
        default:
            return std::to_string(static_cast<int>(type));
    }
}

template <class Ad>
std::optional<sdk::ResponseInfo> ResponseOf(const std::shared_ptr<Ad>& ad) {
    // An ad that is missing and one whose query throws look the same to the caller: no response
    // information.
    if (!ad) return std::nullopt;
    try {
        return ad->GetResponseInfo();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// One call into the service, when there is one and the player has accepted; what it throws
// is logged and goes no further.
template <class Call>
void WithSdk(Call&& call) {
    Service* service = AttributionCallScript::Sdk();
    if (!service) return;
    try {
        call(*service);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Attribution service failed: ") + e.what());
    }
}

// Test values of the sample records.
constexpr const char* kTestDirectNetwork = "direct_test";
constexpr const char* kTestOtherNetwork = "other_network_test";
constexpr const char* kTestRegisterType = "email_test";
constexpr const char* kTestLoginType = "email_test";
constexpr const char* kTestPaymentChannel = "store_test";
constexpr const char* kAttributionPlatform = "zarvo";

}  // namespace

void AttributionCallScript::SetSdk(std::shared_ptr<sdk::AttributionSdk> service) {
    InstalledSdk() = std::move(service);
}

sdk::AttributionSdk* AttributionCallScript::Installed() {
    return InstalledSdk().get();
}

sdk::AttributionSdk* AttributionCallScript::Sdk() {
    // The answer is worked out on each call, so a service installed early stays out of reach until
    // the player accepts.
    return ServicesAllowed() ? InstalledSdk().get() : nullptr;
}

void AttributionCallScript::OnFirstFrame() {
    // The first component keeps the role; a later one does not replace it while it lives.
    if (!instance) instance = this;
    InitSDK();
}

void AttributionCallScript::InitSDK() {
    engine::Log::Info("[zarvo] init click");
    Service::Config config;
    config.logEnabled = true;
    config.debugMode = false;
    config.gdprArea = false;
    config.coppa = false;
    config.kidsApp = false;
    config.report2G = false;
    config.delayDeepLink = false;
    config.waitInterval = 0;
    // Both callbacks are static functions, so the service can call them even after this component
    // is destroyed.
    config.onAttribution = &AttributionCallScript::OnAttribution;
    config.onInitCompleted = &AttributionCallScript::OnInitCompleted;
    Service::RemoteConfig remote;
    remote.enabled = true;
    // `PreInit` comes before `Init`, and both share one guarded call: if the first throws, the
    // second is skipped. Capturing by reference is enough because `WithSdk` runs the lambda before
    // it returns.
    WithSdk([&](Service& service) {
        service.PreInit(AppKey);
        service.Init(AppKey, config, remote);
    });
}

void AttributionCallScript::OnInitCompleted(int code) {
    engine::Log::Info("[zarvo] init completed, code: " + std::to_string(code));
}

void AttributionCallScript::OnAttribution(int code, const std::string& data) {
    // Code 0 is success and comes with data; for another code only the code is logged and the data
    // is ignored.
    if (code != 0) {
        engine::Log::Info("[zarvo] attribution failed, code: " + std::to_string(code));
    } else {
        engine::Log::Info("[zarvo] attribution data: " + data);
    }
}

// The same three fixed properties go out with real impressions as well as with the samples, so a
// change here reaches both.
AttributionCallScript::Properties AttributionCallScript::getCustomProperties() {
    return {{"K1", std::string("V1")}, {"K2", std::string("V2")}, {"K3", std::int64_t{2}}};
}

void AttributionCallScript::trackAdImpression(AdType adtype, double ecpm) {
    engine::Log::Info("[zarvo] trackAdImpression click");
    ImpressionRecord record;
    record.ad_platform = kMediationPlatform;
    record.mediation_platform = kMediationPlatform;
    record.ad_id = "product_id";
    record.ad_type = static_cast<int>(adtype);
    // The value is taken as an eCPM already and stored unscaled, unlike the micros that
    // `HandleAdPaidEvent` converts.
    record.ad_ecpm = ecpm;
    record.currency_type = "USD";
    record.is_rendered = true;
    record.customProperties = getCustomProperties();
    Send(std::move(record));
}

void AttributionCallScript::HandleAdPaidEvent(const sdk::AdValue& adValue, AdType adType,
                                              int adNumber) {
    engine::Log::Info("[zarvo] trackAd_Paid click Paid: " + std::to_string(adValue.valueMicros));
    // The response is read from the ad object the direct manager holds at this moment, so the
    // event must be handled before that object is released or replaced; otherwise the impression
    // may be dropped or credited to another ad.
    std::optional<sdk::ResponseInfo> response = GetResponseInfo(adType);
    // Without the serving adapter there is nothing to attribute the impression to.
    if (!response || !response->loadedAdapter) return;
    // Refers into the local `response`, which must outlive its use below.
    const sdk::AdapterResponseInfo& adapter = *response->loadedAdapter;
    engine::Log::Info("[zarvo] trackAd_Paid click");
    ImpressionRecord record;
    record.ad_platform = adapter.adSourceName;
    record.mediation_platform = kDirectNetworkPlatform;
    record.ad_appid = adapter.adSourceInstanceId;
    record.ad_id = adapter.adSourceId;
    // `adType` only selects which ad to query; the number reported is `adNumber`, and the two need
    // not agree.
    record.ad_type = adNumber;
    // Micros are millionths of a currency unit for one impression, and eCPM is the price of a
    // thousand, so the factor is 1000 / 1000000. A value of 2500 micros is 0.0025 per impression
    // and gives 2.5. The cast comes first to keep the fraction: 2550 gives 2.55, not 2.
    record.ad_ecpm = static_cast<double>(adValue.valueMicros) / 1000.0;
    record.currency_type = adValue.currencyCode;
    record.is_rendered = true;
    engine::Log::Info("impression attributes ecpm" + NumberText(record.ad_ecpm));
    Send(std::move(record));
}

std::optional<sdk::ResponseInfo> AttributionCallScript::GetResponseInfo(AdType adType) {
    AdsManager_Direct* direct = AdsManager_Direct::ins.get();
    if (!direct) return std::nullopt;
    // Each case must name the member that holds that kind of ad. The adaptive banner and the
    // rewarded interstitial have no case here, so a type outside these five is logged and gives
    // nothing.
    switch (static_cast<int>(adType)) {
        case static_cast<int>(AdType::RectBanner):
            return ResponseOf(direct->bannerView_MidRec);
        case static_cast<int>(AdType::Reward):
            return ResponseOf(direct->rewardedAd);
        case static_cast<int>(AdType::AppOpen):
            return ResponseOf(direct->appOpenAd);
        case static_cast<int>(AdType::Interstitial):
            return ResponseOf(direct->interstitialAds);
        case static_cast<int>(AdType::Banner):
            return ResponseOf(direct->bannerView_Simple);
        default:
            engine::Log::Warning("GetResponseInfo not implemented for ad type: " +
                                 AdTypeName(adType));
            return std::nullopt;
    }
}

void AttributionCallScript::Send(ImpressionRecord record) {
    // `WithSdk` tests consent too, but only for the service call; this test also keeps the record
    // out of the list.
    if (!ServicesAllowed()) return;
    // Runs before the record is moved into the list, and before the lock is taken, so a slow
    // service does not block readers of the list. The record is kept even if no service is
    // installed or the call throws.
    WithSdk([&](Service& service) { service.TrackAdImpression(record); });
    std::lock_guard lock(RecordsMutex());
    Records().push_back(std::move(record));
    // One record is added per call, so removing one is enough: the 257th pushes out the oldest and
    // leaves 256.
    if (Records().size() > kKeptRecords) Records().pop_front();
}

// --- Sample records -------------------------------------------------------------------------

void AttributionCallScript::trackAdClick() {
    engine::Log::Info("[zarvo] trackAdClick click");
    // Designated initializers must follow the order in which the members are declared, so
    // reordering them here does not compile. Members left out take their defaults.
    Service::AdClick click{.ad_platform = kTestDirectNetwork,
                           .ad_type = 1,
                           .ad_id = "product_id_test",
                           .mediation_platform = kTestOtherNetwork,
                           .customProperties = getCustomProperties(),
                           .checkId = "123"};
    WithSdk([&](Service& service) { service.TrackAdClick(click); });
}

void AttributionCallScript::trackRegister() {
    engine::Log::Info("[zarvo] trackRegister click");
    Service::Register record{kTestRegisterType, "success_test", getCustomProperties()};
    // The log line above appears on each call, even when `WithSdk` drops the record, so it does
    // not prove that anything was sent.
    WithSdk([&](Service& service) { service.TrackRegister(record); });
}

void AttributionCallScript::trackLogin() {
    engine::Log::Info("[zarvo] trackLogin click");
    Service::Login record{kTestLoginType, "success1_test", getCustomProperties()};
    WithSdk([&](Service& service) { service.TrackLogin(record); });
}

void AttributionCallScript::trackOrder() {
    engine::Log::Info("[zarvo] trackOrderclick");
    // The amount is a plain decimal number, with its currency in a field of its own.
    Service::Order order{.orderId = "order_id_test",
                         .amount = 10.5,
                         .currency = "CNY",
                         .payType = "AIP",
                         .status = "success",
                         .customProperties = getCustomProperties()};
    WithSdk([&](Service& service) { service.TrackOrder(order); });
}

void AttributionCallScript::trackIAP() {
    engine::Log::Info("[zarvo] trackIAP click");
    Service::Purchase purchase{.productName = "product_name",
                               .productId = "product_id",
                               .count = 8,
                               .currency = "CNY",
                               .orderId = "order_id",
                               .failReason = "fail_reason",
                               .payStatus = 1,
                               .paymentChannel = kTestPaymentChannel,
                               .amount = 9.9,
                               .customProperties = getCustomProperties()};
    WithSdk([&](Service& service) { service.TrackPurchase(purchase); });
}

void AttributionCallScript::trackAppAtrr() {
    engine::Log::Info("[zarvo] trackAppAtrr click");
    // The ids are strings, so their digits are passed on exactly and are not subject to numeric
    // limits.
    Service::AppAttribution record{.channel = "channel_test",
                                   .subChannel = "1",
                                   .accountId = "1234567890123456",
                                   .accountName = "account_test",
                                   .campaignId = "2345678901234567",
                                   .campaignName = "campaign_test",
                                   .offerId = "3456789012345678",
                                   .offerName = "offer_test",
                                   .creativeId = "4567890123456789",
                                   .creativeName = "creative_test",
                                   .attributionPlatform = kAttributionPlatform,
                                   .customProperties = getCustomProperties()};
    WithSdk([&](Service& service) { service.TrackAppAttribution(record); });
}

void AttributionCallScript::track() {
    engine::Log::Info("[zarvo] track custom click");
    // Custom and preset properties travel in separate maps, and the preset names used here begin
    // with an underscore.
    Service::CustomEvent event{.name = "xxx",
                               .customProperties = {{"event001", std::int64_t{111}},
                                                    {"event002", std::string("event002")},
                                                    {"_event003", std::int64_t{1}}},
                               .presetProperties = {{"_pay_amount", 0.55}, {"_ecpm", 1.2}}};
    WithSdk([&](Service& service) { service.Track(event); });
}

void AttributionCallScript::userInit() {
    engine::Log::Info("[zarvo] userInit click");
    // The lambda needs no capture, since `getCustomProperties` is static and builds a new set on
    // each call.
    WithSdk([](Service& service) { service.UserInit(getCustomProperties()); });
}

void AttributionCallScript::userUpdate() {
    engine::Log::Info("[zarvo] userUpdate click");
    WithSdk([](Service& service) { service.UserUpdate(getCustomProperties()); });
}

void AttributionCallScript::userAdd() {
    engine::Log::Info("[zarvo] userAdd click");
    // These values are all integers because they are amounts to add; the shared sample set holds
    // text under K1 and K2 and would not suit.
    const Properties amounts{
        {"K1", std::int64_t{10}}, {"K2", std::int64_t{100}}, {"K3", std::int64_t{2}}};
    WithSdk([&](Service& service) { service.UserAdd(amounts); });
}

void AttributionCallScript::userUnset() {
    engine::Log::Info("[zarvo] userUnset click");
    // Takes property names without values; K3 is not named, so this call does not ask for its
    // removal.
    WithSdk([](Service& service) { service.UserUnset({"K1", "K2"}); });
}

void AttributionCallScript::userAppend() {
    engine::Log::Info("[zarvo] userAppend click");
    WithSdk([](Service& service) { service.UserAppend(getCustomProperties()); });
}

void AttributionCallScript::userDelete() {
    engine::Log::Info("[zarvo] userDelete click");
    // The two deletions share one guarded call: if deleting by account throws, deleting by visitor
    // is not attempted.
    WithSdk([](Service& service) {
        service.UserDeleteByAccountId();
        service.UserDeleteByVisitorId();
    });
}

std::vector<AttributionCallScript::ImpressionRecord> AttributionCallScript::SentImpressions() {
    // Returns a copy made under the lock, oldest record first, so the caller can walk it while
    // another thread goes on sending.
    std::lock_guard lock(RecordsMutex());
    return {Records().begin(), Records().end()};
}

void AttributionCallScript::ClearSentImpressions() {
    // Empties only the local list; what the service has already received is unaffected.
    std::lock_guard lock(RecordsMutex());
    Records().clear();
}

}  // namespace game

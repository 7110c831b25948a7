#include "game/analytics/AttributionCallScript.h"

#include <deque>
#include <exception>
#include <mutex>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdsManager_Direct.h"

namespace game {

engine::Ref<AttributionCallScript> AttributionCallScript::instance;

namespace {

// The direct network may report from a thread of its own, so the sent records are shared.
std::mutex& RecordsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Only the latest records are kept: they are sent as they come, and a list of every one grew
// for as long as the game ran.
constexpr std::size_t kKeptRecords = 256;

std::deque<AttributionCallScript::ImpressionRecord>& Records() {
    static std::deque<AttributionCallScript::ImpressionRecord> records;
    return records;
}

std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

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
    if (!ad) return std::nullopt;
    try {
        return ad->GetResponseInfo();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void AttributionCallScript::OnFirstFrame() {
    if (!instance) instance = this;
    InitSDK();
}

void AttributionCallScript::InitSDK() {
    engine::Log::Info("[zarvo] init click");
}

AttributionCallScript::Properties AttributionCallScript::getCustomProperties() {
    return {{"K1", std::string("V1")}, {"K2", std::string("V2")}, {"K3", 2}};
}

void AttributionCallScript::trackAdImpression(AdType adtype, double ecpm) {
    engine::Log::Info("[zarvo] trackAdImpression click");
    ImpressionRecord record;
    record.ad_platform = kMediationPlatform;
    record.mediation_platform = kMediationPlatform;
    record.ad_id = "product_id";
    record.ad_type = static_cast<int>(adtype);
    record.ad_ecpm = ecpm;
    record.currency_type = "USD";
    record.is_rendered = true;
    record.customProperties = getCustomProperties();
    Send(std::move(record));
}

void AttributionCallScript::HandleAdPaidEvent(const sdk::AdValue& adValue, AdType adType,
                                              int adNumber) {
    engine::Log::Info("[zarvo] trackAd_Paid click Paid: " + std::to_string(adValue.valueMicros));
    std::optional<sdk::ResponseInfo> response = GetResponseInfo(adType);
    // Without the serving adapter there is nothing to attribute the impression to.
    if (!response || !response->loadedAdapter) return;
    const sdk::AdapterResponseInfo& adapter = *response->loadedAdapter;
    engine::Log::Info("[zarvo] trackAd_Paid click");
    ImpressionRecord record;
    record.ad_platform = adapter.adSourceName;
    record.mediation_platform = kDirectNetworkPlatform;
    record.ad_appid = adapter.adSourceInstanceId;
    record.ad_id = adapter.adSourceId;
    record.ad_type = adNumber;
    record.ad_ecpm = static_cast<double>(adValue.valueMicros) / 1000.0;
    record.currency_type = adValue.currencyCode;
    record.is_rendered = true;
    engine::Log::Info("impression attributes ecpm" + NumberText(record.ad_ecpm));
    Send(std::move(record));
}

std::optional<sdk::ResponseInfo> AttributionCallScript::GetResponseInfo(AdType adType) {
    AdsManager_Direct* direct = AdsManager_Direct::ins.get();
    if (!direct) return std::nullopt;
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
    std::lock_guard lock(RecordsMutex());
    Records().push_back(std::move(record));
    if (Records().size() > kKeptRecords) Records().pop_front();
}

std::vector<AttributionCallScript::ImpressionRecord> AttributionCallScript::SentImpressions() {
    std::lock_guard lock(RecordsMutex());
    return {Records().begin(), Records().end()};
}

void AttributionCallScript::ClearSentImpressions() {
    std::lock_guard lock(RecordsMutex());
    Records().clear();
}

}  // namespace game

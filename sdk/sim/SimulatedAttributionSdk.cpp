/*
 * Keeps a record of each report it is given and answers the setup callbacks on a clock of its own.
 * The tracking and user methods build a JSON object and hand it to `Send`, which stores it as text
 * fields in memory and, when there is a file, queues it as one line. `Init` draws the outcomes and
 * queues the callbacks with a due time; they wait until `Tick` moves the clock that far. One mutex
 * guards the records, the queued calls and the setup state.
 */
#include "sdk/sim/SimulatedAttributionSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const AttributionSdk::Properties& properties) {
    Json object = Json::object();
    for (const auto& [key, value] : properties) {
        // Whatever type the variant holds keeps its JSON form, so a number stays a number in the
        // file line.
        std::visit([&](const auto& v) { object[key] = v; }, value);
    }
    return object;
}

std::string Text(const Json& value) {
    // `dump` would put quotes around a string, so strings are taken as they are; true becomes
    // "true" and a map its JSON text.
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The draw lies in [0, 1), so a share of 0 never succeeds and a share of 1 always does.
bool Draw(std::mt19937_64& random, double share) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < share;
}

}  // namespace

std::optional<std::string> SimulatedAttributionSdk::SentRecord::Field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

SimulatedAttributionSdk::SimulatedAttributionSdk(Settings settings, std::filesystem::path file)
    : settings_(settings), random_(settings.seed) {
    if (!file.empty()) file_ = std::make_unique<JsonLinesFile>(std::move(file), "attribution");
}

template <class Fields>
void SimulatedAttributionSdk::Send(std::string_view kind, Fields&& fields) {
    SentRecord record{std::string(kind), {}};
    Json line;
    line["kind"] = std::string(kind);
    for (auto& [key, value] : fields.items()) {
        record.fields.emplace_back(key, Text(value));
        line[key] = value;
    }
    // An indent of -1 keeps the record on one line, and `replace` swaps invalid UTF-8 for a
    // replacement character where the default would throw. The file has its own lock, so the
    // append stays outside this one.
    if (file_) file_->Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
}

// Notes the key and the flag only; `Init` does not check that this came first, and sets the key
// again.
void SimulatedAttributionSdk::PreInit(std::string_view appKey) {
    std::lock_guard lock(mutex_);
    preInitialized_ = true;
    appKey_ = appKey;
}

void SimulatedAttributionSdk::Init(std::string_view appKey, const Config& config,
                                   const RemoteConfig&) {
    std::lock_guard lock(mutex_);
    initialized_ = true;
    appKey_ = appKey;
    // Both draws are made whether or not a callback is set, so leaving one out does not shift what
    // the seed gives later.
    const bool initFails = Draw(random_, settings_.initFailure);
    const bool attributionFails = Draw(random_, settings_.attributionFailure);
    if (config.onInitCompleted) {
        // The callback is copied into the queue, so `config` need not outlive this call. With a
        // latency of 0.5 at clock 10, init answers at 10.5 and the attribution at 11.
        pending_.push_back({now_ + settings_.latency, [done = config.onInitCompleted, initFails] {
                                done(initFails ? kInitFailedCode : 0);
                            }});
    }
    if (config.onAttribution) {
        pending_.push_back(
            {now_ + 2 * settings_.latency, [done = config.onAttribution, attributionFails] {
                 if (attributionFails) {
                     done(kAttributionFailedCode, {});
                 } else {
                     done(0, R"({"channel":"organic","sub_channel":"0","campaign_id":"",)"
                             R"("is_first_install":true})");
                 }
             }});
    }
}

// A braced list whose items are all pairs led by a string becomes a JSON object, here and in the
// methods below; the order of the pairs is the order of the record's fields.
void SimulatedAttributionSdk::TrackAdImpression(const ImpressionAttributes& a) {
    Send("ad_impression", Json{{"ad_platform", a.ad_platform},
                               {"mediation_platform", a.mediation_platform},
                               {"ad_appid", a.ad_appid},
                               {"ad_id", a.ad_id},
                               {"ad_type", a.ad_type},
                               {"ad_ecpm", a.ad_ecpm},
                               {"currency_type", a.currency_type},
                               {"is_rendered", a.is_rendered},
                               {"customProperties", ToJson(a.customProperties)},
                               {"checkId", a.checkId}});
}

void SimulatedAttributionSdk::TrackAdClick(const AdClick& c) {
    Send("ad_click", Json{{"ad_platform", c.ad_platform},
                          {"ad_type", c.ad_type},
                          {"ad_id", c.ad_id},
                          {"mediation_platform", c.mediation_platform},
                          {"customProperties", ToJson(c.customProperties)},
                          {"checkId", c.checkId}});
}

void SimulatedAttributionSdk::TrackRegister(const Register& r) {
    Send("register", Json{{"type", r.type},
                          {"status", r.status},
                          {"customProperties", ToJson(r.customProperties)}});
}

void SimulatedAttributionSdk::TrackLogin(const Login& r) {
    Send("login", Json{{"type", r.type},
                       {"status", r.status},
                       {"customProperties", ToJson(r.customProperties)}});
}

void SimulatedAttributionSdk::TrackOrder(const Order& o) {
    Send("order", Json{{"orderId", o.orderId},
                       {"amount", o.amount},
                       {"currency", o.currency},
                       {"payType", o.payType},
                       {"status", o.status},
                       {"customProperties", ToJson(o.customProperties)}});
}

void SimulatedAttributionSdk::TrackPurchase(const Purchase& p) {
    Send("purchase", Json{{"productName", p.productName},
                          {"productId", p.productId},
                          {"count", p.count},
                          {"currency", p.currency},
                          {"orderId", p.orderId},
                          {"failReason", p.failReason},
                          {"payStatus", p.payStatus},
                          {"paymentChannel", p.paymentChannel},
                          {"amount", p.amount},
                          {"customProperties", ToJson(p.customProperties)}});
}

void SimulatedAttributionSdk::TrackAppAttribution(const AppAttribution& a) {
    Send("app_attribution", Json{{"channel", a.channel},
                                 {"subChannel", a.subChannel},
                                 {"accountId", a.accountId},
                                 {"accountName", a.accountName},
                                 {"campaignId", a.campaignId},
                                 {"campaignName", a.campaignName},
                                 {"offerId", a.offerId},
                                 {"offerName", a.offerName},
                                 {"creativeId", a.creativeId},
                                 {"creativeName", a.creativeName},
                                 {"attributionPlatform", a.attributionPlatform},
                                 {"customProperties", ToJson(a.customProperties)}});
}

void SimulatedAttributionSdk::Track(const CustomEvent& e) {
    Send("custom", Json{{"name", e.name},
                        {"customProperties", ToJson(e.customProperties)},
                        {"presetProperties", ToJson(e.presetProperties)}});
}

// User operations are only recorded: no profile is kept, so `UserAdd` sums nothing and a delete
// leaves earlier records in place.
void SimulatedAttributionSdk::UserInit(const Properties& p) {
    Send("user_init", Json{{"properties", ToJson(p)}});
}

void SimulatedAttributionSdk::UserUpdate(const Properties& p) {
    Send("user_update", Json{{"properties", ToJson(p)}});
}

void SimulatedAttributionSdk::UserAdd(const Properties& p) {
    Send("user_add", Json{{"properties", ToJson(p)}});
}

void SimulatedAttributionSdk::UserUnset(const std::vector<std::string>& keys) {
    Send("user_unset", Json{{"keys", keys}});
}

void SimulatedAttributionSdk::UserAppend(const Properties& p) {
    Send("user_append", Json{{"properties", ToJson(p)}});
}

void SimulatedAttributionSdk::UserDeleteByAccountId() {
    // Both deletes share one kind; `by` tells them apart.
    Send("user_delete", Json{{"by", "account_id"}});
}

void SimulatedAttributionSdk::UserDeleteByVisitorId() {
    Send("user_delete", Json{{"by", "visitor_id"}});
}

void SimulatedAttributionSdk::Tick(double realSeconds) {
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        now_ += realSeconds;
        // Stable, so calls due in the same tick run in the order they were queued: a tick that
        // covers both delays completes init before it gives the attribution.
        auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                           [&](const Pending& p) { return p.due <= now_; });
        due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(split));
        // Taken off the queue before they run, so a callback that calls `Tick` cannot run them
        // twice, and one that calls `Init` queues for a later tick.
        pending_.erase(pending_.begin(), split);
    }
    // Outside the lock: a callback may send a record of its own.
    for (Pending& p : due) p.call();
}

void SimulatedAttributionSdk::OnAppPause(bool paused) {
    if (paused) Flush();
}

void SimulatedAttributionSdk::Flush() {
    // Waits at most the default budget of 50 ms and ignores the result, so lines may still be
    // queued on return.
    if (file_) file_->Flush();
}

std::vector<SimulatedAttributionSdk::SentRecord> SimulatedAttributionSdk::records() const {
    // The copy is made under the lock, so later records do not disturb a caller going through it.
    std::lock_guard lock(mutex_);
    return records_;
}

bool SimulatedAttributionSdk::preInitialized() const {
    std::lock_guard lock(mutex_);
    return preInitialized_;
}

bool SimulatedAttributionSdk::initialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

std::string SimulatedAttributionSdk::appKey() const {
    std::lock_guard lock(mutex_);
    return appKey_;
}

}  // namespace sdk

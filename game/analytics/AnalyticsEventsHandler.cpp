/*
 * Forwards paid ad impressions from the mediation service to the analytics service. Activation
 * subscribes to the revenue event of each format in `kPaidFormats`, and a paid impression then
 * passes through `OnAdRevenuePaidEvent` to `Send`. Consent is tested at the moment of sending, not
 * at subscription. Deactivation undoes the subscriptions, so handlers are attached only while the
 * component is active.
 */
#include "game/analytics/AnalyticsEventsHandler.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/ads/Ads.h"
#include "game/analytics/ConsentGate.h"

namespace game {

engine::Ref<AnalyticsEventsHandler> AnalyticsEventsHandler::ins;

namespace {

std::shared_ptr<sdk::AnalyticsSdk>& InstalledSdk() {
    static std::shared_ptr<sdk::AnalyticsSdk> service;
    return service;
}

// The formats whose paid impressions the mediation service reports.
constexpr sdk::AdFormat kPaidFormats[] = {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded,
                                          sdk::AdFormat::Banner, sdk::AdFormat::MRec};

}  // namespace

void AnalyticsEventsHandler::SetSdk(std::shared_ptr<sdk::AnalyticsSdk> service) {
    InstalledSdk() = std::move(service);
}

sdk::AnalyticsSdk* AnalyticsEventsHandler::Installed() {
    return InstalledSdk().get();
}

// Being asked for again at each event, this lets impressions through as soon as the player
// accepts, without a new subscription.
sdk::AnalyticsSdk* AnalyticsEventsHandler::Sdk() {
    return ServicesAllowed() ? InstalledSdk().get() : nullptr;
}

void AnalyticsEventsHandler::Send(std::string_view name,
                                  std::vector<sdk::AnalyticsParameter> parameters) {
    sdk::AnalyticsSdk* service = Sdk();
    if (!service) return;
    // An exception must not escape here, since `Send` is called from inside the mediation
    // service's own event.
    try {
        service->LogEvent(name, std::move(parameters));
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics service failed: ") + e.what());
    }
}

void AnalyticsEventsHandler::OnActivate() {
    // Held until the handlers are off again, however the installed service changes meanwhile.
    mediation_ = Ads::SharedSdk();
    // Without a mediation service nothing is subscribed, and the next activation looks for one
    // again.
    if (!mediation_) return;
    sdk::MediationSdk* mediation = mediation_.get();
    engine::Ref<AnalyticsEventsHandler> self(this);
    for (sdk::AdFormat format : kPaidFormats) {
        auto& event = mediation->events(format).onRevenuePaid;
        // The handler holds a weak reference rather than `this`, so an event that arrives after
        // the component is gone does nothing.
        auto token = event.Add([self](const sdk::ImpressionData& impression) {
            if (AnalyticsEventsHandler* handler = self.get()) {
                handler->OnAdRevenuePaidEvent(impression.adUnitId, impression);
            }
        });
        // Keeps the event by reference together with its own token; the reference stays valid
        // because `mediation_` shares ownership of the service.
        unlisten_.push_back([&event, token] { event.Remove(token); });
    }
}

void AnalyticsEventsHandler::OnDeactivate() {
    // The removals need the events to exist, so they run before `mediation_` is released. Clearing
    // the list keeps a second activation from leaving old tokens to be removed twice.
    for (auto& unlisten : unlisten_) unlisten();
    unlisten_.clear();
    mediation_.reset();
}

void AnalyticsEventsHandler::OnFirstFrame() {
    if (!ins) ins = this;
    // Moves the whole object out of the scene's lifetime, so the other components on it survive
    // loads as well.
    engine::KeepAcrossLoads(&object());
    sdk::AnalyticsSdk* service = Sdk();
    if (!service) return;
    try {
        // Nothing waits for the answer: events go out whatever it is.
        service->CheckAndFixDependenciesAsync([](sdk::DependencyStatus status) {
            if (status != sdk::DependencyStatus::Available) {
                engine::Log::Error("Could not resolve all analytics dependencies: " +
                                   std::string(sdk::DependencyStatusName(status)));
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics service failed: ") + e.what());
    }
}

void AnalyticsEventsHandler::OnAdRevenuePaidEvent(const std::string& adUnitId,
                                                  const sdk::ImpressionData& impression) {
    // The revenue is passed on unscaled and labelled as US dollars, whatever the impression's
    // format or network.
    Send("ad_impression", {{"ad_platform", std::string(kAdPlatform)},
                           {"ad_source", impression.networkName},
                           {"ad_unit_name", adUnitId},
                           {"ad_format", impression.format},
                           {"value", impression.revenue},
                           {"currency", std::string("USD")}});
}

// These event methods have empty bodies: calling them sends nothing, and the number passed in is
// ignored.
void AnalyticsEventsHandler::WaveCountEvent(int) {}
void AnalyticsEventsHandler::LevelUpEvent(int) {}
void AnalyticsEventsHandler::LevelFailEvent(int) {}
void AnalyticsEventsHandler::VehicleResetEvent(int) {}
void AnalyticsEventsHandler::LevelStartEvent(int) {}
void AnalyticsEventsHandler::WatchVideo_FreeCoins_Clicked_Event() {}
void AnalyticsEventsHandler::WatchVideo_FreeCoins_Rewarded_Event() {}
void AnalyticsEventsHandler::WatchVideo_2xCoins_Clicked_Event() {}
void AnalyticsEventsHandler::WatchVideo_2xCoins_Rewarded_Event() {}
void AnalyticsEventsHandler::SpecialMode_Start_Event() {}
void AnalyticsEventsHandler::SpecialModeButtonClickEvent() {}
void AnalyticsEventsHandler::Init() {}

}  // namespace game

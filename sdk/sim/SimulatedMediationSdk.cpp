/*
 * Plays the part of an ad mediation service on a simulated clock, with seeded draws deciding
 * whether a load fills, how long it takes and what it pays. Requests find or create a unit keyed
 * by format and ad unit id, and later steps wait on the timeline, whose callbacks raise the
 * events. Banners load on creation and then refresh themselves; full-screen ads go through load,
 * show, open and close, with one at a time on screen. Callbacks hold references to units, so
 * entries must stay in place, and they compare a generation or show id to drop work that has been
 * overtaken.
 */
#include "sdk/sim/SimulatedMediationSdk.h"

#include "engine/core/Log.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "sdk/sim/ScreenCover.h"

namespace sdk {
namespace {

std::string_view FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTERSTITIAL";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::RewardedInterstitial:
            return "REWARDED_INTERSTITIAL";
        case AdFormat::AppOpen:
            return "APP_OPEN";
    }
    return "?";
}

}  // namespace

// The parameter has been moved from by the time the draws are seeded, so the seed is read from
// settings_, which must therefore be declared before draws_.
SimulatedMediationSdk::SimulatedMediationSdk(SimulationSettings settings)
    : settings_(std::move(settings)), draws_(settings_.seed) {}

void SimulatedMediationSdk::SetSettings(SimulationSettings settings) {
    // Reseeds only when the seed differs, so changing other settings continues the current
    // sequence of draws. The comparison has to come before the move below.
    if (settings.seed != draws_.seed()) draws_.Reseed(settings.seed);
    settings_ = std::move(settings);
}

void SimulatedMediationSdk::SetSdkKey(std::string_view key) {
    // Checked before anything changes, so a call that throws leaves the state as it was; the other
    // entry points keep the same order.
    ThrowIfSet(settings_, "setKey");
    sdkKey_ = key;
}

void SimulatedMediationSdk::Initialize() {
    ThrowIfSet(settings_, "initialize");
    // The flag is never cleared, so repeated calls, before or after the answer, still raise
    // onInitialized once.
    if (initializing_) return;
    initializing_ = true;
    timeline_.After(0.0, [this] {
        initialized_ = true;
        onInitialized.Raise();
    });
}

// --- Banners and MRecs ----------------------------------------------------------------------

void SimulatedMediationSdk::CreateBanner(AdFormat format, std::string_view adUnitId,
                                         AdPosition position) {
    ThrowIfSet(settings_, "create", format);
    if (IsFullScreen(format)) return;
    Unit& unit = UnitFor(format, adUnitId);
    unit.created = true;
    unit.position = position;
    // Creating an existing unit again restarts it: it counts as the newest banner, is hidden and
    // has no ad, and the load below outdates any answer or refresh still pending.
    unit.createdOrder = ++bannersCreated_;
    unit.visible = false;
    unit.ready = false;
    unit.seen = false;
    StartLoad(unit);
}

void SimulatedMediationSdk::ShowBanner(AdFormat format, std::string_view adUnitId) {
    ThrowIfSet(settings_, "show", format);
    if (IsFullScreen(format)) return;
    Unit& unit = UnitFor(format, adUnitId);
    if (!unit.created || unit.visible) return;
    unit.visible = true;
    // Without an ad yet, AnswerLoad records the impression when one arrives. An ad already seen is
    // not paid twice, however often the banner is hidden and shown.
    if (!unit.ready || unit.seen) return;
    timeline_.After(0.0, [this, &unit, generation = unit.generation] {
        // By now the banner may have been hidden, given a newer load, or already seen through
        // AnswerLoad; each case would make this impression wrong or double.
        if (unit.generation == generation && unit.visible && !unit.seen) SeeBanner(unit);
    });
}

void SimulatedMediationSdk::HideBanner(AdFormat format, std::string_view adUnitId) {
    ThrowIfSet(settings_, "hide", format);
    if (IsFullScreen(format)) return;
    // Hiding stops neither loading nor refreshing, so a hidden banner can have a fresh ad waiting
    // when it is shown again.
    UnitFor(format, adUnitId).visible = false;
}

std::vector<BannerState> SimulatedMediationSdk::visibleBanners() const {
    std::vector<std::pair<std::uint64_t, BannerState>> up;
    for (const auto& [key, unit] : units_) {
        if (!unit.created || !unit.visible || !unit.ready) continue;
        const bool mrec = unit.format == AdFormat::MRec;
        up.push_back(
            {unit.createdOrder,
             {unit.format, unit.adUnitId, unit.position, mrec ? 300 : 320, mrec ? 250 : 50}});
    }
    // Units are stored by format and id, so creation order has to be restored here.
    std::sort(up.begin(), up.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BannerState> banners;
    for (auto& [order, banner] : up) banners.push_back(std::move(banner));
    return banners;
}

void SimulatedMediationSdk::SeeBanner(Unit& unit) {
    unit.seen = true;
    history_.Impression(unit.format, unit.revenue);
    events(unit.format).onRevenuePaid.Raise(Info(unit));
}

// --- Loads ----------------------------------------------------------------------------------

void SimulatedMediationSdk::Load(AdFormat format, std::string_view adUnitId) {
    ThrowIfSet(settings_, "load", format);
    if (!IsFullScreen(format)) return;  // banners load themselves
    Unit& unit = UnitFor(format, adUnitId);
    // A unit holds one ad at most, and a redundant request uses up no draw. After a failure both
    // flags are false, so loading can be tried again.
    if (unit.loading || unit.ready) return;
    StartLoad(unit);
}

bool SimulatedMediationSdk::IsReady(AdFormat format, std::string_view adUnitId) {
    ThrowIfSet(settings_, "isReady", format);
    // Looks up without creating, so asking about an unknown unit answers false and leaves no entry
    // behind.
    const Unit* unit = FindUnit(format, adUnitId);
    return unit && unit->ready;
}

void SimulatedMediationSdk::StartLoad(Unit& unit) {
    // Each load gets a new generation, which invalidates callbacks carrying the earlier number.
    // The ready flag is left alone, so a refreshing banner keeps its current ad meanwhile.
    ++unit.generation;
    unit.loading = true;
    ++history_[unit.format].loadsRequested;
    // The outcome is fixed at request time, so results follow the order of requests, and later
    // settings do not alter a load under way.
    sim::LoadOutcome outcome = draws_.Next(unit.format, settings_);
    engine::Log::Info("ad sim: mediated " + std::string(FormatWord(unit.format)) +
                      " load requested, answers in " + sim::Seconds(outcome.latency));
    timeline_.After(outcome.latency, [this, &unit, generation = unit.generation, outcome] {
        if (unit.generation == generation) AnswerLoad(unit, outcome);
    });
}

void SimulatedMediationSdk::AnswerLoad(Unit& unit, const sim::LoadOutcome& outcome) {
    unit.loading = false;
    const bool banner = !IsFullScreen(unit.format);
    // A banner goes on loading new ads for as long as it exists, failed or not.
    if (banner && settings_.bannerRefreshSeconds > 0.0) {
        // The interval counts from the answer, not the request: with a latency of 2 s and a
        // refresh of 30 s, the next request comes 32 s after this one.
        timeline_.After(settings_.bannerRefreshSeconds,
                        [this, &unit, generation = unit.generation] {
                            if (unit.generation == generation && unit.created) StartLoad(unit);
                        });
    }
    FormatEvents& on = events(unit.format);
    engine::Log::Info(
        "ad sim: mediated " + std::string(FormatWord(unit.format)) +
        (outcome.filled ? " filled" : " not filled, error " + std::to_string(outcome.error)) +
        " after " + sim::Seconds(outcome.latency));
    // A failed refresh returns before touching ready or revenue, so a banner that already had an
    // ad keeps it.
    if (!outcome.filled) {
        ++history_[unit.format].loadsFailed;
        on.onLoadFailed.Raise(unit.adUnitId, {outcome.error, ErrorCodeName(outcome.error)});
        return;
    }
    ++history_[unit.format].loadsFilled;
    unit.ready = true;
    unit.seen = false;
    unit.revenue = outcome.revenue;
    on.onLoaded.Raise(Info(unit));
    // Checked again after the event, since a listener may have shown, hidden or recreated the
    // banner. If it called ShowBanner, the callback queued there finds the ad seen and does
    // nothing.
    if (banner && unit.visible && !unit.seen) SeeBanner(unit);
}

// --- Full-screen ads ------------------------------------------------------------------------

void SimulatedMediationSdk::Show(AdFormat format, std::string_view adUnitId,
                                 std::string_view placement, std::string_view /*customData*/) {
    ThrowIfSet(settings_, "show", format);
    if (!IsFullScreen(format)) return;
    Unit& unit = UnitFor(format, adUnitId);
    // A copy, so the shown ad keeps its own revenue even if the same unit loads its next ad
    // meanwhile.
    ImpressionData info = Info(unit);
    info.placement = placement;
    if (!unit.ready || onScreen_) {
        ++history_[format].showsFailed;
        // A missing ad takes precedence: showing the same unit twice in a row reports not ready,
        // although its first ad also holds the screen.
        MediationError error = !unit.ready
                                   ? MediationError{kAdNotReady, "no ad is loaded for this unit"}
                                   : MediationError{kAdAlreadyShowing, "another ad is on screen"};
        timeline_.After(0.0, [this, format, info, error] {
            events(format).onDisplayFailed.Raise(info, error);
        });
        return;
    }
    // The ad in hand is spent at once: asking again before it opens already finds none.
    unit.ready = false;
    // Taken before the ad opens, so a second show request in between is already refused.
    onScreen_ = OnScreen{.id = ++lastShowId_, .info = info, .format = format};
    timeline_.After(0.0, [this] { Open(); });
}

void SimulatedMediationSdk::Open() {
    if (!onScreen_ || onScreen_->opened) return;
    OnScreen& ad = *onScreen_;
    ad.opened = true;
    ad.closesAt = timeline_.now() + settings_.fullScreenSeconds;
    // Remembered so that Close lifts the cover only if this ad put it up.
    ad.covered = engine::Engine::HasCurrent();
    if (ad.covered) ScreenCover::Get().Cover();
    history_.Impression(ad.format, ad.info.revenue);
    // The id protects a later ad from this timer. With 5 s ads, if ad 1 is dismissed at 2 s and ad
    // 2 opens at 3 s, the timer due at 5 s finds id 2 and leaves it to close at 8 s.
    timeline_.After(settings_.fullScreenSeconds, [this, id = ad.id] {
        if (onScreen_ && onScreen_->id == id) Close(true);
    });
    const ImpressionData info = ad.info;
    FormatEvents& on = events(ad.format);
    on.onDisplayed.Raise(info);
    on.onRevenuePaid.Raise(info);
}

// Needs an ad in onScreen_; both callers check that first. The `watched` flag is true when the
// full time ran out and false when the ad was dismissed.
void SimulatedMediationSdk::Close(bool watched) {
    OnScreen ad = std::move(*onScreen_);
    // The screen is freed before the events go out, so a listener to onHidden can show the next ad
    // straight away.
    onScreen_.reset();
    if (ad.covered && engine::Engine::HasCurrent()) ScreenCover::Get().Uncover();
    FormatEvents& on = events(ad.format);
    if (watched && ad.format == AdFormat::Rewarded) {
        ++history_[ad.format].rewards;
        on.onReceivedReward.Raise(ad.info, {"reward", 1});
    }
    on.onHidden.Raise(ad.info);
}

std::optional<FullScreenAdState> SimulatedMediationSdk::fullScreenAd() const {
    if (!onScreen_) return std::nullopt;
    // An ad not yet opened has no closing time, so it reports its full length.
    double remaining =
        onScreen_->opened ? onScreen_->closesAt - timeline_.now() : settings_.fullScreenSeconds;
    return FullScreenAdState{onScreen_->format, onScreen_->info.adUnitId,
                             remaining > 0.0 ? remaining : 0.0};
}

bool SimulatedMediationSdk::CloseFullScreenAd() {
    if (!onScreen_ || !onScreen_->opened) return false;
    // True means the request was accepted; the ad closes from the timeline. If asked twice, the
    // second callback finds the ad gone.
    timeline_.After(0.0, [this, id = onScreen_->id] {
        if (onScreen_ && onScreen_->id == id) Close(false);
    });
    return true;
}

bool SimulatedMediationSdk::Click(AdFormat format) {
    std::optional<ImpressionData> tapped;
    if (IsFullScreen(format)) {
        if (onScreen_ && onScreen_->opened && onScreen_->format == format) {
            tapped = onScreen_->info;
        }
    } else {
        // One tap counts for one unit, the first match in the order of units_, even when several
        // banners of the format are up.
        for (auto& [key, unit] : units_) {
            if (unit.format == format && unit.created && unit.visible && unit.ready) {
                tapped = Info(unit);
                break;
            }
        }
    }
    if (!tapped) return false;
    ++history_[format].clicks;
    // The event carries a copy, so it is still raised with the tapped ad's data if that ad closes
    // or refreshes first.
    timeline_.After(0.0, [this, format, info = *tapped] { events(format).onClicked.Raise(info); });
    return true;
}

// --- Units ----------------------------------------------------------------------------------

SimulatedMediationSdk::Unit& SimulatedMediationSdk::UnitFor(AdFormat format,
                                                            std::string_view adUnitId) {
    auto key = std::make_pair(format, std::string(adUnitId));
    auto found = units_.find(key);
    if (found != units_.end()) return found->second;
    Unit& unit = units_[key];
    unit.format = format;
    unit.adUnitId = adUnitId;
    return unit;
}

const SimulatedMediationSdk::Unit* SimulatedMediationSdk::FindUnit(
    AdFormat format, std::string_view adUnitId) const {
    auto found = units_.find(std::make_pair(format, std::string(adUnitId)));
    return found == units_.end() ? nullptr : &found->second;
}

// Revenue is that of the unit's latest fill. The placement stays empty here, and Show fills it in
// for full-screen ads.
ImpressionData SimulatedMediationSdk::Info(const Unit& unit) const {
    return {std::string(kNetworkName),
            unit.adUnitId,
            std::string(FormatLabel(unit.format)),
            unit.revenue,
            {}};
}

}  // namespace sdk

/*
 * Plays the part of an ad network on a simulated clock: requests from the game take the network's
 * mutex, draw their outcome and leave a timer on the timeline. Tick advances that timeline under
 * the lock, and the timers change slots, the history and the screen and queue what the game should
 * hear. The queue is swapped out and run on the callback thread once the lock is released. Ad
 * objects and banner views share a slot with the network, and the slot's status or generation
 * decides whether a late timer still counts. At most one full-screen ad holds the screen at a
 * time.
 */
#include "sdk/sim/SimulatedDirectAdSdk.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "sdk/sim/LoadDraws.h"
#include "sdk/sim/ScreenCover.h"
#include "sdk/sim/Timeline.h"

namespace sdk::sim {
namespace {

// The result picks both the history row and the load draws a banner uses. Sizes other than the
// medium rectangle, adaptive ones included, count as Banner.
AdFormat BannerFormat(const AdSize& size) {
    return size == AdSize::MediumRectangle ? AdFormat::MRec : AdFormat::Banner;
}

// Close asks this to decide whether an ad watched to its end pays a reward.
bool IsRewardedKind(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Stamps the simulation's domain on load failures and refusals alike, so a handler can tell the
// codes apart from another source's.
AdError Error(int code, std::string message) {
    return {code, std::string(SimulatedDirectAdSdk::kErrorDomain), std::move(message)};
}

}  // namespace

// One loaded full-screen ad as the network keeps it. Guarded by the network's mutex, except
// what never changes after the load (format, unit, response).
struct AdSlot {
    // Show moves Loaded to Showing and Close moves Showing to Used. Destroy may step in at any
    // point and its state sticks, because Show accepts only Loaded and Close leaves a destroyed
    // slot alone.
    enum class Status { Loaded, Showing, Used, Destroyed };

    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    ResponseInfo response;
    // Drawn with the load and kept in whole currency units; ValueOf turns it into millionths when
    // the ad pays.
    double revenue = 0.0;
    Status status = Status::Loaded;
    // Weak because the ad object owns this slot; a strong pointer back would keep both alive for
    // good.
    std::weak_ptr<FullScreenAd> ad;
};

// One banner view as the network keeps it; guarded by the network's mutex.
struct BannerSlot {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdSize size;
    AdPosition position = AdPosition::TopCenter;
    bool visible = true;
    // Set by the first filled answer. A later refresh that fails leaves it set, so the view still
    // counts as having an ad in it.
    bool loaded = false;
    bool seen = false;  // the loaded ad has paid its impression
    bool destroyed = false;
    // Counts the loads started. Answer and refresh timers carry the value they were made with and
    // do nothing once it has moved on: a second LoadAd makes it 2, and the answer to load 1 is
    // dropped.
    std::uint64_t generation = 0;
    double revenue = 0.0;
    ResponseInfo response;
    std::weak_ptr<BannerView> view;
};

// The simulation's state, shared with the ad objects it hands out (which keep it only weakly,
// so an ad that outlives the network simply does nothing). Everything runs under `mutex`;
// what must reach the game is queued in `deliveries` and run on the callback thread after the
// tick lets go of the lock, so a callback may call straight back into the network.
class DirectNetwork : public std::enable_shared_from_this<DirectNetwork> {
public:
    // The draws read their seed from the member, not from the moved-from parameter, so `settings`
    // has to stay declared before `draws`. The event is held by reference and must outlive the
    // network's deliveries.
    DirectNetwork(SimulationSettings initial, Event<DirectAdSdk::AppState>& appStateChanged)
        : settings(std::move(initial)), draws(settings.seed), appStateChanged_(appStateChanged) {}

    mutable std::mutex mutex;
    SimulationSettings settings;
    LoadDraws draws;
    Timeline timeline;
    AdHistory history;
    bool initialized = false;
    bool iosPauseOnBackground = false;
    bool inspectorOpen = false;
    std::vector<std::function<void()>> deliveries;

    struct OnScreen {
        // Unique to one show. Close timers carry it, so they can tell whether the ad now on screen
        // is still the one they were set for.
        std::uint64_t id = 0;
        std::shared_ptr<AdSlot> slot;
        std::shared_ptr<FullScreenAd> ad;  // kept alive while it is up
        RewardCallback onEarned;
        // False between Show and the timer that runs Open. In that gap the screen is already
        // taken, but the ad can be neither clicked nor closed by the player.
        bool opened = false;
        // Remembers whether Open really covered the app, so that Close takes away only a cover
        // this ad put up.
        bool covered = false;
        double closesAt = 0.0;
    };
    std::optional<OnScreen> onScreen;
    // A view the game has let go of is gone from the screen too.
    std::vector<std::weak_ptr<BannerSlot>> banners;

    // Call with the mutex held. Work is queued in call order and must capture what it needs by
    // value or by owning pointer, since it runs after the lock is gone.
    void Deliver(std::function<void()> work) { deliveries.push_back(std::move(work)); }

    // The counter is shared by full-screen and banner ads, so no two filled loads of one network
    // get the same response id; the first is "sim-response-1".
    ResponseInfo NewResponse(AdFormat format) {
        return {"sim-response-" + std::to_string(++responses_),
                AdapterResponseInfo{"sim-source-direct",
                                    "sim-instance-" + std::string(FormatWord(format)),
                                    std::string(SimulatedDirectAdSdk::kAdSourceName)}};
    }

    // Rounds to the nearest millionth instead of cutting off, so a product that lands just below a
    // whole number is not one short: 0.0125 becomes 12500.
    AdValue ValueOf(double revenue) const {
        return {std::llround(revenue * 1e6), AdValue::Precision::Precise, "USD"};
    }

    template <class Concrete, class Interface>
    void Load(AdFormat format, std::string_view adUnitId, LoadCallback<Interface> onLoaded);
    void Show(const std::shared_ptr<AdSlot>& slot, RewardCallback onEarned);
    void Open();
    void Close(bool watched);

    void LoadBanner(const std::shared_ptr<BannerSlot>& slot);
    void AnswerBanner(const std::shared_ptr<BannerSlot>& slot, const LoadOutcome& outcome);
    void SeeBanner(BannerSlot& slot);

    // The notifier speaks of the app leaving and coming back, not of its own ads.
    void PollAppState() {
        if (!engine::Engine::HasCurrent()) return;
        bool backgrounded = ScreenCover::Get().backgrounded();
        // Raises on a change alone. The remembered state starts as foreground, so an app that
        // begins in the foreground hears nothing until it first leaves.
        if (backgrounded == backgrounded_) return;
        backgrounded_ = backgrounded;
        auto state =
            backgrounded ? DirectAdSdk::AppState::Background : DirectAdSdk::AppState::Foreground;
        Deliver([&event = appStateChanged_, state] { event.Raise(state); });
    }

private:
    Event<DirectAdSdk::AppState>& appStateChanged_;
    std::uint64_t responses_ = 0;
    std::uint64_t lastShowId_ = 0;
    bool backgrounded_ = false;
};

// --- Ad objects -----------------------------------------------------------------------------

template <class Interface>
class SimulatedAd : public Interface {
public:
    SimulatedAd(std::weak_ptr<DirectNetwork> network, std::shared_ptr<AdSlot> slot)
        : network_(std::move(network)), slot_(std::move(slot)) {}

    AdFormat format() const override { return slot_->format; }
    std::string adUnitId() const override { return slot_->adUnitId; }
    ResponseInfo GetResponseInfo() const override { return slot_->response; }

    // Looks at this ad's own status and not at the screen: it stays true while another ad is up,
    // even though Show would then be refused with kAnotherAdShowing.
    bool CanShowAd() const override {
        auto network = network_.lock();
        if (!network) return false;
        std::lock_guard lock(network->mutex);
        ThrowIfSet(network->settings, "canShow", slot_->format);
        return slot_->status == AdSlot::Status::Loaded;
    }

    // Marks the slot and touches nothing else. An ad already on screen stays there until Close
    // runs, which then lifts the cover but delivers neither reward nor closed event.
    void Destroy() override {
        auto network = network_.lock();
        if (!network) return;
        std::lock_guard lock(network->mutex);
        ThrowIfSet(network->settings, "destroy", slot_->format);
        slot_->status = AdSlot::Status::Destroyed;
    }

protected:
    // Takes the lock for DirectNetwork::Show, which expects it held. `network` is declared before
    // the lock, so the mutex is released before this reference to its owner is dropped.
    void ShowWith(RewardCallback onEarned) {
        auto network = network_.lock();
        if (!network) return;
        std::lock_guard lock(network->mutex);
        network->Show(slot_, std::move(onEarned));
    }

private:
    std::weak_ptr<DirectNetwork> network_;
    std::shared_ptr<AdSlot> slot_;
};

class SimulatedInterstitial final : public SimulatedAd<InterstitialAd> {
public:
    using SimulatedAd::SimulatedAd;
    // There is nothing to earn here; Close tests the callback before calling it, so an empty one
    // is fine.
    void Show() override { ShowWith({}); }
};

class SimulatedAppOpen final : public SimulatedAd<AppOpenAd> {
public:
    using SimulatedAd::SimulatedAd;
    void Show() override { ShowWith({}); }
};

class SimulatedRewarded final : public SimulatedAd<RewardedAd> {
public:
    using SimulatedAd::SimulatedAd;
    void Show(RewardCallback onEarned) override { ShowWith(std::move(onEarned)); }
};

class SimulatedRewardedInterstitial final : public SimulatedAd<RewardedInterstitialAd> {
public:
    using SimulatedAd::SimulatedAd;
    void Show(RewardCallback onEarned) override { ShowWith(std::move(onEarned)); }
};

class SimulatedBannerView final : public BannerView {
public:
    SimulatedBannerView(std::weak_ptr<DirectNetwork> network, std::shared_ptr<BannerSlot> slot)
        : network_(std::move(network)), slot_(std::move(slot)) {}

    std::string adUnitId() const override { return slot_->adUnitId; }
    AdSize size() const override { return slot_->size; }
    AdPosition position() const override { return slot_->position; }

    // Calling this again before an answer replaces the earlier load, though both count as
    // requested in the history.
    void LoadAd(const AdRequest& /*request*/) override {
        Locked("load", [&](DirectNetwork& network) { network.LoadBanner(slot_); });
    }

    void Show() override {
        Locked("show", [&](DirectNetwork& network) {
            // A view that is already visible returns here, so repeated calls do not schedule a
            // second look at the same ad.
            if (slot_->destroyed || slot_->visible) return;
            slot_->visible = true;
            if (!slot_->loaded || slot_->seen) return;
            // An ad that loaded while hidden has yet to pay. The impression waits for the
            // timeline, which belongs to the network, so the captured reference cannot outlive it.
            network.timeline.After(0.0, [&network, slot = slot_, generation = slot_->generation] {
                // Things may have changed since the timer was set. With Show, Hide, Show before
                // one tick there are two timers: the first pays and sets `seen`, and the second
                // stops here.
                if (slot->generation == generation && slot->visible && !slot->seen &&
                    !slot->destroyed) {
                    network.SeeBanner(*slot);
                }
            });
        });
    }

    // Loading goes on while hidden, because the refresh timers do not look at visibility; an ad
    // that arrives meanwhile waits for Show to pay.
    void Hide() override {
        Locked("hide", [&](DirectNetwork&) { slot_->visible = false; });
    }

    bool isVisible() const override {
        auto network = network_.lock();
        if (!network) return false;
        std::lock_guard lock(network->mutex);
        return slot_->visible;
    }

    void Destroy() override {
        Locked("destroy", [&](DirectNetwork& network) {
            // Load answers and LoadBanner check this flag, so timers still pending for the slot
            // end without starting anything new.
            slot_->destroyed = true;
            slot_->visible = false;
            // Sweeps out expired entries along with this view's own, which keeps the list from
            // growing with views the game has dropped.
            std::erase_if(network.banners, [this](const std::weak_ptr<BannerSlot>& held) {
                auto slot = held.lock();
                return !slot || slot == slot_;
            });
        });
    }

    ResponseInfo GetResponseInfo() const override {
        auto network = network_.lock();
        if (!network) return {};
        std::lock_guard lock(network->mutex);
        return slot_->response;
    }

private:
    // Runs the action under the network's mutex, or not at all once the network is gone. The mutex
    // is not recursive, so an action must not call another method that locks it.
    template <class Action>
    void Locked(std::string_view operation, Action&& action) {
        auto network = network_.lock();
        if (!network) return;
        std::lock_guard lock(network->mutex);
        ThrowIfSet(network->settings, operation, slot_->format);
        action(*network);
    }

    std::weak_ptr<DirectNetwork> network_;
    std::shared_ptr<BannerSlot> slot_;
};

// --- Full-screen ads ------------------------------------------------------------------------

template <class Concrete, class Interface>
void DirectNetwork::Load(AdFormat format, std::string_view adUnitId,
                         LoadCallback<Interface> onLoaded) {
    ThrowIfSet(settings, "load", format);
    ++history[format].loadsRequested;
    // Drawn at the request, not at the answer, so outcomes follow the order of the requests and a
    // change of settings leaves pending loads as they were.
    LoadOutcome outcome = draws.Next(format, settings);
    engine::Log::Info("ad sim: direct " + std::string(FormatWord(format)) +
                      " load requested, answers in " + Seconds(outcome.latency) +
                      " on the network's own thread");
    // The unit id is copied into a string because the caller's view may be gone by the answer. The
    // plain `this` holds, as the timeline is a member of the network and its timers go with it.
    timeline.After(outcome.latency, [this, format, unit = std::string(adUnitId),
                                     onLoaded = std::move(onLoaded), outcome] {
        if (!outcome.filled) {
            ++history[format].loadsFailed;
            AdError error = Error(outcome.error,
                                  "No ad to show (error " + std::to_string(outcome.error) + ").");
            // The history counts the answer whether or not anyone gave a callback.
            if (onLoaded) Deliver([onLoaded, error] { onLoaded(nullptr, error); });
            return;
        }
        ++history[format].loadsFilled;
        auto slot = std::make_shared<AdSlot>();
        slot->format = format;
        slot->adUnitId = unit;
        slot->response = NewResponse(format);
        slot->revenue = outcome.revenue;
        // weak_from_this needs the network to be owned by a shared_ptr, as the SDK's constructor
        // arranges. After this timer the queued delivery alone keeps the ad alive until the game
        // takes it.
        auto ad = std::make_shared<Concrete>(weak_from_this(), slot);
        slot->ad = ad;
        if (onLoaded) Deliver([onLoaded, ad] { onLoaded(ad, std::nullopt); });
    });
}

void DirectNetwork::Show(const std::shared_ptr<AdSlot>& slot, RewardCallback onEarned) {
    ThrowIfSet(settings, "show", slot->format);
    auto ad = slot->ad.lock();
    // The reasons are tried in order: destroyed, then used, then screen taken. Showing the ad that
    // is already up therefore reports kAdAlreadyUsed. An ad refused because of another one stays
    // Loaded and can be shown later.
    if (slot->status != AdSlot::Status::Loaded || onScreen) {
        ++history[slot->format].showsFailed;
        AdError error =
            slot->status == AdSlot::Status::Destroyed
                ? Error(SimulatedDirectAdSdk::kAdDestroyed, "The ad has been destroyed.")
            : slot->status != AdSlot::Status::Loaded
                ? Error(SimulatedDirectAdSdk::kAdAlreadyUsed, "The ad has already been shown.")
                : Error(SimulatedDirectAdSdk::kAnotherAdShowing, "Another ad is on screen.");
        if (ad) Deliver([ad, error] { ad->onFailedToShow.Raise(error); });
        return;
    }
    slot->status = AdSlot::Status::Showing;
    // The screen is claimed now, not when the ad opens, so a second Show before the next tick is
    // refused instead of queueing behind this one.
    onScreen =
        OnScreen{.id = ++lastShowId_, .slot = slot, .ad = ad, .onEarned = std::move(onEarned)};
    // Show may come from another thread, so covering the app is left to the tick.
    timeline.After(0.0, [this] { Open(); });
}

void DirectNetwork::Open() {
    if (!onScreen || onScreen->opened) return;
    OnScreen& up = *onScreen;
    up.opened = true;
    // fullScreenAd works out the time left from this; the closing itself is done by the timer
    // below.
    up.closesAt = timeline.now() + settings.fullScreenSeconds;
    up.covered = engine::Engine::HasCurrent();
    if (up.covered) ScreenCover::Get().Cover();
    const AdSlot& slot = *up.slot;
    history.Impression(slot.format, slot.revenue);
    // The id matters when the player closes early. With 5 s ads, ad 1 opens at 0 and is closed at
    // 2, and ad 2 opens at 3: the timer due at 5 finds id 2 and leaves it up.
    timeline.After(settings.fullScreenSeconds, [this, id = up.id] {
        if (onScreen && onScreen->id == id) Close(true);
    });
    // Destroyed between Show and now: the ad still takes its time on screen, but the game hears
    // nothing of it.
    if (slot.status == AdSlot::Status::Destroyed) return;
    // One delivery for all three, so nothing else can come between opened, impression and paid.
    Deliver([ad = up.ad, value = ValueOf(slot.revenue)] {
        ad->onOpened.Raise();
        ad->onImpressionRecorded.Raise();
        ad->onPaid.Raise(value);
    });
}

// Needs an ad in `onScreen`. `watched` is true when the full time ran out and false when the
// player closed the ad early.
void DirectNetwork::Close(bool watched) {
    OnScreen up = std::move(*onScreen);
    // Moving from an optional leaves it engaged, so this reset is what frees the screen for the
    // next Show.
    onScreen.reset();
    // Comes before the destroyed check, so the app is uncovered even when the ad has no events
    // left to raise.
    if (up.covered && engine::Engine::HasCurrent()) ScreenCover::Get().Uncover();
    AdSlot& slot = *up.slot;
    if (slot.status == AdSlot::Status::Destroyed) return;
    slot.status = AdSlot::Status::Used;
    const bool earned = watched && IsRewardedKind(slot.format);
    if (earned) ++history[slot.format].rewards;
    // The reward goes out ahead of onClosed, so a game that acts on the close already knows what
    // was earned.
    Deliver([ad = up.ad, onEarned = std::move(up.onEarned), earned] {
        if (earned && onEarned) onEarned(Reward{"reward", 1.0});
        ad->onClosed.Raise();
    });
}

// --- Banner views ---------------------------------------------------------------------------

void DirectNetwork::LoadBanner(const std::shared_ptr<BannerSlot>& slot) {
    if (slot->destroyed) return;
    // Retires the pending answer and the pending refresh together. A manual LoadAd thus restarts
    // the refresh cycle instead of running a second one beside it.
    ++slot->generation;
    ++history[slot->format].loadsRequested;
    LoadOutcome outcome = draws.Next(slot->format, settings);
    timeline.After(outcome.latency, [this, slot, generation = slot->generation, outcome] {
        if (slot->generation == generation && !slot->destroyed) AnswerBanner(slot, outcome);
    });
}

void DirectNetwork::AnswerBanner(const std::shared_ptr<BannerSlot>& slot,
                                 const LoadOutcome& outcome) {
    // With the view gone no refresh is scheduled, which ends the cycle, and the answer is not
    // counted.
    auto view = slot->view.lock();
    if (!view) return;
    // A view goes on loading new ads for as long as it lives, failed or not.
    if (settings.bannerRefreshSeconds > 0.0) {
        // Set before the outcome is looked at, so a failed load is followed by another. The wait
        // runs from the answer: with a refresh of 30 s and a latency of 1 s, loads start 31 s
        // apart. Zero or less turns refreshing off.
        timeline.After(settings.bannerRefreshSeconds, [this, slot, generation = slot->generation] {
            if (slot->generation == generation) LoadBanner(slot);
        });
    }
    if (!outcome.filled) {
        ++history[slot->format].loadsFailed;
        AdError error =
            Error(outcome.error, "No ad to show (error " + std::to_string(outcome.error) + ").");
        Deliver([view, error] { view->onLoadFailed.Raise(error); });
        return;
    }
    ++history[slot->format].loadsFilled;
    slot->loaded = true;
    // A new ad has its own impression to pay, whatever the previous one did.
    slot->seen = false;
    slot->revenue = outcome.revenue;
    slot->response = NewResponse(slot->format);
    // Queued before SeeBanner adds its events, so the view reports the load ahead of the
    // impression and the payment.
    Deliver([view] { view->onLoaded.Raise(); });
    if (slot->visible) SeeBanner(*slot);
}

// The callers check that the ad is loaded and visible. Marking it seen first is what limits each
// loaded ad to one impression.
void DirectNetwork::SeeBanner(BannerSlot& slot) {
    slot.seen = true;
    history.Impression(slot.format, slot.revenue);
    if (auto view = slot.view.lock()) {
        Deliver([view, value = ValueOf(slot.revenue)] {
            view->onImpressionRecorded.Raise();
            view->onPaid.Raise(value);
        });
    }
}

}  // namespace sdk::sim

namespace sdk {

using sim::DirectNetwork;

// The event is inherited from a base class, so it is built before the network that refers to it
// and destroyed after it.
SimulatedDirectAdSdk::SimulatedDirectAdSdk(SimulationSettings settings)
    : network_(std::make_shared<DirectNetwork>(std::move(settings), onAppStateChanged)) {}

SimulatedDirectAdSdk::~SimulatedDirectAdSdk() = default;

// Timers run before the queue is taken, so what they deliver goes out in this same tick. What
// callbacks queue while the batch runs waits for the next one.
void SimulatedDirectAdSdk::Tick(double realSeconds) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(network_->mutex);
        network_->timeline.Advance(realSeconds);
        network_->PollAppState();
        batch.swap(network_->deliveries);
    }
    // Must stay outside the lock: the tick waits for callbacks running on another thread, and one
    // that called into the SDK would wait for this mutex forever.
    callbacks_.RunAll(std::move(batch));
}

void SimulatedDirectAdSdk::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    std::lock_guard lock(network_->mutex);
    ThrowIfSet(network_->settings, "initialize");
    // A plain pointer, because the timer is stored inside the network: a shared_ptr here would
    // make the network own itself until the timer ran.
    network_->timeline.After(0.0, [network = network_.get(), onComplete = std::move(onComplete)] {
        network->initialized = true;
        network->Deliver([onComplete] {
            if (onComplete) onComplete({{{std::string(kAdSourceName), true}}});
        });
    });
}

void SimulatedDirectAdSdk::SetIosAppPauseOnBackground(bool pause) {
    std::lock_guard lock(network_->mutex);
    network_->iosPauseOnBackground = pause;
}

void SimulatedDirectAdSdk::RunOnMainThread(std::function<void()> action) {
    engine::MainThread::Post(std::move(action));
}

void SimulatedDirectAdSdk::LoadInterstitial(std::string_view adUnitId, const AdRequest&,
                                            LoadCallback<InterstitialAd> onLoaded) {
    std::lock_guard lock(network_->mutex);
    // The template argument picks the ad class handed to the game. Load expects the mutex to be
    // held, which is why this and its sibling methods lock first.
    network_->Load<sim::SimulatedInterstitial>(AdFormat::Interstitial, adUnitId,
                                               std::move(onLoaded));
}

void SimulatedDirectAdSdk::LoadRewarded(std::string_view adUnitId, const AdRequest&,
                                        LoadCallback<RewardedAd> onLoaded) {
    std::lock_guard lock(network_->mutex);
    network_->Load<sim::SimulatedRewarded>(AdFormat::Rewarded, adUnitId, std::move(onLoaded));
}

void SimulatedDirectAdSdk::LoadRewardedInterstitial(std::string_view adUnitId, const AdRequest&,
                                                    LoadCallback<RewardedInterstitialAd> onLoaded) {
    std::lock_guard lock(network_->mutex);
    network_->Load<sim::SimulatedRewardedInterstitial>(AdFormat::RewardedInterstitial, adUnitId,
                                                       std::move(onLoaded));
}

void SimulatedDirectAdSdk::LoadAppOpen(std::string_view adUnitId, const AdRequest&,
                                       LoadCallback<AppOpenAd> onLoaded) {
    std::lock_guard lock(network_->mutex);
    network_->Load<sim::SimulatedAppOpen>(AdFormat::AppOpen, adUnitId, std::move(onLoaded));
}

std::shared_ptr<BannerView> SimulatedDirectAdSdk::CreateBannerView(std::string_view adUnitId,
                                                                   AdSize size,
                                                                   AdPosition position) {
    std::lock_guard lock(network_->mutex);
    AdFormat format = sim::BannerFormat(size);
    ThrowIfSet(network_->settings, "create", format);
    // The slot starts visible but empty and no load is started here. The first filled LoadAd
    // therefore pays at once unless the view was hidden before.
    auto slot = std::make_shared<sim::BannerSlot>();
    slot->format = format;
    slot->adUnitId = adUnitId;
    slot->size = size;
    slot->position = position;
    auto view = std::make_shared<sim::SimulatedBannerView>(network_, slot);
    slot->view = view;
    // The list holds slots weakly, so the caller owns the view. Its order is the order of
    // creation, which decides which banner Click reaches first.
    network_->banners.push_back(slot);
    return view;
}

AdSize SimulatedDirectAdSdk::CurrentOrientationAnchoredAdaptiveSize(int width) const {
    // Works in density-independent units: a 1080 × 1920 screen at density 3 is 360 × 640. Portrait
    // gives 0.15 × 360 = 54, so the full width yields 360 × 54; a width of 320 gives 48, raised to
    // 50.
    const double density = engine::Screen::density();
    const double screenWidth = engine::Screen::width() / density;
    const double screenHeight = engine::Screen::height() / density;
    const double widthDp = width == AdSize::kFullWidth ? screenWidth : width;
    // Orientation comes from the screen, not from the width asked for.
    const bool landscape = screenWidth > screenHeight;
    const double height = std::clamp(0.15 * (landscape ? screenHeight : widthDp), 50.0, 90.0);
    return {static_cast<int>(std::lround(widthDp)), static_cast<int>(std::lround(height)),
            AdSize::Kind::AnchoredAdaptive};
}

void SimulatedDirectAdSdk::OpenAdInspector(InspectorCallback onClosed) {
    std::lock_guard lock(network_->mutex);
    ThrowIfSet(network_->settings, "inspector");
    DirectNetwork& network = *network_;
    std::optional<AdError> refusal;
    if (!network.initialized) refusal = sim::Error(kNotInitialized, "The SDK is not initialised.");
    if (network.inspectorOpen) {
        refusal = sim::Error(kInspectorAlreadyOpen, "The ad inspector is already open.");
    }
    if (refusal) {
        // Refusals are queued too, so the callback does not run inside this call, where the mutex
        // is held.
        if (onClosed) network.Deliver([onClosed, error = *refusal] { onClosed(error); });
        return;
    }
    // Set at once, so a second call before the next tick is already refused.
    network.inspectorOpen = true;
    network.timeline.After(network.settings.fullScreenSeconds, [&network, onClosed] {
        network.inspectorOpen = false;
        if (onClosed) network.Deliver([onClosed] { onClosed(std::nullopt); });
    });
}

SimulationSettings SimulatedDirectAdSdk::settings() const {
    std::lock_guard lock(network_->mutex);
    return network_->settings;
}

void SimulatedDirectAdSdk::SetSettings(SimulationSettings settings) {
    std::lock_guard lock(network_->mutex);
    // The same seed lets the draws run on from where they are, so changing a latency does not
    // replay earlier outcomes. The seed is read before the settings are moved away.
    if (settings.seed != network_->draws.seed()) network_->draws.Reseed(settings.seed);
    // Times read later follow the new values: an ad that was shown but has not opened yet stays up
    // for the new fullScreenSeconds.
    network_->settings = std::move(settings);
}

AdHistory SimulatedDirectAdSdk::history() const {
    std::lock_guard lock(network_->mutex);
    return network_->history;
}

// Turns true at the tick after Initialize, not during the call.
bool SimulatedDirectAdSdk::IsInitialized() const {
    std::lock_guard lock(network_->mutex);
    return network_->initialized;
}

bool SimulatedDirectAdSdk::iosAppPauseOnBackground() const {
    std::lock_guard lock(network_->mutex);
    return network_->iosPauseOnBackground;
}

bool SimulatedDirectAdSdk::inspectorOpen() const {
    std::lock_guard lock(network_->mutex);
    return network_->inspectorOpen;
}

double SimulatedDirectAdSdk::now() const {
    std::lock_guard lock(network_->mutex);
    return network_->timeline.now();
}

std::optional<FullScreenAdState> SimulatedDirectAdSdk::fullScreenAd() const {
    std::lock_guard lock(network_->mutex);
    const auto& up = network_->onScreen;
    if (!up) return std::nullopt;
    // Before opening, the whole time is left. An ad opened at 10 for 5 s closes at 15, so at 12 it
    // has 3 left.
    double remaining =
        up->opened ? up->closesAt - network_->timeline.now() : network_->settings.fullScreenSeconds;
    return FullScreenAdState{up->slot->format, up->slot->adUnitId, std::max(remaining, 0.0)};
}

// True means the close is under way; the ad stays up until the next tick. A second call before
// then also returns true, and its timer finds nothing to close.
bool SimulatedDirectAdSdk::CloseFullScreenAd() {
    std::lock_guard lock(network_->mutex);
    DirectNetwork& network = *network_;
    if (!network.onScreen || !network.onScreen->opened) return false;
    // The app resumes on the main thread, at the next tick, whoever closed the ad.
    network.timeline.After(0.0, [&network, id = network.onScreen->id] {
        if (network.onScreen && network.onScreen->id == id) network.Close(false);
    });
    return true;
}

// Reaches one ad at most and returns false when nothing of that format can be tapped; clicks are
// counted for accepted taps alone.
bool SimulatedDirectAdSdk::Click(AdFormat format) {
    std::lock_guard lock(network_->mutex);
    DirectNetwork& network = *network_;
    if (IsFullScreen(format)) {
        const auto& up = network.onScreen;
        if (!up || !up->opened || up->slot->format != format) return false;
        ++network.history[format].clicks;
        network.Deliver([ad = up->ad] { ad->onClicked.Raise(); });
        return true;
    }
    for (const auto& held : network.banners) {
        auto slot = held.lock();
        if (!slot || slot->format != format || !slot->visible || !slot->loaded) continue;
        ++network.history[format].clicks;
        // A pending timer can hold the slot after its view has gone, so the view needs a check of
        // its own.
        if (auto view = slot->view.lock()) {
            // A tap on a banner opens the advertiser's page over the app, and the player comes
            // back from it.
            network.Deliver([view] {
                view->onClicked.Raise();
                view->onOpened.Raise();
                view->onClosed.Raise();
            });
        }
        return true;
    }
    return false;
}

// A hidden view is left out, and so is one still waiting for its first ad.
std::vector<BannerState> SimulatedDirectAdSdk::visibleBanners() const {
    std::lock_guard lock(network_->mutex);
    std::vector<BannerState> up;
    for (const auto& held : network_->banners) {
        auto slot = held.lock();
        if (!slot || !slot->visible || !slot->loaded) continue;
        up.push_back(
            {slot->format, slot->adUnitId, slot->position, slot->size.width, slot->size.height});
    }
    return up;
}

}  // namespace sdk

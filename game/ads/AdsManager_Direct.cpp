/*
 * Loads and shows the direct network's banners, interstitial, rewarded and app-open ads, holding
 * one object of each kind in a member. The first frame initialises the installed service; its
 * answer starts a routine that loads the simple banner, the interstitial and the rewarded video in
 * turn, while the other kinds load on request. A finished full-screen load comes back through
 * `OnMain`, which stores the ad and attaches its listeners on the main thread. A full-screen show
 * plays the held ad if the network says it can be shown, and otherwise asks for a load that serves
 * a later request.
 */
#include "game/ads/AdsManager_Direct.h"

#include <thread>

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/ads/Guarded.h"
#include "game/analytics/AttributionCallScript.h"

namespace game {

engine::Ref<AdsManager_Direct> AdsManager_Direct::ins;

namespace {

using Self = engine::Ref<AdsManager_Direct>;

// A static inside the function is created on first use, so `SetSdk` works even when called while
// other globals are still being initialised. It is returned by reference so that `SetSdk` can
// assign to it.
std::shared_ptr<sdk::DirectAdSdk>& Installed() {
    static std::shared_ptr<sdk::DirectAdSdk> service;
    return service;
}

// The network calls back on a thread of its own. Everything it tells us is carried to the main
// thread first, and dropped there if the manager has gone in the meantime.
template <class Work>
void OnMain(Self self, Work work) {
    // Read here, on the thread that raised the callback; inside the posted work the same call
    // would give the main thread's id. A difference between the two shows that the callback really
    // crossed threads.
    const std::thread::id raisedOn = std::this_thread::get_id();
    engine::MainThread::Post([self, work = std::move(work), raisedOn]() mutable {
        AdsManager_Direct* manager = self.get();
        if (!manager) return;
        if (raisedOn != std::this_thread::get_id()) {
            engine::Log::Info(
                "ad sim: a direct network callback from its own thread, handled on the main "
                "thread");
        }
        work(*manager);
    });
}

constexpr std::string_view kNetwork = "Direct ad network";

// The answer starts as false and is only overwritten once the network has replied, so a query that
// fails part way counts as "cannot show" and the caller goes on to load another ad.
bool CanShow(const sdk::FullScreenAd& ad) {
    bool can = false;
    Guarded(kNetwork, [&] { can = ad.CanShowAd(); });
    return can;
}

// The amount is printed in micros as the network gives it, without conversion: 0.0025 of a
// currency unit appears as 2500.
std::string PaidLine(std::string_view text, const sdk::AdValue& value) {
    return std::string(text) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.valueMicros);
}

// Attribution reads the response details of the ad objects held here, so this runs on the main
// thread only. It reports even with no attribution component in the scene.
void ReportPaid(const sdk::AdValue& value, int adType) {
    // The same number goes in twice, once as the enum and once raw. `AdType` has a fixed
    // underlying type, so the cast is well defined even for a number that has no enumerator. The
    // constants below feed this cast and cannot be renumbered freely.
    AttributionCallScript::HandleAdPaidEvent(value, static_cast<AdType>(adType), adType);
}

// Attribution's numbering of the ad kinds this manager reports.
constexpr int kRectBanner = 0, kReward = 1, kAppOpen = 2, kInterstitial = 3, kBanner = 5;

// The texts of one full-screen format's events; the paid text also names its attribution type.
struct FullScreenTexts {
    // The texts are bare pointers that the listeners copy and read later, when the posted work
    // runs. They must therefore point at storage that lasts for the whole program, as string
    // literals do, never at the buffer of a temporary string.
    const char* opened;
    const char* closed;
    const char* impression;
    const char* click;
    const char* failed;
    const char* paid;
    // Empty means the paid event is printed but not passed to attribution, as with the rewarded
    // interstitial below.
    std::optional<int> attribution;
};

const FullScreenTexts kInterstitialTexts{"Interstitial ad opening.",
                                         "Interstitial ad closed.",
                                         "Interstitial ad recorded an impression.",
                                         "Interstitial ad recorded a click.",
                                         "Interstitial ad failed to show with error: ",
                                         "Interstitial ad received a paid event.",
                                         kInterstitial};
const FullScreenTexts kRewardedTexts{"Rewarded ad opening.",
                                     "Rewarded ad closed.",
                                     "Rewarded ad recorded an impression.",
                                     "Rewarded ad recorded a click.",
                                     "Rewarded ad failed to show with error: ",
                                     "Rewarded ad received a paid event.",
                                     kReward};
const FullScreenTexts kRewardedInterTexts{"Rewarded interstitial ad opening.",
                                          "Rewarded interstitial ad closed.",
                                          "Rewarded interstitial ad recorded an impression.",
                                          "Rewarded interstitial ad recorded a click.",
                                          "Rewarded interstitial ad failed to show with error: ",
                                          "Rewarded interstitial ad received a paid event.",
                                          std::nullopt};
const FullScreenTexts kAppOpenTexts{"App open ad opened.",
                                    "App open ad closed.",
                                    "App open ad recorded an impression.",
                                    "App open ad recorded a click.",
                                    "App open ad failed to show with error: ",
                                    "App open ad received a paid event.",
                                    kAppOpen};

// `onImpression` runs on the main thread after the impression line.
template <class OnImpression>
void Listen(Self self, sdk::FullScreenAd& ad, const FullScreenTexts& texts,
            OnImpression onImpression) {
    // Makes a handler that prints one fixed text. The returned lambda holds its own copies of
    // `self` and `text`, because it stays on the ad long after this function has returned.
    auto line = [self](const char* text) {
        return
            [self, text] { OnMain(self, [text](AdsManager_Direct& m) { m.PrintStatus(text); }); };
    };
    // The handlers are attached to this one ad object, so every newly loaded ad has to go through
    // here again; nothing carries over from the ad it replaces.
    ad.onOpened.Add(line(texts.opened));
    ad.onClosed.Add(line(texts.closed));
    ad.onClicked.Add(line(texts.click));
    ad.onImpressionRecorded.Add([self, text = texts.impression, onImpression] {
        OnMain(self, [text, onImpression](AdsManager_Direct& m) {
            m.PrintStatus(text);
            onImpression(m);
        });
    });
    ad.onFailedToShow.Add([self, text = texts.failed](const sdk::AdError& error) {
        // The message is copied into the posted work because `error` is only a reference to the
        // network's object, which need not exist any more when the main thread gets to it.
        OnMain(self, [text, message = error.message](AdsManager_Direct& m) {
            m.PrintStatus(text + message);
        });
    });
    ad.onPaid.Add([self, text = texts.paid, type = texts.attribution](const sdk::AdValue& value) {
        OnMain(self, [text, type, value](AdsManager_Direct& m) {
            // Attribution is told first and independently of `printLogs`, which silences only the
            // status line that follows.
            if (type) ReportPaid(value, *type);
            m.PrintStatus(PaidLine(text, value));
        });
    });
}

}  // namespace

// Methods ask for the service afresh each time they run, so a replacement is used from the next
// call on. Views and ads already held still come from the earlier service. Passing null uninstalls
// it, after which load requests return early.
void AdsManager_Direct::SetSdk(std::shared_ptr<sdk::DirectAdSdk> service) {
    Installed() = std::move(service);
}

// A borrowed pointer: the shared pointer set by `SetSdk` keeps the service alive, so the result
// should not be kept across a later `SetSdk`. It is null when nothing is installed, which callers
// must check.
sdk::DirectAdSdk* AdsManager_Direct::Sdk() {
    return Installed().get();
}

// --- Start-up and lifecycle ------------------------------------------------------------------

void AdsManager_Direct::OnFirstFrame() {
    // The first manager to get here keeps the slot; another one started while it is filled does
    // not take it over.
    if (!ins) ins = this;
    // Has to come before `Initialize`, since the loads that follow its answer read the ad unit ids
    // from the members at that moment.
    CheckIF_TestAds();
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Self self(this);
    Guarded(kNetwork, [&] {
        service->SetIosAppPauseOnBackground(true);
        // The status itself is not looked at: whatever it holds, the answer leads to
        // `OnInitialized` and the start-up loads.
        service->Initialize([self](const sdk::InitializationStatus&) {
            OnMain(self, [](AdsManager_Direct& m) { m.OnInitialized(); });
        });
    });
}

void AdsManager_Direct::OnInitialized() {
    PrintStatus("Initialization complete.");
    // If the service reports completion more than once, the sequence already running is stopped
    // and restarted, so two of them never load side by side.
    StopRoutine(adLoad_Cor);
    adLoad_Cor = StartRoutine(LoadOnStart());
}

// Both handles are stopped so that neither the remaining start-up loads nor a delayed app-open ad
// fires while this component is inactive.
void AdsManager_Direct::OnDeactivate() {
    StopRoutine(adLoad_Cor);
    StopRoutine(appOpenDelay_Cor);
}

void AdsManager_Direct::OnDestroy() {
    // The stored pointer is compared before it is used: if another service has been installed
    // since, the old one may already be destroyed, and a removal through it would touch freed
    // memory.
    if (subscribedTo_ && subscribedTo_ == Sdk())
        subscribedTo_->onAppStateChanged.Remove(stateToken_);
    subscribedTo_ = nullptr;
}

// Overwrites the configured ids in the members themselves, so the real ones are gone for the rest
// of this object's life. `testAds` must be set before the first frame, because this runs once
// there.
void AdsManager_Direct::CheckIF_TestAds() {
    if (!testAds) return;
    using sdk::AdFormat;
    auto test = [](AdFormat format) { return std::string(sdk::DirectAdSdk::TestAdUnitId(format)); };
    appOpenID = test(AdFormat::AppOpen);
    bannerID_simple = test(AdFormat::Banner);
    // All three banners share one test id; what sets them apart is the size given to
    // `CreateBannerView`, not the id.
    bannerID_MedRec = test(AdFormat::Banner);
    bannerID_Adoptive = test(AdFormat::Banner);
    interstitialIDs = test(AdFormat::Interstitial);
    rewardedID_Video = test(AdFormat::Rewarded);
    rewardedID_Inter = test(AdFormat::RewardedInterstitial);
}

// Spreads the requests out: the banner goes at 0 s, the interstitial at 0.15 s and the rewarded
// video at 5.15 s. A rewarded request made before then finds nothing held and starts its own load.
engine::Routine AdsManager_Direct::LoadOnStart() {
    LoadSimpleBanner();
    co_await engine::Wait(0.15);
    LoadInterstitialAds();
    co_await engine::Wait(5.0);
    LoadRV();
}

// Errors and progress alike go out at info level, and only with `printLogs` on. A few messages in
// the show methods call the log directly and appear regardless.
void AdsManager_Direct::PrintStatus(std::string_view text) {
    if (printLogs) engine::Log::Info(text);
}

void AdsManager_Direct::HideRewardAdNot() {}

// --- Banners ---------------------------------------------------------------------------------

void AdsManager_Direct::LoadSimpleBanner() {
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Self self(this);
    Guarded(kNetwork, [&] {
        // A view left behind would stay on screen with nothing able to hide it again.
        if (bannerView_Simple) bannerView_Simple->Destroy();
        bannerView_Simple = service->CreateBannerView(bannerID_simple, sdk::AdSize::Banner,
                                                      sdk::AdPosition::TopRight);
        // Attached before `LoadAd`, so a paid event cannot arrive ahead of its listener. This
        // banner reports to attribution only and prints no status line.
        bannerView_Simple->onPaid.Add([self](const sdk::AdValue& value) {
            OnMain(self, [value](AdsManager_Direct&) { ReportPaid(value, kBanner); });
        });
        bannerView_Simple->LoadAd(sdk::AdRequest{});
    });
}

void AdsManager_Direct::LoadMRecBanner() {
    PrintStatus("Requesting Banner ad.");
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Guarded(kNetwork, [&] {
        if (bannerView_MidRec) bannerView_MidRec->Destroy();
        bannerView_MidRec = service->CreateBannerView(bannerID_MedRec, sdk::AdSize::MediumRectangle,
                                                      sdk::AdPosition::BottomLeft);
        ListenMRec(*bannerView_MidRec);
        bannerView_MidRec->LoadAd(sdk::AdRequest{});
        // Hidden straight after the request, so loading ahead of time does not put the rectangle
        // on screen; `ShowBanner` with the rectangle size reveals it.
        bannerView_MidRec->Hide();
    });
}

void AdsManager_Direct::LoadDirect_AdoptiveBanner() {
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Guarded(kNetwork, [&] {
        // The size is computed for the screen's orientation at this moment, which is why it is
        // asked for on every load instead of being kept.
        sdk::AdSize size = service->CurrentOrientationAnchoredAdaptiveSize(sdk::AdSize::kFullWidth);
        if (bannerView_adoptive) bannerView_adoptive->Destroy();
        bannerView_adoptive =
            service->CreateBannerView(bannerID_Adoptive, size, sdk::AdPosition::BottomCenter);
        ListenAdoptive(*bannerView_adoptive);
        // Unlike the rectangle, this view is not hidden after its request, so `ShowAdoptiveBanner`
        // needs nothing more than this load when no view exists yet.
        bannerView_adoptive->LoadAd(sdk::AdRequest{});
    });
}

// Must run before `LoadAd` on the same view, so that even an immediate answer finds its handlers.
// Each new view needs its own call, as the handlers go with the view they were added to.
void AdsManager_Direct::ListenMRec(sdk::BannerView& view) {
    Self self(this);
    auto line = [self](const char* text) {
        return
            [self, text] { OnMain(self, [text](AdsManager_Direct& m) { m.PrintStatus(text); }); };
    };
    view.onLoaded.Add(line("MRec Banner ad loaded."));
    view.onLoadFailed.Add([self](const sdk::AdError& error) {
        OnMain(self, [message = error.message](AdsManager_Direct& m) {
            m.PrintStatus("MRec Banner ad failed to load with error: " + message);
        });
    });
    view.onImpressionRecorded.Add(line("MRec Banner ad recorded an impression."));
    view.onClicked.Add(line("MRec Banner ad recorded a click."));
    view.onOpened.Add(line("MRec Banner ad opening."));
    view.onClosed.Add(line("MRec Banner ad closed."));
    view.onPaid.Add([self](const sdk::AdValue& value) {
        OnMain(self, [value](AdsManager_Direct& m) {
            ReportPaid(value, kRectBanner);
            m.PrintStatus(PaidLine("MRec Banner ad received a paid event.", value));
        });
    });
}

// Follows only the outcome of the load, for the status log; the error text is copied because the
// reference ends with the callback.
void AdsManager_Direct::ListenAdoptive(sdk::BannerView& view) {
    Self self(this);
    view.onLoaded.Add([self] {
        OnMain(self, [](AdsManager_Direct& m) { m.PrintStatus("Adoptive Banner ad loaded."); });
    });
    view.onLoadFailed.Add([self](const sdk::AdError& error) {
        OnMain(self, [message = error.message](AdsManager_Direct& m) {
            m.PrintStatus("Adoptive Banner ad failed to load with error: " + message);
        });
    });
}

// Handles two sizes and ignores any other without a message. The adaptive banner has its own show
// and hide methods, since its size is computed at load time and cannot be matched against a
// constant.
void AdsManager_Direct::ShowBanner(sdk::AdSize size) {
    if (size == sdk::AdSize::Banner) {
        if (!bannerView_Simple) return;
        Guarded(kNetwork, [&] { bannerView_Simple->Show(); });
        LoadSimpleBanner();
        engine::Log::Info("Showing simple banner number:");
    } else if (size == sdk::AdSize::MediumRectangle) {
        if (bannerView_MidRec) {
            Guarded(kNetwork, [&] { bannerView_MidRec->Show(); });
            PrintStatus("Showing MRec banner number:1");
        } else {
            PrintStatus("NO MRec banner is available to show");
            // The view created here starts hidden, so this call shows nothing yet; a later
            // `ShowBanner` with the same size brings it up.
            LoadMRecBanner();
        }
    }
}

void AdsManager_Direct::HideBanner(sdk::AdSize size) {
    if (size == sdk::AdSize::Banner) {
        if (bannerView_Simple) Guarded(kNetwork, [&] { bannerView_Simple->Hide(); });
    } else if (size == sdk::AdSize::MediumRectangle) {
        if (!bannerView_MidRec) return;
        // The view is kept, so the next show brings the same one back without a new load.
        Guarded(kNetwork, [&] { bannerView_MidRec->Hide(); });
        PrintStatus("Hide MRec banner called");
    }
}

void AdsManager_Direct::DestroyBanner(sdk::AdSize size) {
    if (size == sdk::AdSize::Banner) {
        if (bannerView_Simple) {
            Guarded(kNetwork, [&] { bannerView_Simple->Hide(); });
        } else {
            PrintStatus("No Simple Banner to destroy here");
        }
    } else if (size == sdk::AdSize::MediumRectangle) {
        if (bannerView_MidRec) {
            Guarded(kNetwork, [&] { bannerView_MidRec->Destroy(); });
            // A destroyed view can never show again; without dropping it the next show would
            // report an MRec that never appears and never load another.
            bannerView_MidRec.reset();
        } else {
            PrintStatus("No MRec Banner to destroy here");
        }
    }
}

void AdsManager_Direct::ShowAdoptiveBanner() {
    // A held view is only shown again, never reloaded. The load happens just when there is no view
    // at all.
    if (bannerView_adoptive) {
        Guarded(kNetwork, [&] { bannerView_adoptive->Show(); });
    } else {
        LoadDirect_AdoptiveBanner();
    }
}

void AdsManager_Direct::HideAdoptiveBanner() {
    if (bannerView_adoptive) Guarded(kNetwork, [&] { bannerView_adoptive->Hide(); });
}

// --- Interstitial ----------------------------------------------------------------------------

void AdsManager_Direct::LoadInterstitialAds() {
    PrintStatus("Requesting Interstitial ad.");
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Self self(this);
    Guarded(kNetwork, [&] {
        service->LoadInterstitial(
            interstitialIDs, sdk::AdRequest{},
            [self](std::shared_ptr<sdk::InterstitialAd> ad,
                   const std::optional<sdk::AdError>& error) {
                // Moving the shared pointer into the posted work keeps the ad alive between the
                // network's callback and the main thread. There are three outcomes: an error, no
                // ad and no error, or an ad; only the last replaces the held one, so a failed load
                // leaves an earlier ad in place.
                OnMain(self, [ad = std::move(ad), error](AdsManager_Direct& m) {
                    if (error) {
                        m.PrintStatus("Interstitial ad failed to load with error: " +
                                      error->message);
                    } else if (!ad) {
                        m.PrintStatus("Interstitial ad failed to load.");
                    } else {
                        m.PrintStatus("Interstitial ad loaded.");
                        m.interstitialAds = ad;
                        m.ListenInterstitial(*ad);
                    }
                });
            });
    });
}

// One interstitial per lifetime of this manager: nothing clears `isAdTimeComplete`, so every
// later call only asks for a load.
void AdsManager_Direct::ShowInterstitial() {
    bool showable = false;
    if (interstitialAds && !isAdTimeComplete) {
        Guarded(kNetwork, [&] { showable = interstitialAds->CanShowAd(); });
    }
    if (showable) {
        Guarded(kNetwork, [&] { interstitialAds->Show(); });
        timer = 0.0f;
        isAdTimeComplete = true;
        engine::Log::Info("Showing interstitial number:");
        // The next ad is requested 0.75 s later by a routine of its own, so the load does not
        // compete with the ad that is just opening.
        StartRoutine(WaitForLoad());
        return;
    }
    PostLoadInterstitial();
    engine::Log::Info("Show_Interstitial");
}

void AdsManager_Direct::PostLoadInterstitial() {
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Self self(this);
    Guarded(kNetwork, [&] {
        // This goes through the service's own queue and not `OnMain`, so the lambda has to make
        // the same check itself: the manager may be gone by the time it runs.
        service->RunOnMainThread([self] {
            if (AdsManager_Direct* m = self.get()) m->LoadInterstitialAds();
        });
    });
}

engine::Routine AdsManager_Direct::WaitForLoad() {
    co_await engine::Wait(0.75);
    PostLoadInterstitial();
}

void AdsManager_Direct::ListenInterstitial(sdk::InterstitialAd& ad) {
    // The flag is set when the network records an impression, not when `Show` is called, so an ad
    // that fails to appear leaves it untouched.
    Listen(Self(this), ad, kInterstitialTexts, [](AdsManager_Direct& m) { m.wasShowingAd = true; });
}

// --- Rewarded kinds --------------------------------------------------------------------------

namespace {

// The reward is paid on the main thread, where every screen that owns one lives.
template <class Reload>
sdk::RewardCallback EarnedOnMain(Self self, Reload reload) {
    return [self, reload](const sdk::Reward&) {
        OnMain(self, [reload](AdsManager_Direct& m) {
            // `RewardUser` takes no argument and the network's own reward is ignored; the show
            // methods have put the requested type in `UserReward::rewardType` beforehand. Paying
            // comes before the reload, so the payout does not wait on the next request.
            UserReward::RewardUser();
            m.wasShowingAd = true;
            reload(m);
        });
    };
}

// Loads one rewarded kind and holds what arrives in `slot`.
template <class Ad, class Load, class Hold>
void LoadRewardedKind(Self self, Load load, Hold hold, const char* failedWith, const char* failed,
                      const char* loaded) {
    // `load` is called at once, so it may capture the caller's locals by reference. `hold` runs
    // later on the main thread, after the caller has returned, so it must capture no locals by
    // reference and gets the manager as an argument. It is called only when an ad really arrived.
    load([self, hold, failedWith, failed, loaded](std::shared_ptr<Ad> ad,
                                                  const std::optional<sdk::AdError>& error) {
        OnMain(self,
               [ad = std::move(ad), error, hold, failedWith, failed, loaded](AdsManager_Direct& m) {
                   if (error) {
                       m.PrintStatus(failedWith + error->message);
                   } else if (!ad) {
                       m.PrintStatus(failed);
                   } else {
                       m.PrintStatus(loaded);
                       hold(m, ad);
                   }
               });
    });
}

}  // namespace

void AdsManager_Direct::LoadRV() {
    PrintStatus("Requesting Rewarded ad.");
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Guarded(kNetwork, [&] {
        LoadRewardedKind<sdk::RewardedAd>(
            Self(this),
            [&](sdk::LoadCallback<sdk::RewardedAd> done) {
                service->LoadRewarded(rewardedID_Video, sdk::AdRequest{}, std::move(done));
            },
            [](AdsManager_Direct& m, const std::shared_ptr<sdk::RewardedAd>& ad) {
                // The earlier ad object is released here if nothing else shares it, and the new
                // one gets its own listeners.
                m.rewardedAd = ad;
                m.ListenRewarded(*ad);
            },
            "Rewarded ad failed to load with error: ", "Rewarded ad failed to load.",
            "Rewarded ad loaded.");
    });
}

void AdsManager_Direct::ShowRVideo(UserReward::RewardType type) {
    // One static shared by both rewarded kinds. Every request overwrites it, even one that finds
    // no ad ready.
    UserReward::rewardType = type;
    // An ad object plays once. One closed before its reward is still held (only an earned
    // reward loads the next), and showing it again would fail on every request for good.
    if (rewardedAd && CanShow(*rewardedAd)) {
        Guarded(kNetwork, [&] {
            rewardedAd->Show(EarnedOnMain(Self(this), [](AdsManager_Direct& m) { m.LoadRV(); }));
        });
        return;
    }
    Invoke(&AdsManager_Direct::HideRewardAdNot, 0.85);
    PrintStatus("Rewarded ad is not ready yet.");
    // The ad loaded here does not start by itself when it arrives; the player has to ask again.
    LoadRV();
}

// The start-up routine leaves this kind out, so unless something asks for it earlier, the first
// `ShowRInter` only starts the load.
void AdsManager_Direct::LoadRI() {
    PrintStatus("Requesting Rewarded Interstitial ad.");
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Guarded(kNetwork, [&] {
        LoadRewardedKind<sdk::RewardedInterstitialAd>(
            Self(this),
            [&](sdk::LoadCallback<sdk::RewardedInterstitialAd> done) {
                service->LoadRewardedInterstitial(rewardedID_Inter, sdk::AdRequest{},
                                                  std::move(done));
            },
            [](AdsManager_Direct& m, const std::shared_ptr<sdk::RewardedInterstitialAd>& ad) {
                m.rewardedInterAd = ad;
                m.ListenRewardedInter(*ad);
            },
            "Rewarded interstitial ad failed to load with error: ",
            "Rewarded interstitial ad failed to load.", "Rewarded interstitial ad loaded.");
    });
}

void AdsManager_Direct::ShowRInter(UserReward::RewardType type) {
    UserReward::rewardType = type;
    if (rewardedInterAd && CanShow(*rewardedInterAd)) {
        Guarded(kNetwork, [&] {
            // The earned callback also requests the next ad, because the one playing is used up.
            rewardedInterAd->Show(
                EarnedOnMain(Self(this), [](AdsManager_Direct& m) { m.LoadRI(); }));
        });
        return;
    }
    PrintStatus("Rewarded interstitial ad is not ready yet.");
    LoadRI();
}

void AdsManager_Direct::ListenRewarded(sdk::RewardedAd& ad) {
    // Nothing is done on the impression: for rewarded kinds `wasShowingAd` is set when the reward
    // is earned, in `EarnedOnMain`.
    Listen(Self(this), ad, kRewardedTexts, [](AdsManager_Direct&) {});
}

void AdsManager_Direct::ListenRewardedInter(sdk::RewardedInterstitialAd& ad) {
    Listen(Self(this), ad, kRewardedInterTexts, [](AdsManager_Direct&) {});
}

// --- App-open --------------------------------------------------------------------------------

void AdsManager_Direct::LoadAppOpen() {
    // The form for callers that want failures contained. `ShowAppOpenAd` uses the throwing one
    // instead, so that a failed load reaches its own catch block and is printed there.
    Guarded(kNetwork, [&] { LoadAppOpenOrThrow(); });
}

void AdsManager_Direct::LoadAppOpenOrThrow() {
    PrintStatus("Requesting App Open ad.");
    if (appOpenAd) {
        // Dropped even when the network refuses to destroy it: a new load replaces it anyway.
        std::shared_ptr<sdk::AppOpenAd> old = std::move(appOpenAd);
        // The move has already emptied `appOpenAd`. If this throws, the load below is skipped, but
        // the next call finds nothing to destroy and goes straight on to load.
        old->Destroy();
    } else {
        PrintStatus("No AppOpen is available to destroy");
    }
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Self self(this);
    service->LoadAppOpen(
        appOpenID, sdk::AdRequest{},
        [self](std::shared_ptr<sdk::AppOpenAd> ad, const std::optional<sdk::AdError>& error) {
            OnMain(self, [ad = std::move(ad), error](AdsManager_Direct& m) {
                if (error) {
                    m.PrintStatus("App open ad failed to load with error: " + error->message);
                } else if (!ad) {
                    m.PrintStatus("App open ad failed to load.");
                } else {
                    m.PrintStatus("App Open ad loaded. Please background the app and return.");
                    m.appOpenAd = ad;
                    // The lifetime is counted from the ad's arrival on the main thread, not from
                    // the request, and is set along with the ad so that the time belongs to the
                    // one held.
                    m.appOpenExpireTime = Clock::now() + m.APPOPEN_TIMEOUT;
                    m.ListenAppOpen(*ad);
                }
            });
        });
}

void AdsManager_Direct::ShowAppOpenAd() {
    // The held ad is tested for null first, then for age, and only then is the network asked, so
    // an expired ad costs no call. Exceptions from showing and from reloading both end in the
    // catch below.
    try {
        // The network stops serving an app-open ad some hours after its load; a stale one is
        // replaced rather than shown.
        if (appOpenAd && Clock::now() < appOpenExpireTime && appOpenAd->CanShowAd()) {
            appOpenAd->Show();
            engine::Log::Info("Showing OpenAd number:with ID: " + appOpenID);
            ShowInterstitial();
        } else {
            // Covers a missing, expired or already used ad. The replacement is only stored when it
            // arrives, and the next resume or call shows it.
            LoadAppOpenOrThrow();
        }
    } catch (const std::exception& e) {
        PrintStatus(std::string("Exception in ShowAppOpenAd: ") + e.what());
    }
}

void AdsManager_Direct::ListenAppOpen(sdk::AppOpenAd& ad) {
    // Runs on the impression, so `timer` restarts only when the ad was really seen, not when a
    // show was merely attempted.
    Listen(Self(this), ad, kAppOpenTexts, [](AdsManager_Direct& m) {
        m.timer = 0.0f;
        m.wasShowingAd = true;
    });
}

void AdsManager_Direct::OnAppPause(bool paused) {
    engine::Log::Info("calling appopen in onAppPause");
    if (paused) {
        engine::Log::Info("appopen in pause func");
    } else {
        ShowAppOpenAd();
        engine::Log::Info("appopen in resume func");
    }
}

void AdsManager_Direct::ShowAppOpenAd_withDelay(float delay) {
    // A new call replaces one still waiting, so the delay counts from the latest: with 5 s asked
    // at 0 s and again at 2 s, the ad is tried once, at 7 s.
    StopRoutine(appOpenDelay_Cor);
    appOpenDelay_Cor = StartRoutine(AppOpenAfter(delay));
}

engine::Routine AdsManager_Direct::AppOpenAfter(float delay) {
    co_await engine::Wait(delay);
    ShowAppOpenAd();
}

void AdsManager_Direct::SubscribeState() {
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    if (subscribedTo_) subscribedTo_->onAppStateChanged.Remove(stateToken_);
    Self self(this);
    // The token is the only way to take this handler off again. The state is passed by value, so
    // the posted work does not depend on the service's data.
    stateToken_ = service->onAppStateChanged.Add([self](sdk::DirectAdSdk::AppState state) {
        OnMain(self, [state](AdsManager_Direct& m) { m.OnAppStateChanged(state); });
    });
    // Remembered because `Sdk()` may return another service by the time of `OnDestroy`, while the
    // token only has meaning for the service that issued it.
    subscribedTo_ = service;
}

void AdsManager_Direct::OnAppStateChanged(sdk::DirectAdSdk::AppState state) {
    PrintStatus("App State is " + std::string(sdk::DirectAdSdk::AppStateName(state)));
    // Only the return to the foreground tries an ad; any other state just gets the status line
    // above.
    if (state == sdk::DirectAdSdk::AppState::Foreground) ShowAppOpenAd();
}

void AdsManager_Direct::OpenAdInspector() {
    PrintStatus("Opening Ad inspector.");
    sdk::DirectAdSdk* service = Sdk();
    if (!service) return;
    Self self(this);
    Guarded(kNetwork, [&] {
        // An empty error counts as success. The whole optional is copied into the posted work, as
        // the reference is good only during the callback.
        service->OpenAdInspector([self](const std::optional<sdk::AdError>& error) {
            OnMain(self, [error](AdsManager_Direct& m) {
                if (error) {
                    m.PrintStatus("Ad inspector failed to open with error: " + error->message);
                } else {
                    m.PrintStatus("Ad inspector opened successfully.");
                }
            });
        });
    });
}

}  // namespace game

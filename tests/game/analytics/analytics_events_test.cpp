#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "engine/core/Object.h"
#include "game/analytics/ProgressAnalytics.h"
#include "sdk/sim/SimulatedMediationSdk.h"

namespace game::analyticstest {
namespace {

using Strings = std::vector<std::string>;

// StartHandler makes a new object on each call, so a test that wants a single listener has to
// destroy the previous one itself.
class AnalyticsEvents : public AnalyticsTest {
protected:
    AnalyticsEventsHandler& StartHandler() {
        return *engine::Object::Create("AnalyticsEventsHandler")
                    ->AddComponent<AnalyticsEventsHandler>();
    }
    // Returns copies in the order they were logged, so back() is the latest event of that name.
    std::vector<sdk::FileAnalyticsSdk::LoggedEvent> Named(std::string_view name) const {
        std::vector<sdk::FileAnalyticsSdk::LoggedEvent> picked;
        for (auto& event : analytics->events()) {
            if (event.name == name) picked.push_back(event);
        }
        return picked;
    }
};

// The mediation service's paid events reach analytics for the four formats it pays for.
TEST_F(AnalyticsEvents, EachPaidFormatSendsOneImpressionWithItsSixParametersInOrder) {
    auto mediation = std::make_shared<sdk::SimulatedMediationSdk>(sdk::SimulationSettings{});
    Ads::SetSdk(mediation);
    StartHandler();
    stage.RunFrames(1);
    // `sent` is how many impressions the raise should add. App-open stands at 0: the service can
    // raise its event, but no impression may come of it.
    const struct {
        sdk::AdFormat format;
        const char* label;
        int sent;
    } cases[] = {{sdk::AdFormat::Interstitial, "INTERSTITIAL", 1},
                 {sdk::AdFormat::Rewarded, "REWARDED", 1},
                 {sdk::AdFormat::Banner, "BANNER", 1},
                 {sdk::AdFormat::MRec, "MREC", 1},
                 {sdk::AdFormat::AppOpen, "APP_OPEN", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Events of the earlier cases are still in the log, so each case counts from where it
        // starts: 0 to 1, 1 to 2, up to 4 after MRec, and still 4 after app-open.
        const std::size_t before = Named("ad_impression").size();
        // The event is raised by hand, with no ad loaded or shown. Its last field, the placement,
        // has no counterpart among the six expected parameters.
        mediation->events(c.format).onRevenuePaid.Raise(
            {"NetworkA", "unit-7", c.label, 0.0125, "placement"});
        auto sent = Named("ad_impression");
        ASSERT_EQ(sent.size(), before + c.sent);
        // With nothing sent, back() would be the event of the case before.
        if (c.sent == 0) continue;
        EXPECT_EQ(Params(sent.back()),
                  (Strings{"ad_platform=mediation", "ad_source=NetworkA", "ad_unit_name=unit-7",
                           std::string("ad_format=") + c.label, "value=0.0125", "currency=USD"}));
        // Params flattens each value to text, so a string "0.0125" would pass the comparison
        // above. This makes sure the revenue goes out as a double.
        ASSERT_TRUE(std::holds_alternative<double>(sent.back().parameters[4].value));
        EXPECT_DOUBLE_EQ(std::get<double>(sent.back().parameters[4].value), 0.0125);
    }
}

// The mediation service outlives the handler here, so a subscription left behind would still be
// called by the raise.
TEST_F(AnalyticsEvents, AGoneHandlerHearsNoMorePaidEvents) {
    auto mediation = std::make_shared<sdk::SimulatedMediationSdk>(sdk::SimulationSettings{});
    Ads::SetSdk(mediation);
    AnalyticsEventsHandler& handler = StartHandler();
    stage.RunFrames(1);
    engine::Destroy(&handler.object());
    stage.RunFrames(1);
    mediation->events(sdk::AdFormat::Rewarded).onRevenuePaid.Raise({"N", "u", "REWARDED", 1.0, ""});
    EXPECT_TRUE(Named("ad_impression").empty());
}

// The real path: a rewarded video shown by the ad manager pays one impression, which analytics
// hears as it is and attribution per thousand.
TEST_F(AnalyticsEvents, APaidRewardedVideoReachesAnalyticsAndAttribution) {
    // One revenue figure has to appear in two units: 0.0125 for analytics, and 0.0125 * 1000 =
    // 12.5 as the attribution service's ad_ecpm.
    sdk::SimulationSettings settings;
    ASSERT_EQ(settings.Apply("latency=0,rewarded.revenue=0.0125"), std::nullopt);
    auto mediation = std::make_shared<sdk::SimulatedMediationSdk>(settings);
    mediation->Attach(stage.engine());
    Ads::SetSdk(mediation);
    StartHandler();
    engine::Object::Create("Attribution")->AddComponent<AttributionCallScript>();
    Ads* ads =
        engine::Object::Create("Ads")->AddComponent<Ads>([](Ads& a) { a.RewardedAdUnitId = "rv"; });
    stage.RunSeconds(1.2);
    // The order matters: the ad is requested, two frames let the load answer at latency 0, and
    // only then is it shown. Four more frames let it play and pay.
    ads->InitializeRewardedAds();
    stage.RunFrames(2);
    ads->ShowRVideo(UserReward::RewardType::freeCoins);
    stage.RunFrames(4);
    mediation->Detach();

    // The banner the manager shows at set-up pays too; the video's impression is the rewarded one.
    std::vector<sdk::FileAnalyticsSdk::LoggedEvent> impressions;
    // Index 3 is ad_format in the fixed order of the six parameters; 2, 4 and 5 below are the unit
    // name, value and currency.
    for (auto& event : Named("ad_impression")) {
        if (Params(event)[3] == "ad_format=REWARDED") impressions.push_back(event);
    }
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(Params(impressions[0])[2], "ad_unit_name=rv");
    EXPECT_EQ(Params(impressions[0])[4], "value=0.0125");
    EXPECT_EQ(Params(impressions[0])[5], "currency=USD");
    std::vector<sdk::SimulatedAttributionSdk::SentRecord> records;
    for (auto& record : attribution->records()) {
        // The attribution side is filtered too: records with ad_type 5 are set aside, and exactly
        // one other must remain.
        if (record.kind == "ad_impression" && record.Field("ad_type") != "5") {
            records.push_back(record);
        }
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Field("ad_type"), "1");
    EXPECT_EQ(records[0].Field("ad_ecpm"), "12.5");
    EXPECT_EQ(records[0].Field("currency_type"), "USD");
}

TEST_F(AnalyticsEvents, OnlyANonAvailableDependencyCheckIsLogged) {
    // A null line means that the status must leave no message at all.
    const struct {
        sdk::DependencyStatus status;
        const char* line;
    } cases[] = {
        {sdk::DependencyStatus::Available, nullptr},
        {sdk::DependencyStatus::UnavailableMissing,
         "error: Could not resolve all analytics dependencies: UnavailableMissing"},
        {sdk::DependencyStatus::UnavailableUpdateRequired,
         "error: Could not resolve all analytics dependencies: UnavailableUpdateRequired"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(sdk::DependencyStatusName(c.status));
        // A message kept from the case before would satisfy Logged here.
        lines.clear();
        // The check answers after 0.25 s. The test looks at 0.1 s, when there can be no answer
        // yet, and again at 0.6 s in all, when there must be one.
        auto checked = std::make_shared<sdk::FileAnalyticsSdk>(
            ScratchFile("checked.jsonl"),
            sdk::FileAnalyticsSdk::Settings{.status = c.status, .checkLatency = 0.25, .file = {}});
        checked->Attach(stage.engine());
        // Takes the place of the fixture's SDK before the handler starts, so that the handler asks
        // this one for its dependencies.
        AnalyticsEventsHandler::SetSdk(checked);
        AnalyticsEventsHandler& handler = StartHandler();
        stage.RunSeconds(0.1);
        EXPECT_FALSE(Logged("analytics dependencies")) << "the check has not answered yet";
        // Events go out whatever the check will say.
        handler.OnAdRevenuePaidEvent("unit", {"N", "unit", "BANNER", 0.5, ""});
        EXPECT_EQ(checked->Count("ad_impression"), 1);
        stage.RunSeconds(0.5);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line));
        } else {
            EXPECT_FALSE(Logged("analytics dependencies"));
        }
        // The handler goes before its SDK is detached, and before the next case starts a handler
        // of its own.
        engine::Destroy(&handler.object());
        stage.RunFrames(1);
        checked->Detach();
    }
}

TEST_F(AnalyticsEvents, EachProgressReportIsSentAsItsEventWithItsArguments) {
    using Click = ProgressAnalytics::EventClick;
    ProgressAnalytics& progress =
        *engine::Object::Create("ProgressAnalytics")->AddComponent<ProgressAnalytics>();
    // Click names go out exactly as the enumerators are spelt, "avatartChange" included, and
    // amounts as plain digits. The lambdas hold `progress` by reference, so all cases share one
    // component.
    const struct {
        std::function<void()> report;
        const char* event;
        Strings params;
    } cases[] = {
        {[&] { progress.LevelStart(7); }, "level_start", {"levelID=7"}},
        {[&] { progress.LevelUp(8); }, "level_up", {"levelID=8"}},
        {[&] { progress.LevelFailed(9); }, "level_failed", {"levelID=9"}},
        {[&] { progress.MenuProgress(Click::menuEnter); }, "menu_progress", {"click=menuEnter"}},
        {[&] { progress.ButtonClick(Click::avatartChange); },
         "button_click",
         {"click=avatartChange"}},
        {[&] { progress.ButtonClick(Click::taskClaim); }, "button_click", {"click=taskClaim"}},
        {[&] { progress.SoftPurchase("Coins", 100, "Upgrades", "Trex"); },
         "soft_purchase",
         {"currency=Coins", "amount=100", "itemType=Upgrades", "itemId=Trex"}},
        {[&] { progress.SoftPurchase("Ads", 2500, "Players", "Raptor"); },
         "soft_purchase",
         {"currency=Ads", "amount=2500", "itemType=Players", "itemId=Raptor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        const std::size_t before = analytics->events().size();
        c.report();
        auto events = analytics->events();
        // Exactly one event per report; stopping here also keeps back() off an empty list.
        ASSERT_EQ(events.size(), before + 1);
        EXPECT_EQ(events.back().name, c.event);
        EXPECT_EQ(Params(events.back()), c.params);
    }
    // The hooks with no caller stay silent.
    const std::size_t before = analytics->events().size();
    progress.GameRestart(3);
    progress.DailyReward(2);
    EXPECT_EQ(analytics->events().size(), before);

    // Only the exit click turns canCall off, and that click is itself still sent: the count of 2
    // is menuEnter from the table plus this menuExit.
    EXPECT_TRUE(progress.canCall);
    progress.MenuProgress(Click::menuExit);
    EXPECT_FALSE(progress.canCall);
    EXPECT_EQ(analytics->Count("menu_progress"), 2);
}

// The backstop: before the accept nothing goes out, whoever asks.
TEST_F(AnalyticsEvents, NothingIsSentBeforeTheAccept) {
    // Overrides the fixture's consent before the handler and the progress component exist, so
    // their start-up is covered as well as the later calls.
    GlobalData::SetUserConsent(0);
    auto mediation = std::make_shared<sdk::SimulatedMediationSdk>(sdk::SimulationSettings{});
    Ads::SetSdk(mediation);
    StartHandler();
    ProgressAnalytics& progress =
        *engine::Object::Create("ProgressAnalytics")->AddComponent<ProgressAnalytics>();
    stage.RunSeconds(1.0);
    mediation->events(sdk::AdFormat::Rewarded).onRevenuePaid.Raise({"N", "u", "REWARDED", 1.0, ""});
    progress.LevelStart(1);
    progress.SoftPurchase("Coins", 1, "Players", "x");
    EXPECT_TRUE(analytics->events().empty());
    // ScratchFile makes only the directory, so a file here could come only from the SDK. Flushing
    // first rules out events that were merely waiting to be written.
    analytics->Flush();
    EXPECT_FALSE(std::filesystem::exists(analytics->path()));
}

}  // namespace
}  // namespace game::analyticstest

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "MediatedFixture.h"

namespace game::mediatedtest {
namespace {

/// Answers with a response that names its own ad source, so a record shows which held ad
/// object it was read from.
template <class Base>
struct NamedAd : Base {
    explicit NamedAd(std::string source) : source(std::move(source)) {}
    sdk::ResponseInfo GetResponseInfo() const override {
        // An empty name gives a response without adapter details, as when no adapter served the
        // ad.
        if (source.empty()) return {"response", std::nullopt};
        // For "banner" the values are banner-id, banner-instance and banner, which the record
        // should carry as ad_id, ad_appid and ad_platform.
        return {"response", sdk::AdapterResponseInfo{source + "-id", source + "-instance", source}};
    }
    std::string source;
};

// Show is left to the derived types because the rewarded form takes a callback and the others do
// not. All three report Interstitial as their format, so only the source name tells them apart.
template <class Base>
struct NamedFullScreen : NamedAd<Base> {
    using NamedAd<Base>::NamedAd;
    sdk::AdFormat format() const override { return sdk::AdFormat::Interstitial; }
    std::string adUnitId() const override { return "unit"; }
    bool CanShowAd() const override { return true; }
    void Destroy() override {}
};

struct Interstitial : NamedFullScreen<sdk::InterstitialAd> {
    using NamedFullScreen::NamedFullScreen;
    void Show() override {}
};
struct AppOpen : NamedFullScreen<sdk::AppOpenAd> {
    using NamedFullScreen::NamedFullScreen;
    void Show() override {}
};
struct Rewarded : NamedFullScreen<sdk::RewardedAd> {
    using NamedFullScreen::NamedFullScreen;
    void Show(sdk::RewardCallback) override {}
};
struct Banner : NamedAd<sdk::BannerView> {
    using NamedAd::NamedAd;
    std::string adUnitId() const override { return "unit"; }
    sdk::AdSize size() const override { return sdk::AdSize::Banner; }
    sdk::AdPosition position() const override { return sdk::AdPosition::BottomCenter; }
    void LoadAd(const sdk::AdRequest&) override {}
    void Show() override {}
    void Hide() override {}
    bool isVisible() const override { return true; }
    void Destroy() override {}
};

/// A direct manager (with no network behind it) holding one named ad object of each kind.
class DirectPaidEvents : public MediatedTest {
protected:
    void SetUp() override {
        AdsManager_Direct& d = *engine::Object::Create("Direct")->AddComponent<AdsManager_Direct>();
        RunFrames(1);
        // Assigned after the first frame, so nothing the manager does during that frame can
        // replace these ads.
        d.bannerView_MidRec = std::make_shared<Banner>("mrec");
        d.bannerView_Simple = std::make_shared<Banner>("banner");
        d.rewardedAd = std::make_shared<Rewarded>("rewarded");
        d.appOpenAd = std::make_shared<AppOpen>("appopen");
        d.interstitialAds = std::make_shared<Interstitial>("interstitial");
        manager = &d;
    }
    static void Paid(std::int64_t micros, int type, std::string currency = "USD") {
        AttributionCallScript::HandleAdPaidEvent(
            {micros, sdk::AdValue::Precision::Precise, std::move(currency)},
            static_cast<AdType>(type), type);
    }
    AdsManager_Direct* manager = nullptr;
};

TEST_F(DirectPaidEvents, EachAdTypeIsAttributedToTheAdObjectHeldForIt) {
    const struct {
        int type;
        const char* source;
    } cases[] = {{0, "mrec"}, {1, "rewarded"}, {2, "appopen"}, {3, "interstitial"}, {5, "banner"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this, records from earlier rounds would pile up and the count of one would fail
        // from the second round on.
        AttributionCallScript::ClearSentImpressions();
        Paid(25000, c.type, "EUR");
        auto records = AttributionCallScript::SentImpressions();
        ASSERT_EQ(records.size(), 1u);
        const auto& r = records[0];
        EXPECT_EQ(r.ad_platform, c.source);
        EXPECT_EQ(r.ad_id, std::string(c.source) + "-id");
        EXPECT_EQ(r.ad_appid, std::string(c.source) + "-instance");
        EXPECT_EQ(r.mediation_platform, AttributionCallScript::kDirectNetworkPlatform);
        EXPECT_EQ(r.ad_type, c.type);
        // 25000 micros is 0.025 for one impression, so 25.0 for a thousand.
        EXPECT_DOUBLE_EQ(r.ad_ecpm, 25.0);
        EXPECT_EQ(r.currency_type, "EUR");
        EXPECT_TRUE(r.is_rendered);
        EXPECT_TRUE(r.customProperties.empty());
    }
    EXPECT_TRUE(Logged("impression attributes ecpm25"));
}

// Every record was once kept for the whole run: a long session grew without end.
TEST_F(DirectPaidEvents, OnlyTheLatestRecordsAreKept) {
    AttributionCallScript::ClearSentImpressions();
    // Each amount is different, so the first and last records show exactly which stretch was kept.
    for (int i = 1; i <= 1000; ++i) Paid(i, 3);
    const auto records = AttributionCallScript::SentImpressions();
    ASSERT_EQ(records.size(), 256u);
    EXPECT_DOUBLE_EQ(records.front().ad_ecpm, 0.745);  // 745 micros: the 256th from the end
    EXPECT_DOUBLE_EQ(records.back().ad_ecpm, 1.0);
}

TEST_F(DirectPaidEvents, NothingIsSentWithoutResponseDetails) {
    // Type 4 has no ad behind it here: it leaves a log line but no record.
    Paid(1000, 4);
    EXPECT_TRUE(Logged("GetResponseInfo not implemented for ad type: 4"));

    manager->interstitialAds = std::make_shared<Interstitial>("");  // no serving adapter
    Paid(1000, 3);
    manager->rewardedAd.reset();
    Paid(1000, 1);
    // From here the manager pointer must not be used. The banner event is recorded while the
    // manager lives, so its absence alone accounts for the missing record.
    engine::Destroy(&manager->object());
    RunFrames(1);
    Paid(1000, 5);
    EXPECT_TRUE(AttributionCallScript::SentImpressions().empty());
}

TEST_F(MediatedTest, AMediatedImpressionCarriesTheSampleProperties) {
    StartAttribution();
    RunFrames(1);
    // Stops the test before a null instance would be dereferenced below.
    ASSERT_TRUE(AttributionCallScript::instance);
    AttributionCallScript::instance->trackAdImpression(AdType::Banner, 1.5);
    auto records = AttributionCallScript::SentImpressions();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ad_type, 5);
    EXPECT_EQ(records[0].mediation_platform, AttributionCallScript::kMediationPlatform);
    // K3 holds a number beside two strings, so the properties must keep mixed value types.
    const AttributionCallScript::Properties expected{
        {"K1", std::string("V1")}, {"K2", std::string("V2")}, {"K3", 2}};
    EXPECT_EQ(records[0].customProperties, expected);
    EXPECT_TRUE(Logged("[zarvo] trackAdImpression click"));
}

}  // namespace
}  // namespace game::mediatedtest

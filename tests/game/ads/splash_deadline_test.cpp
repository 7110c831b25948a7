// The splash's loading bar waits for the ad set-up, but never for ever: not at all with no
// service, and at most a few real seconds with one that throws or never answers.

#include <stdexcept>

#include "MediatedFixture.h"
#include "engine/core/Time.h"

namespace game {
namespace {

using mediatedtest::MediatedTest;

/// A service whose initialisation throws, or never answers.
class StuckSdk final : public sdk::MediationSdk {
public:
    explicit StuckSdk(bool throws) : throws_(throws) {}
    void SetSdkKey(std::string_view) override {}
    void Initialize() override {
        if (throws_) throw std::runtime_error("no network");
    }
    bool IsInitialized() const override { return false; }
    void CreateBanner(sdk::AdFormat, std::string_view, sdk::AdPosition) override {}
    void ShowBanner(sdk::AdFormat, std::string_view) override {}
    void HideBanner(sdk::AdFormat, std::string_view) override {}
    void Load(sdk::AdFormat, std::string_view) override {}
    bool IsReady(sdk::AdFormat, std::string_view) override { return false; }
    void Show(sdk::AdFormat, std::string_view, std::string_view, std::string_view) override {}

private:
    bool throws_;
};

/// Stands for the splash's loading component: all that matters is whether it is enabled.
struct LoadingStandIn : engine::Component {};

class SplashDeadlineTest : public MediatedTest {
protected:
    /// The splash's loading component, switched off as the splash builds it.
    engine::Component& Splash() {
        engine::Object* screen = engine::Object::Create("Loading");
        engine::Component* loading = screen->AddComponent<LoadingStandIn>();
        loading->SetEnabled(false);
        return *loading;
    }
    void StartWith(std::shared_ptr<sdk::MediationSdk> service, engine::Component& loading) {
        Ads::SetSdk(std::move(service));
        ads = engine::Object::Create("Ads")->AddComponent<Ads>(
            [&loading](Ads& a) { a.loading = &loading; });
    }
};

TEST_F(SplashDeadlineTest, TheBarStartsAtOnceWithNoService) {
    engine::Component& loading = Splash();
    StartWith(nullptr, loading);
    RunFrames(1);
    EXPECT_TRUE(loading.enabled());
}

TEST_F(SplashDeadlineTest, AServiceThatThrowsOrNeverAnswersHoldsTheBarFiveSecondsAtMost) {
    for (bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "throws" : "silent");
        engine::Component& loading = Splash();
        const double opened = engine::Time::realtimeSinceStartup();
        StartWith(std::make_shared<StuckSdk>(throws), loading);
        while (!loading.enabled() && engine::Time::realtimeSinceStartup() - opened < 10.0) {
            RunFrames(1);
        }
        EXPECT_TRUE(loading.enabled());
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - opened, Ads::kLoadingDeadlineSeconds,
                    0.05);
        engine::Destroy(&ads->object());
        RunFrames(1);
    }
}

TEST_F(SplashDeadlineTest, AWorkingServiceStartsTheBarWhenItsFormatsAreSetUp) {
    engine::Component& loading = Splash();
    Start();
    ads->loading = &loading;
    RunSeconds(0.9);
    EXPECT_FALSE(loading.enabled());
    RunSeconds(0.3);
    EXPECT_TRUE(loading.enabled());
}

}  // namespace
}  // namespace game

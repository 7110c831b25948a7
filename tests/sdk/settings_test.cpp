// The compact ad settings of the command line and the QA console, and the operations they can
// make throw.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sdk/sim/SimulationSettings.h"

namespace sdk {
namespace {

// Feeds compact setting strings to SimulationSettings::Apply from tables of cases, each on a fresh
// object so that only its own words count. Apply answers nullopt on success and a line of text on
// failure. Good cases then read the fields back, while bad ones look for the quoted culprit in the
// answer. The last test follows the throw words on to ThrowIfSet, which turns them into a
// SimulatedFailure.
TEST(AdsSettings, GoodStringsSetWhatTheySay) {
    using Check = std::function<void(const SimulationSettings&)>;
    struct Case {
        const char* text;
        Check check;
    };
    const Case cases[] = {
        {"", [](const SimulationSettings& s) { EXPECT_EQ(s[AdFormat::Banner].fill, 1.0); }},
        {"fill=0.3,latency=1.5,error=204,revenue=0.002",
         [](const SimulationSettings& s) {
             // A word without a prefix reaches every format in kAdFormats. The comparison is
             // exact, so the parsed number must be the same double as the literal.
             for (AdFormat f : kAdFormats) {
                 EXPECT_EQ(s[f].fill, 0.3);
                 EXPECT_EQ(s[f].latency, 1.5);
                 EXPECT_EQ(s[f].error, 204);
                 EXPECT_EQ(s[f].revenue, 0.002);
             }
         }},
        // A format prefix touches that format alone; later words win.
        {"interstitial.fill=0.2,rewarded.latency=3",
         [](const SimulationSettings& s) {
             EXPECT_EQ(s[AdFormat::Interstitial].fill, 0.2);
             EXPECT_EQ(s[AdFormat::Rewarded].latency, 3.0);
             EXPECT_EQ(s[AdFormat::Rewarded].fill, 1.0);
             EXPECT_EQ(s[AdFormat::Interstitial].latency, 1.0);
         }},
        {"fill=0.3,appOpen.fill=0",
         [](const SimulationSettings& s) {
             // A bare fill is an assignment to each format, not a fallback for unset ones: appOpen
             // ends at 0 here, but in the next case the later fill=0.3 overwrites it.
             EXPECT_EQ(s[AdFormat::AppOpen].fill, 0.0);
             EXPECT_EQ(s[AdFormat::MRec].fill, 0.3);
         }},
        {"appOpen.fill=0,fill=0.3",
         [](const SimulationSettings& s) { EXPECT_EQ(s[AdFormat::AppOpen].fill, 0.3); }},
        {" rewardedInterstitial.error = -7 , mrec.revenue=0 ",
         [](const SimulationSettings& s) {
             // Blanks around words and around the equals sign are dropped. An error code may be
             // negative, and a revenue of exactly zero is accepted.
             EXPECT_EQ(s[AdFormat::RewardedInterstitial].error, -7);
             EXPECT_EQ(s[AdFormat::MRec].revenue, 0.0);
         }},
        {"seed=18446744073709551615,fullScreen=5,refresh=30",
         [](const SimulationSettings& s) {
             // This is 2^64 - 1, the largest unsigned 64-bit value; parsing it through a double or
             // a signed integer would lose it.
             EXPECT_EQ(s.seed, 18446744073709551615ull);
             EXPECT_EQ(s.fullScreenSeconds, 5.0);
             EXPECT_EQ(s.bannerRefreshSeconds, 30.0);
         }},
        {"throw=show.appOpen,throw=load,throw=inspector",
         [](const SimulationSettings& s) {
             // Throw words add up instead of replacing one another. One with a format covers that
             // format alone, while plain "load" covers Banner too.
             EXPECT_TRUE(s.Throws("show", AdFormat::AppOpen));
             EXPECT_FALSE(s.Throws("show", AdFormat::Interstitial));
             EXPECT_TRUE(s.Throws("load", AdFormat::Banner));
             EXPECT_TRUE(s.Throws("inspector"));
             EXPECT_FALSE(s.Throws("initialize"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimulationSettings settings;
        EXPECT_EQ(settings.Apply(c.text), std::nullopt);
        c.check(settings);
    }
}

TEST(AdsSettings, BadStringsNameTheBadWordAndChangeNothing) {
    struct Case {
        const char* text;
        const char* named;  // what the one-line answer must quote
    };
    const Case cases[] = {
        {"fill=0.5,filll=0.3", "\"filll=0.3\""},
        {"fill=1.5", "\"fill=1.5\""},
        {"fill=-0.1", "\"fill=-0.1\""},
        {"fill=nan", "\"fill=nan\""},
        {"fill=0.3x", "\"fill=0.3x\""},
        {"latency=-1", "\"latency=-1\""},
        {"latency=inf", "\"latency=inf\""},
        {"error=2.5", "\"error=2.5\""},
        {"revenue=-0.01", "\"revenue=-0.01\""},
        {"seed=-1", "\"seed=-1\""},
        {"fill", "\"fill\""},
        {"fill=", "\"fill=\""},
        {"banana.fill=0.2", "\"banana\""},
        {"interstitial.seed=3", "\"seed\""},
        {"interstitial.bogus=3", "\"bogus\""},
        {"throw=show.banana", "\"show.banana\""},
        {"throw=inspector.banner", "\"inspector.banner\""},
        {"fill=0.2,,latency=1", "\"fill=0.2,,latency=1\""},
        {"fill=0.2,", "\"fill=0.2,\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SimulationSettings settings;
        std::optional<std::string> error = settings.Apply(c.text);
        ASSERT_TRUE(error.has_value());
        // A misspelt key or bad value is quoted as the whole word, a bad prefix or prefixed key on
        // its own. An empty word has nothing to quote, so the entire string is named.
        EXPECT_NE(error->find(c.named), std::string::npos) << *error;
        EXPECT_EQ(error->find('\n'), std::string::npos);
        // Apply is all or nothing: in "fill=0.5,filll=0.3" the first word is valid, yet fill must
        // still be the default 1.0.
        EXPECT_EQ(settings[AdFormat::Banner].fill, 1.0);
    }
}

TEST(AdsSettings, ThrowIfSetThrowsOnlyForTheNamedOperation) {
    SimulationSettings settings;
    ASSERT_EQ(settings.Apply("throw=show.appOpen,throw=initialize"), std::nullopt);
    EXPECT_THROW(ThrowIfSet(settings, "show", AdFormat::AppOpen), SimulatedFailure);
    EXPECT_THROW(ThrowIfSet(settings, "initialize"), SimulatedFailure);
    // Both halves must match: "show" is set for another format, and "load" is not set at all.
    EXPECT_NO_THROW(ThrowIfSet(settings, "show", AdFormat::Interstitial));
    EXPECT_NO_THROW(ThrowIfSet(settings, "load", AdFormat::AppOpen));
    EXPECT_NO_THROW(ThrowIfSet(settings, "setKey"));
}

}  // namespace
}  // namespace sdk

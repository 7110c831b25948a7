/*
 * Checks the simulated attribution service from two sides: the delayed answers to Init, and the
 * records it keeps of tracking calls. InitWithSeed plays one whole session on a stage of its own
 * and returns what the callbacks heard, so sessions can be compared without sharing state. The
 * record test needs neither a stage nor Init: it reads the records from memory, then from the file
 * once the service is gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sdk/sim/SimulatedAttributionSdk.h"
#include "support/Stage.h"

namespace sdk {
namespace {

struct Answers {
    std::vector<int> init;
    std::vector<std::pair<int, std::string>> attribution;
};

Answers InitWithSeed(std::uint64_t seed, double attributionFailure) {
    stage::Stage stage;
    SimulatedAttributionSdk sdk({.seed = seed,
                                 .latency = 0.5,
                                 .initFailure = 0.0,
                                 .attributionFailure = attributionFailure});
    sdk.Attach(stage.engine());
    Answers answers;
    AttributionSdk::Config config;
    config.onInitCompleted = [&](int code) { answers.init.push_back(code); };
    config.onAttribution = [&](int code, const std::string& data) {
        answers.attribution.emplace_back(code, data);
    };
    sdk.PreInit("key");
    AttributionSdk::RemoteConfig remote;
    remote.enabled = true;
    sdk.Init("key", config, remote);
    // With a latency of 0.5 s nothing may be heard at 0.4 s; by 1.4 s both answers must be in.
    stage.RunSeconds(0.4);
    EXPECT_TRUE(answers.init.empty()) << "the service answers later, not inside Init";
    stage.RunSeconds(1.0);
    sdk.Detach();
    return answers;
}

TEST(SimulatedAttribution, BothCallbacksAnswerOnceWithCodesTheSeedDecides) {
    const struct {
        double failure;
        // Rates of 0 and 1 leave nothing to chance, so seed 7 has no say in these two cases.
        int code;
    } cases[] = {{0.0, 0}, {1.0, SimulatedAttributionSdk::kAttributionFailedCode}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        Answers answers = InitWithSeed(7, c.failure);
        EXPECT_EQ(answers.init, (std::vector<int>{0}));
        ASSERT_EQ(answers.attribution.size(), 1u);
        EXPECT_EQ(answers.attribution[0].first, c.code);
        // Data comes with a success and is empty on a failure.
        EXPECT_EQ(answers.attribution[0].second.empty(), c.code != 0);
    }
    // The same seed answers the same way every run.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        // At a rate of 0.5 either outcome is possible, so two equal sessions show that code and
        // data follow from the seed alone.
        EXPECT_EQ(InitWithSeed(seed, 0.5).attribution, InitWithSeed(seed, 0.5).attribution);
    }
}

TEST(SimulatedAttribution, RecordsAreKeptAndWrittenAsJsonLines) {
    const auto dir = std::filesystem::temp_directory_path() / "dino-sdk-tests" / "attribution";
    // The directory is not made again here, so the service has to create it to write its file.
    std::filesystem::remove_all(dir);
    const auto path = dir / "attribution.jsonl";
    {
        SimulatedAttributionSdk sdk({}, path);
        sdk.TrackAdImpression({.ad_platform = "direct-src",
                               .mediation_platform = "direct",
                               .ad_appid = "inst",
                               .ad_id = "src-id",
                               .ad_type = 3,
                               .ad_ecpm = 25.0,
                               .currency_type = "EUR",
                               .is_rendered = true,
                               .customProperties = {},
                               .checkId = ""});
        sdk.UserUnset({"K1", "K2"});
        auto records = sdk.records();
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].kind, "ad_impression");
        // Fields are kept as text: a double keeps its decimal point ("25.0"), an integer has none
        // ("3"), and a list becomes a JSON array. A field that was not recorded gives nullopt, not
        // an empty string.
        EXPECT_EQ(records[0].Field("ad_ecpm"), "25.0");
        EXPECT_EQ(records[0].Field("ad_type"), "3");
        EXPECT_EQ(records[0].Field("currency_type"), "EUR");
        EXPECT_EQ(records[0].Field("nothing"), std::nullopt);
        EXPECT_EQ(records[1].Field("keys"), R"(["K1","K2"])");
    }
    std::ifstream in(path);
    std::string first;
    std::getline(in, first);
    // rfind with position 0 tests for a prefix: the kind comes first, then the fields in their
    // order.
    EXPECT_EQ(first.rfind(R"({"kind":"ad_impression","ad_platform":"direct-src",)", 0), 0u)
        << first;
}

}  // namespace
}  // namespace sdk

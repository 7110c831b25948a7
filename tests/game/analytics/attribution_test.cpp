/*
 * Checks AttributionCallScript against the simulated attribution service: set-up, the single
 * instance, the record behind each operation, and silence while consent is 0. Start adds the
 * script to a new object, and a frame has to run before the service is up and operations can be
 * sent. What was sent is read from the service's records, what was reported from the fixture's log
 * lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "engine/core/Object.h"
#include "game/ads/AdsManager_Direct.h"

namespace game::analyticstest {
namespace {

using Record = sdk::SimulatedAttributionSdk::SentRecord;

class Attribution : public AnalyticsTest {
protected:
    // The key is a recognisable text, so that the first test can find it at the service and look
    // for it in the log.
    AttributionCallScript& Start() {
        return *engine::Object::Create("Attribution")
                    ->AddComponent<AttributionCallScript>(
                        [](AttributionCallScript& a) { a.AppKey = "secret-app-key-42"; });
    }
    // With no records this fails the test but still returns an empty Record, so the caller carries
    // on without calling back() on an empty list.
    Record Last() {
        auto records = attribution->records();
        EXPECT_FALSE(records.empty());
        return records.empty() ? Record{} : records.back();
    }
};

TEST_F(Attribution, TheFirstFrameSetsTheServiceUpAndItsCallbacksAreLoggedButNeverTheKey) {
    Start();
    stage.RunFrames(1);
    EXPECT_TRUE(AttributionCallScript::instance);
    EXPECT_TRUE(Logged("[zarvo] init click"));
    EXPECT_TRUE(attribution->preInitialized());
    EXPECT_TRUE(attribution->initialized());
    EXPECT_EQ(attribution->appKey(), "secret-app-key-42");
    // One frame is enough for the set-up calls; the answers of the service come later, so time has
    // to pass before their lines are looked for.
    stage.RunSeconds(1.5);
    EXPECT_TRUE(Logged("[zarvo] init completed, code: 0"));
    // The seed decides how the attribution answers; either way it is logged.
    EXPECT_TRUE(Logged("[zarvo] attribution data: {") ||
                Logged("[zarvo] attribution failed, code: 2001"));
    // Searched last, so that the lines written by the callbacks are covered too.
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret-app-key-42"), line.npos);
}

TEST_F(Attribution, ASecondScriptLeavesTheInstanceToTheFirst) {
    AttributionCallScript& first = Start();
    stage.RunFrames(1);
    Start();
    stage.RunFrames(1);
    // The second script has started by now and must not have replaced the first.
    EXPECT_EQ(AttributionCallScript::instance.get(), &first);
    engine::Destroy(&first.object());
    stage.RunFrames(1);
    AttributionCallScript& third = Start();
    stage.RunFrames(1);
    // The second script did not move up when the first was destroyed: the place stayed empty until
    // the next script started.
    EXPECT_EQ(AttributionCallScript::instance.get(), &third) << "a destroyed one counts as empty";
}

TEST_F(Attribution, EachSampleOperationLogsItsLineAndSendsItsFixedRecord) {
    AttributionCallScript& script = Start();
    stage.RunFrames(1);
    using Op = void (AttributionCallScript::*)();
    // Each case checks the record's kind and one telling field, not the whole record. Maps are
    // compared as compact JSON text, so the order of their keys counts. The log lines are matched
    // as they are written, "trackOrderclick" without a space included.
    const struct {
        Op op;
        const char* line;
        const char* kind;
        const char* field;
        const char* value;
    } cases[] = {
        {&AttributionCallScript::trackAdClick, "[zarvo] trackAdClick click", "ad_click", "ad_id",
         "product_id_test"},
        {&AttributionCallScript::trackRegister, "[zarvo] trackRegister click", "register", "status",
         "success_test"},
        {&AttributionCallScript::trackLogin, "[zarvo] trackLogin click", "login", "status",
         "success1_test"},
        {&AttributionCallScript::trackOrder, "[zarvo] trackOrderclick", "order", "amount", "10.5"},
        {&AttributionCallScript::trackIAP, "[zarvo] trackIAP click", "purchase", "count", "8"},
        {&AttributionCallScript::trackAppAtrr, "[zarvo] trackAppAtrr click", "app_attribution",
         "campaignId", "2345678901234567"},
        {&AttributionCallScript::track, "[zarvo] track custom click", "custom", "customProperties",
         R"({"_event003":1,"event001":111,"event002":"event002"})"},
        {&AttributionCallScript::userInit, "[zarvo] userInit click", "user_init", "properties",
         R"({"K1":"V1","K2":"V2","K3":2})"},
        {&AttributionCallScript::userUpdate, "[zarvo] userUpdate click", "user_update",
         "properties", R"({"K1":"V1","K2":"V2","K3":2})"},
        {&AttributionCallScript::userAdd, "[zarvo] userAdd click", "user_add", "properties",
         R"({"K1":10,"K2":100,"K3":2})"},
        {&AttributionCallScript::userUnset, "[zarvo] userUnset click", "user_unset", "keys",
         R"(["K1","K2"])"},
        {&AttributionCallScript::userAppend, "[zarvo] userAppend click", "user_append",
         "properties", R"({"K1":"V1","K2":"V2","K3":2})"},
        {&AttributionCallScript::userDelete, "[zarvo] userDelete click", "user_delete", "by",
         "visitor_id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        (script.*c.op)();
        EXPECT_TRUE(Logged(c.line));
        // Read straight after the call with no frame in between, so an operation has to send its
        // record at once. userDelete sends two, and this sees the second, "visitor_id".
        Record last = Last();
        EXPECT_EQ(last.kind, c.kind);
        EXPECT_EQ(last.Field(c.field), c.value);
    }
    // A user is deleted by both of its ids, the account's first.
    auto records = attribution->records();
    // With fewer than two records the unsigned index size() - 2 would wrap round.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[records.size() - 2].Field("by"), "account_id");
    // Field answers nullopt for a name that the record does not hold.
    EXPECT_EQ(Last().Field("customProperties"), std::nullopt);
}

TEST_F(Attribution, AMediatedImpressionReachesTheService) {
    AttributionCallScript& script = Start();
    stage.RunFrames(1);
    // The caller turns revenue per impression into revenue per thousand: 0.0125 * 1000 = 12.5. It
    // passes only the type and this figure; the script fills in the other fields.
    script.trackAdImpression(AdType::Reward, 0.0125 * 1000.0);
    Record last = Last();
    EXPECT_EQ(last.kind, "ad_impression");
    EXPECT_EQ(last.Field("ad_platform"), "mediation");
    EXPECT_EQ(last.Field("ad_type"), "1");
    EXPECT_EQ(last.Field("ad_ecpm"), "12.5");
    EXPECT_EQ(last.Field("ad_id"), "product_id");
    EXPECT_EQ(last.Field("is_rendered"), "true");
    EXPECT_EQ(last.Field("customProperties"), R"({"K1":"V1","K2":"V2","K3":2})");
}

TEST_F(Attribution, AnAdTypeWithNoAdObjectSendsNothingAndWarnsWithItsNumber) {
    // No script is started here: HandleAdPaidEvent is static and is called without an instance.
    engine::Object::Create("Direct")->AddComponent<AdsManager_Direct>();
    stage.RunFrames(1);
    AttributionCallScript::HandleAdPaidEvent({25000, sdk::AdValue::Precision::Precise, "USD"},
                                             static_cast<AdType>(4), 4);
    EXPECT_TRUE(Logged("warning: GetResponseInfo not implemented for ad type: 4"));
    EXPECT_TRUE(attribution->records().empty());
    // An impression that was not sent must not be noted as sent either.
    EXPECT_TRUE(AttributionCallScript::SentImpressions().empty());
}

TEST_F(Attribution, NothingReachesTheServiceBeforeTheAccept) {
    GlobalData::SetUserConsent(0);
    AttributionCallScript& script = Start();
    // Longer than the 1.5 s in which the first test sees set-up finish, so a service that is still
    // down here is not merely late.
    stage.RunSeconds(2.0);
    script.trackAdImpression(AdType::Banner, 1.0);
    script.trackIAP();
    script.userDelete();
    EXPECT_FALSE(attribution->preInitialized());
    EXPECT_TRUE(attribution->records().empty());
    EXPECT_TRUE(AttributionCallScript::SentImpressions().empty());
}

}  // namespace
}  // namespace game::analyticstest

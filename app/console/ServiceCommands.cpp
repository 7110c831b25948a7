/*
 * Lets a script test what the game sent to its analytics, attribution and native bridge services.
 * The first two can be asked only when the installed SDK is the simulated kind; otherwise the
 * command is an error, not a failed expectation. Counts share one check and one comparison, while
 * the last attribution record is compared as text.
 */
#include <ostream>
#include <string>
#include <vector>

#include "app/console/Console.h"
#include "app/console/ConsoleSupport.h"
#include "game/analytics/AnalyticsEventsHandler.h"
#include "game/analytics/AttributionCallScript.h"
#include "sdk/NativeBridge.h"
#include "sdk/sim/FileAnalyticsSdk.h"
#include "sdk/sim/SimulatedAttributionSdk.h"

namespace app {
namespace {

using Args = Command::Args;

sdk::FileAnalyticsSdk* Analytics() {
    // Gives nullptr both when nothing is installed and when the installed SDK is of another kind,
    // so callers need a single test.
    return dynamic_cast<sdk::FileAnalyticsSdk*>(game::AnalyticsEventsHandler::Installed());
}

sdk::SimulatedAttributionSdk* Attribution() {
    return dynamic_cast<sdk::SimulatedAttributionSdk*>(game::AttributionCallScript::Installed());
}

// "NAME == N" or "NAME in LOW..HIGH".
std::string CheckCount(const Args& a) {
    // The form comes first: a[2] is tested as a count after "==", while the bounds of a range may
    // be fractions or negative.
    std::string problem = CheckComparison(a);
    if (problem.empty() && a[1] == "==") problem = CheckNumber(a[2], true);
    return problem;
}

Outcome CompareCount(const std::string& what, const std::string& comparison,
                     const std::string& expected, int actual) {
    bool held = false;
    if (comparison == "in") {
        // CheckCount has parsed this range before the run, so it is dereferenced untested. Bounds
        // stay doubles: "1.5..3" holds for 2 and 3.
        auto [low, high] = *ParseRange(expected);
        held = actual >= low && actual <= high;
    } else {
        held = actual == static_cast<int>(*ParseFloat(expected));
    }
    if (held) return Outcome::Ok();
    return Outcome::ExpectFailed("expected " + what + " " + comparison + " " + expected + ", got " +
                                 std::to_string(actual));
}

// What crossed to the native side, as its Java library counts it; nothing without a bridge.
int BridgeCalls(const std::string& method) {
    sdk::NativeBridge* bridge = sdk::NativeBridge::Installed();
    // Without a bridge no call can have crossed, so "== 0" holds rather than ending in an error.
    if (!bridge) return 0;
    sdk::JavaValue count =
        bridge->CallStatic("com.corvane.ReceivedCalls", "count", sdk::JavaReturn::Int, {method});
    // The call asks for an Int, and std::get throws if the answer holds another type.
    return std::get<std::int32_t>(count);
}

}  // namespace

std::vector<Command> ServiceCommands() {
    return {
        {"expect analytics", "EVENT == N", 3, 3, CheckCount,
         [](const Args& a, std::ostream&) {
             sdk::FileAnalyticsSdk* analytics = Analytics();
             if (!analytics) return Outcome::Error("no analytics stand-in runs (--services off)");
             return CompareCount("analytics " + a[0], a[1], a[2], analytics->Count(a[0]));
         }},
        {"expect attribution records", "== N", 2, 2,
         [](const Args& a) {
             // The shared check expects the operator as the second word, so a name is put in
             // front: "== 2" is checked as "records == 2".
             return CheckCount({"records", a[0], a[1]});
         },
         [](const Args& a, std::ostream&) {
             sdk::SimulatedAttributionSdk* attribution = Attribution();
             if (!attribution) {
                 return Outcome::Error("no attribution stand-in runs (--services off)");
             }
             return CompareCount("attribution records", a[0], a[1],
                                 static_cast<int>(attribution->records().size()));
         }},
        {"expect attribution last", "FIELD == VALUE", 3, 3, CheckEquals,
         [](const Args& a, std::ostream&) {
             sdk::SimulatedAttributionSdk* attribution = Attribution();
             if (!attribution) {
                 return Outcome::Error("no attribution stand-in runs (--services off)");
             }
             auto records = attribution->records();
             // Must come before back(), which is undefined on an empty list.
             if (records.empty()) {
                 return Outcome::ExpectFailed("expected attribution last " + a[0] + " == " + a[2] +
                                              ", but no record was sent");
             }
             const auto& last = records.back();
             // The kind is a member of the record itself, so it is read directly; other names are
             // looked up with Field, which may find nothing.
             std::optional<std::string> value =
                 a[0] == "kind" ? std::optional<std::string>(last.kind) : last.Field(a[0]);
             // An empty optional equals no string, so a missing field fails even when the wanted
             // text is empty. The message then says the field does not exist instead of quoting a
             // value.
             if (value == a[2]) return Outcome::Ok();
             return Outcome::ExpectFailed(
                 "expected attribution last " + a[0] + " == " + a[2] + ", got " +
                 (value ? "\"" + *value + "\"" : "no such field in a " + last.kind + " record"));
         }},
        {"expect bridge calls", "METHOD == N", 3, 3, CheckCount,
         [](const Args& a, std::ostream&) {
             // A failed native call becomes an Error, so the run ends with 2 and a message instead
             // of an exception leaving the command.
             try {
                 return CompareCount("bridge calls " + a[0], a[1], a[2], BridgeCalls(a[0]));
             } catch (const sdk::NativeCallError& e) {
                 return Outcome::Error(std::string("the bridge cannot say: ") + e.what());
             }
         }},
    };
}

}  // namespace app

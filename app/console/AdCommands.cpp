#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/Console.h"
#include "app/console/ConsoleSupport.h"
#include "engine/core/Log.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "sdk/AdFormat.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "sdk/sim/SimulatedMediationSdk.h"

namespace app {
namespace {

using Args = Command::Args;

// Every line the engine logs during a console run. The mediated manager switches the log off
// on its first frame; a QA run keeps it on instead, or there would be nothing to check.
class LogRecord {
public:
    static LogRecord& Get() {
        static LogRecord record;
        return record;
    }

    /// The first line that holds `text`, if any.
    std::optional<std::string> LineWith(std::string_view text) const {
        std::lock_guard lock(mutex_);
        for (const std::string& line : lines_) {
            if (line.find(text) != std::string::npos) return line;
        }
        return std::nullopt;
    }

private:
    LogRecord() {
        game::Ads::SetLogAlways(true);
        // The direct network's manager may log from the network's own thread.
        engine::Log::AddListener([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Which of the two simulated services a FORMAT word means: "interstitial" names both,
// "mediated.interstitial" or "direct.interstitial" one of them.
struct Target {
    sdk::AdFormat format = sdk::AdFormat::Banner;
    bool mediated = true;
    bool direct = true;
};

std::optional<Target> ParseTarget(std::string_view word) {
    Target target;
    for (std::string_view prefix : {std::string_view("mediated."), std::string_view("direct.")}) {
        if (word.substr(0, prefix.size()) == prefix) {
            target.mediated = prefix == "mediated.";
            target.direct = !target.mediated;
            word.remove_prefix(prefix.size());
        }
    }
    auto format = sdk::FormatFromWord(word);
    if (!format) return std::nullopt;
    target.format = *format;
    return target;
}

std::string CheckTarget(const std::string& word) {
    return ParseTarget(word)
               ? std::string()
               : "unknown ad format \"" + word +
                     "\" (banner, mrec, interstitial, rewarded, rewardedInterstitial, "
                     "appOpen, each may start with mediated. or direct.)";
}

sdk::SimulatedMediationSdk* Mediated() {
    return dynamic_cast<sdk::SimulatedMediationSdk*>(game::Ads::Sdk());
}

sdk::SimulatedDirectAdSdk* Direct() {
    return dynamic_cast<sdk::SimulatedDirectAdSdk*>(game::AdsManager_Direct::Sdk());
}

Outcome NoService(const Target& target) {
    return Outcome::Error(std::string("no simulated ") +
                          (target.mediated && target.direct ? "ad service"
                           : target.mediated                ? "mediation service"
                                                            : "direct ad network") +
                          " is installed");
}

// Applies `words` (SimulationSettings' compact form, for the target's format) to the services
// the target names. Only loads asked for from now on answer by the new settings.
Outcome Configure(const Target& target, const std::string& words) {
    std::string prefixed;
    std::size_t start = 0;
    while (start <= words.size()) {
        std::size_t comma = words.find(',', start);
        if (comma == std::string::npos) comma = words.size();
        if (!prefixed.empty()) prefixed += ',';
        prefixed +=
            std::string(sdk::FormatWord(target.format)) + "." + words.substr(start, comma - start);
        start = comma + 1;
    }
    bool any = false;
    if (target.mediated) {
        if (auto* service = Mediated()) {
            sdk::SimulationSettings settings = service->settings();
            if (auto problem = settings.Apply(prefixed)) return Outcome::Error(*problem);
            service->SetSettings(settings);
            any = true;
        }
    }
    if (target.direct) {
        if (auto* service = Direct()) {
            sdk::SimulationSettings settings = service->settings();
            if (auto problem = settings.Apply(prefixed)) return Outcome::Error(*problem);
            service->SetSettings(settings);
            any = true;
        }
    }
    return any ? Outcome::Ok() : NoService(target);
}

// The unit the mediated manager asks for, for the full-screen formats it loads itself.
std::optional<std::string> MediatedUnit(sdk::AdFormat format) {
    const game::Ads* ads = game::Ads::ins.get();
    if (!ads) return std::nullopt;
    switch (format) {
        case sdk::AdFormat::Interstitial:
            return ads->InterstitialAdUnitId;
        case sdk::AdFormat::Rewarded:
            return ads->RewardedAdUnitId;
        case sdk::AdFormat::AppOpen:
            return ads->AppOpenAdUnitId;
        default:
            return std::nullopt;
    }
}

Outcome Ready(const Args& a, std::ostream&) {
    const Target target = *ParseTarget(a[0]);
    if (a[1] == "off") return Configure(target, "fill=0");
    Outcome outcome = Configure(target, "fill=1,latency=0");
    if (outcome.kind != Outcome::Kind::Ok) return outcome;
    // A mediated ad is asked for at once, so it is ready from the next frame on; the direct
    // network's ads belong to its manager and fill with its next load.
    auto* service = target.mediated ? Mediated() : nullptr;
    auto unit = MediatedUnit(target.format);
    if (service && unit) service->Load(target.format, *unit);
    return Outcome::Ok();
}

int Shown(const Target& target) {
    int shown = 0;
    if (target.mediated) {
        if (auto* service = Mediated()) shown += service->history()[target.format].shown;
    }
    if (target.direct) {
        if (auto* service = Direct()) shown += service->history()[target.format].shown;
    }
    return shown;
}

Outcome ExpectShown(const Args& a, std::ostream&) {
    const Target target = *ParseTarget(a[0]);
    if ((!target.mediated || !Mediated()) && (!target.direct || !Direct()))
        return NoService(target);
    const int shown = Shown(target);
    if (NumberHolds(shown, a[1], a[2], 0.0)) return Outcome::Ok();
    return Outcome::ExpectFailed("expected ads shown " + a[0] + " " + a[1] + " " + a[2] + ", got " +
                                 std::to_string(shown));
}

}  // namespace

std::vector<Command> AdCommands() {
    LogRecord::Get();
    return {
        {"ads ready", "FORMAT on|off", 2, 2,
         [](const Args& a) {
             std::string problem = CheckTarget(a[0]);
             if (problem.empty() && a[1] != "on" && a[1] != "off") {
                 problem = "expected on or off, got \"" + a[1] + "\"";
             }
             return problem;
         },
         Ready},
        {"ads fail", "FORMAT CODE", 2, 2,
         [](const Args& a) {
             std::string problem = CheckTarget(a[0]);
             return problem.empty() ? CheckNumber(a[1], true) : problem;
         },
         [](const Args& a, std::ostream&) {
             return Configure(*ParseTarget(a[0]), "fill=0,error=" + a[1]);
         }},
        {"ads fill", "FORMAT P", 2, 2,
         [](const Args& a) {
             std::string problem = CheckTarget(a[0]);
             if (!problem.empty()) return problem;
             auto share = ParseFloat(a[1]);
             return share && *share >= 0.0 && *share <= 1.0
                        ? std::string()
                        : "\"" + a[1] + "\" is not a share from 0 to 1";
         },
         [](const Args& a, std::ostream&) {
             return Configure(*ParseTarget(a[0]), "fill=" + a[1]);
         }},
        {"expect ads shown", "FORMAT == N | FORMAT in LOW..HIGH", 3, 3,
         [](const Args& a) {
             std::string problem = CheckTarget(a[0]);
             return problem.empty() ? CheckNumberComparison(a, true) : problem;
         },
         ExpectShown},
        {"expect log contains", "\"TEXT\"", 1, 1, nullptr,
         [](const Args& a, std::ostream&) {
             if (LogRecord::Get().LineWith(a[0])) return Outcome::Ok();
             return Outcome::ExpectFailed("expected the log to contain \"" + a[0] +
                                          "\", but no line does");
         }},
        // What must not have happened yet, such as an ad service called before the consent.
        {"expect log lacks", "\"TEXT\"", 1, 1, nullptr,
         [](const Args& a, std::ostream&) {
             const std::optional<std::string> line = LogRecord::Get().LineWith(a[0]);
             if (!line) return Outcome::Ok();
             return Outcome::ExpectFailed("expected no line of the log to contain \"" + a[0] +
                                          "\", but \"" + *line + "\" does");
         }},
    };
}

}  // namespace app

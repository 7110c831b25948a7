/*
 * Turns the compact settings text into per-format and global values, and answers whether an
 * operation is set to throw. Apply works on a copy: each word goes to ApplyWord, which splits it
 * at its equals sign, resolves an optional format prefix, checks the value and only then writes
 * it. The copy replaces the live settings once no word was refused. Throws and ThrowIfSet look
 * operations up in throwOn by the spelling that throw words were stored in, so parsing and lookup
 * must change together.
 */
#include "sdk/sim/SimulationSettings.h"

#include <cmath>
#include <initializer_list>

#include "sdk/sim/SettingWords.h"

namespace sdk {
namespace {

using sim::ParseWhole;
using sim::Quoted;
using sim::Trim;

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (w == word) return true;
    }
    return false;
}

// Operations that act on one format, and those that do not: "show.banner" and "load" are
// both good words, "inspector.banner" is not.
bool IsFormatOperation(std::string_view word) {
    return IsOneOf(word, {"create", "load", "isReady", "canShow", "show", "hide", "destroy"});
}
bool IsPlainOperation(std::string_view word) {
    return IsOneOf(word, {"initialize", "setKey", "inspector"});
}

// The whole word is tried before the split, so a bare "show" passes and stands for every format.
// For "show.appOpen" the dot is at 4, which leaves "show" and "appOpen" to be checked apart.
bool IsThrowableOperation(std::string_view operation) {
    if (IsPlainOperation(operation) || IsFormatOperation(operation)) return true;
    std::size_t dot = operation.find('.');
    if (dot == std::string_view::npos) return false;
    return IsFormatOperation(operation.substr(0, dot)) &&
           FormatFromWord(operation.substr(dot + 1)).has_value();
}

// Applies one "key=value" word to `settings`; an error line when it is bad.
std::optional<std::string> ApplyWord(std::string_view word, SimulationSettings& settings) {
    // Only the leading equals sign splits the word; a later one stays in the value and is left to
    // that key's own check.
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        return Quoted(word) + " has no value: write it as " + std::string(word) + "=...";
    }
    std::string_view key = Trim(word.substr(0, equals));
    std::string_view value = Trim(word.substr(equals + 1));
    if (value.empty()) return Quoted(word) + " has no value";

    // Empty means the word applies to every format. The dot is sought in the key alone, so
    // "interstitial.fill=0.2" gives the prefix "interstitial" and the key "fill", while the dots
    // in "fill=0.3" and "throw=show.banner" are left to the value.
    std::optional<AdFormat> only;
    std::size_t dot = key.find('.');
    if (dot != std::string_view::npos) {
        std::string_view prefix = key.substr(0, dot);
        only = FormatFromWord(prefix);
        if (!only) {
            return Quoted(word) + ": " + Quoted(prefix) +
                   " is not an ad format (banner, mrec, interstitial, rewarded, "
                   "rewardedInterstitial, appOpen)";
        }
        key = key.substr(dot + 1);
    }
    const bool perFormat = IsOneOf(key, {"fill", "latency", "error", "revenue"});
    const bool global = IsOneOf(key, {"seed", "fullScreen", "refresh", "throw"});
    if (!perFormat && !global) {
        return Quoted(word) + ": " + Quoted(key) +
               " is not a setting (fill, latency, error, revenue, seed, fullScreen, refresh, "
               "throw)";
    }
    // "banner.seed=3" has a good format and a good key, yet is refused here; otherwise the prefix
    // would be dropped and the seed changed for all formats.
    if (only && global) return Quoted(word) + ": " + Quoted(key) + " is not set per format";

    auto forEachFormat = [&](auto&& set) {
        if (only) {
            set(settings[*only]);
        } else {
            for (FormatSettings& format : settings.formats) set(format);
        }
    };
    auto seconds = [&](double& into) -> std::optional<std::string> {
        double parsed = 0.0;
        // The finite check is not covered by the sign check: NaN is not below 0 and would pass it.
        // `into` is written only after both.
        if (!ParseWhole(value, parsed) || !std::isfinite(parsed) || parsed < 0.0) {
            return Quoted(word) + ": " + std::string(key) + " wants seconds, 0 or more";
        }
        into = parsed;
        return std::nullopt;
    };

    if (key == "fill") {
        double fill = 0.0;
        // The range is written as a negation so that NaN, which fails both comparisons, is refused
        // too. Both 0 and 1 are accepted.
        if (!ParseWhole(value, fill) || !(fill >= 0.0 && fill <= 1.0)) {
            return Quoted(word) + ": fill wants a number from 0 to 1";
        }
        forEachFormat([&](FormatSettings& f) { f.fill = fill; });
    } else if (key == "latency") {
        double latency = 0.0;
        if (auto error = seconds(latency)) return error;
        forEachFormat([&](FormatSettings& f) { f.latency = latency; });
    } else if (key == "error") {
        int code = 0;
        if (!ParseWhole(value, code)) return Quoted(word) + ": error wants a whole number";
        forEachFormat([&](FormatSettings& f) { f.error = code; });
    } else if (key == "revenue") {
        double revenue = 0.0;
        if (!ParseWhole(value, revenue) || !std::isfinite(revenue) || revenue < 0.0) {
            return Quoted(word) + ": revenue wants an amount, 0 or more";
        }
        forEachFormat([&](FormatSettings& f) { f.revenue = revenue; });
    } else if (key == "seed") {
        std::uint64_t seed = 0;
        if (!ParseWhole(value, seed))
            return Quoted(word) + ": seed wants a whole number, 0 or more";
        settings.seed = seed;
    } else if (key == "fullScreen") {
        return seconds(settings.fullScreenSeconds);
    } else if (key == "refresh") {
        return seconds(settings.bannerRefreshSeconds);
    } else {  // throw
        if (!IsThrowableOperation(value)) {
            return Quoted(word) + ": " + Quoted(value) +
                   " is not an operation (create, load, isReady, canShow, show, hide, destroy, "
                   "each optionally .FORMAT; initialize, setKey, inspector)";
        }
        // Throw words add up, a duplicate changes nothing, and no word takes an operation out
        // again.
        settings.throwOn.emplace(value);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> SimulationSettings::Apply(std::string_view text) {
    // With "fill=0.3,latency=x" the copy already holds the new fill when latency is refused;
    // returning early drops it, so the caller's settings stay whole.
    SimulationSettings changed = *this;
    if (auto problem = sim::ForEachWord(
            text, [&changed](std::string_view word) { return ApplyWord(word, changed); })) {
        return problem;
    }
    *this = std::move(changed);
    return std::nullopt;
}

bool SimulationSettings::Throws(std::string_view operation, AdFormat format) const {
    if (throwOn.empty()) return false;
    // A format's operation fails on either spelling: "load.banner" hits one format, "load" hits
    // them all.
    std::string specific = std::string(operation) + "." + std::string(FormatWord(format));
    return throwOn.contains(specific) || throwOn.contains(std::string(operation));
}

// Matches the exact word only: "show.banner" in throwOn does not make a plain "show" throw.
bool SimulationSettings::Throws(std::string_view operation) const {
    return !throwOn.empty() && throwOn.contains(std::string(operation));
}

void ThrowIfSet(const SimulationSettings& settings, std::string_view operation, AdFormat format) {
    // The exception names the format even when a bare "load" caused it.
    if (settings.Throws(operation, format)) {
        throw SimulatedFailure(std::string(operation) + "." + std::string(FormatWord(format)));
    }
}

void ThrowIfSet(const SimulationSettings& settings, std::string_view operation) {
    if (settings.Throws(operation)) throw SimulatedFailure(std::string(operation));
}

}  // namespace sdk

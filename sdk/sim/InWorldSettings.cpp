/*
 * Turns the compact settings text into changes of an `InWorldSettings`. `Apply` works on a copy
 * and has `ForEachWord` pass each comma-separated word to `ApplyWord`, which splits it into key
 * and value, settles which ad kind it is for, and range-checks the number before storing it. A
 * problem comes back up as text that stops the walk; an empty optional means success.
 */
#include "sdk/sim/InWorldSettings.h"

#include <cmath>

#include "sdk/sim/SettingWords.h"

namespace sdk {
namespace {

using sim::ParseWhole;
using sim::Quoted;
using sim::Trim;

std::optional<std::string> ApplyWord(std::string_view word, InWorldSettings& settings) {
    std::size_t equals = word.find('=');
    if (equals == std::string_view::npos) {
        return Quoted(word) + " has no value: write it as " + std::string(word) + "=...";
    }
    std::string_view key = Trim(word.substr(0, equals));
    std::string_view value = Trim(word.substr(equals + 1));
    if (value.empty()) return Quoted(word) + " has no value";

    // Null stands for both kinds; a prefix narrows the word to one.
    InWorldSettings::Kind* only = nullptr;
    std::size_t dot = key.find('.');
    if (dot != std::string_view::npos) {
        std::string_view prefix = key.substr(0, dot);
        if (prefix == "placement") {
            only = &settings.placement;
        } else if (prefix == "audio") {
            only = &settings.audio;
        } else {
            return Quoted(word) + ": " + Quoted(prefix) + " is not placement or audio";
        }
        // Only the first dot splits, so "audio.fill.x" leaves "fill.x", which is refused below as
        // an unknown key.
        key = key.substr(dot + 1);
    }
    const bool perKind = key == "fill" || key == "latency" || key == "failure";
    const bool global = key == "incomplete" || key == "duration" || key == "seed";
    if (!perKind && !global) {
        return Quoted(word) + ": " + Quoted(key) +
               " is not a setting (fill, latency, failure, incomplete, duration, seed)";
    }
    if (only && global) return Quoted(word) + ": " + Quoted(key) + " is not set per kind";

    auto share = [&](double& into) -> std::optional<std::string> {
        double parsed = 0.0;
        // The range test is written as a negation so that NaN, which `from_chars` can read, fails
        // it too.
        if (!ParseWhole(value, parsed) || !(parsed >= 0.0 && parsed <= 1.0)) {
            return Quoted(word) + ": " + std::string(key) + " wants a number from 0 to 1";
        }
        into = parsed;
        return std::nullopt;
    };
    auto seconds = [&](double& into) -> std::optional<std::string> {
        double parsed = 0.0;
        if (!ParseWhole(value, parsed) || !std::isfinite(parsed) || parsed < 0.0) {
            return Quoted(word) + ": " + std::string(key) + " wants seconds, 0 or more";
        }
        into = parsed;
        return std::nullopt;
    };
    // Reads once into a local and stores after the check, so with no prefix both kinds get the
    // same number: "latency=2" sets both to 2, "audio.latency=2" leaves placement alone.
    auto perEachKind = [&](auto member, auto read) -> std::optional<std::string> {
        double parsed = 0.0;
        if (auto problem = read(parsed)) return problem;
        if (only) {
            only->*member = parsed;
        } else {
            settings.placement.*member = parsed;
            settings.audio.*member = parsed;
        }
        return std::nullopt;
    };

    if (key == "fill") return perEachKind(&InWorldSettings::Kind::fill, share);
    if (key == "failure") return perEachKind(&InWorldSettings::Kind::failure, share);
    if (key == "latency") return perEachKind(&InWorldSettings::Kind::latency, seconds);
    if (key == "incomplete") return share(settings.incomplete);
    if (key == "duration") {
        double length = 0.0;
        if (auto problem = seconds(length)) return problem;
        // `seconds` lets 0 through, as a latency may be 0, so duration adds its own stricter test.
        if (length <= 0.0) return Quoted(word) + ": duration wants seconds, more than 0";
        settings.duration = length;
        return std::nullopt;
    }
    std::uint64_t seed = 0;
    // Unsigned parsing refuses a minus sign, a fraction and a number past 64 bits.
    if (!ParseWhole(value, seed)) return Quoted(word) + ": seed wants a whole number, 0 or more";
    settings.seed = seed;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> InWorldSettings::Apply(std::string_view text) {
    InWorldSettings changed = *this;
    if (auto problem = sim::ForEachWord(
            text, [&changed](std::string_view word) { return ApplyWord(word, changed); })) {
        return problem;
    }
    *this = std::move(changed);
    return std::nullopt;
}

}  // namespace sdk

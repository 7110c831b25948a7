#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/AdFormat.h"

namespace sdk {

/// How the simulated network answers for one format.
struct FormatSettings {
    /// The share of loads that fill, 0..1.
    double fill = 1.0;
    /// Seconds from a load request to its answer, fill or not.
    double latency = 1.0;
    /// The error code of a load that does not fill.
    int error = 204;
    /// What one impression earns, in US dollars.
    double revenue = 0.001;
};

/// Everything that makes a simulated ad service behave one way rather than another. The same
/// settings and the same calls give the same outcomes on every run.
struct SimulationSettings {
    std::uint64_t seed = 1;
    std::array<FormatSettings, kAdFormatCount> formats{};
    /// How long a full-screen ad holds the screen. Headless runs need no time to watch one.
    double fullScreenSeconds = 0.0;
    /// Banners on screen load a new ad this often; 0 keeps the first one.
    double bannerRefreshSeconds = 0.0;
    /// Operations that throw instead of acting: "show.appOpen" (one format), "load" (every
    /// format), "initialize", "setKey", "inspector".
    std::set<std::string> throwOn;

    FormatSettings& operator[](AdFormat format) { return formats[Index(format)]; }
    const FormatSettings& operator[](AdFormat format) const { return formats[Index(format)]; }

    /// Reads the compact form of the command line's `--ads` and the QA console, such as
    /// "fill=0.3,latency=1.5,error=204,revenue=0.002,interstitial.fill=0.2". Words apply left to
    /// right, so a later one wins. A format prefix applies to that format alone. Besides the
    /// four per-format words there are `seed=N`, `fullScreen=SECONDS`, `refresh=SECONDS` and
    /// `throw=OPERATION` (repeatable). On a bad word nothing changes and the answer is one line
    /// naming it; on success the answer is empty.
    std::optional<std::string> Apply(std::string_view text);

    bool Throws(std::string_view operation, AdFormat format) const;
    bool Throws(std::string_view operation) const;
};

/// What an operation set to throw (`SimulationSettings::throwOn`) throws.
class SimulatedFailure : public std::runtime_error {
public:
    explicit SimulatedFailure(const std::string& operation)
        : std::runtime_error("simulated failure in " + operation) {}
};

/// Throws `SimulatedFailure` when the settings say `operation` (for `format`) fails.
void ThrowIfSet(const SimulationSettings& settings, std::string_view operation, AdFormat format);
void ThrowIfSet(const SimulationSettings& settings, std::string_view operation);

}  // namespace sdk

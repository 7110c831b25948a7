#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// How the simulated in-world ad service answers, for its placements and for its audio ads.
struct InWorldSettings {
    struct Kind {
        /// The share of requests that find an ad, 0..1.
        double fill = 1.0;
        /// Seconds from a request to its answer.
        double latency = 0.5;
        /// The share of found ads that still fail, 0..1: a board's picture that will not load,
        /// an audio ad that will not play.
        double failure = 0.0;
    };

    std::uint64_t seed = 1;
    Kind placement;
    Kind audio{1.0, 1.0, 0.0};
    /// The share of audio ads that are cut off before their end, 0..1.
    double incomplete = 0.0;
    /// An audio ad's typical length in seconds; each one lasts 0.75 to 1.25 times it.
    double duration = 6.0;
    /// Music and ambience are ducked while an audio ad plays. Only a run with a sound device
    /// wants it; headless the sounds are a record, and stay as the game set them.
    bool duckMusic = false;

    /// Reads the same compact form as the ad services' settings, such as
    /// "fill=0.5,audio.latency=2,placement.failure=0.1,incomplete=0.3". `fill`, `latency` and
    /// `failure` apply to both kinds, or to one with a "placement." or "audio." prefix; besides
    /// them there are `incomplete=SHARE`, `duration=SECONDS` and `seed=N`. Words apply left to
    /// right, so a later one wins. On a bad word nothing changes and the answer is one line
    /// naming it; on success the answer is empty.
    std::optional<std::string> Apply(std::string_view text);
};

}  // namespace sdk

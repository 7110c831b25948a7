#pragma once

#include <array>
#include <string>
#include <vector>

#include "sdk/AdFormat.h"

namespace sdk {

/// What a simulated ad service has done so far, for tests and the QA console.
struct AdHistory {
    struct Counts {
        /// Loads that were started (a load asked for while one is under way, or while an ad
        /// is waiting to be shown, starts nothing).
        int loadsRequested = 0;
        int loadsFilled = 0;
        int loadsFailed = 0;
        /// Impressions: full-screen ads that opened, banners that were seen with a new ad.
        int shown = 0;
        int showsFailed = 0;
        int clicks = 0;
        /// Rewards earned by watching to the end.
        int rewards = 0;
    };
    struct Impression {
        AdFormat format = AdFormat::Banner;
        std::string adUnitId;
        double revenue = 0.0;
    };

    std::array<Counts, kAdFormatCount> counts{};
    /// Every impression with what it earned, oldest first.
    std::vector<Impression> impressions;

    Counts& operator[](AdFormat format) { return counts[Index(format)]; }
    const Counts& operator[](AdFormat format) const { return counts[Index(format)]; }

    double Revenue(AdFormat format) const {
        double sum = 0.0;
        for (const Impression& impression : impressions) {
            if (impression.format == format) sum += impression.revenue;
        }
        return sum;
    }
};

}  // namespace sdk

#pragma once

#include <array>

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
        /// What the impressions earned. A sum, not a list: a list of every impression grew
        /// for as long as the game ran.
        double revenue = 0.0;
    };

    std::array<Counts, kAdFormatCount> counts{};

    Counts& operator[](AdFormat format) { return counts[Index(format)]; }
    const Counts& operator[](AdFormat format) const { return counts[Index(format)]; }

    /// An impression of `format` that earned `revenue`.
    void Impression(AdFormat format, double revenue) {
        Counts& of = (*this)[format];
        ++of.shown;
        of.revenue += revenue;
    }
    double Revenue(AdFormat format) const { return (*this)[format].revenue; }
};

}  // namespace sdk

#pragma once

#include <string>

#include "sdk/AdFormat.h"

namespace sdk {

// What a simulated service has on screen, for the window client to draw its test ads over the
// game.

/// The full-screen ad that is up, with its countdown.
struct FullScreenAdState {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    /// Seconds until it closes by itself (the whole time until it has opened).
    double remainingSeconds = 0.0;
};

/// A banner or MRec that is visible with an ad in it.
struct BannerState {
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdPosition position = AdPosition::TopCenter;
    /// Density-independent pixels.
    int width = 0;
    int height = 0;
};

}  // namespace sdk

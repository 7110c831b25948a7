/*
 * Maps app states and ad formats to fixed strings; the views point at literals, so they stay valid
 * for the whole run.
 */
#include "sdk/DirectAdSdk.h"

namespace sdk {

std::string_view DirectAdSdk::AppStateName(AppState state) {
    return state == AppState::Foreground ? "Foreground" : "Background";
}

std::string_view DirectAdSdk::TestAdUnitId(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
        case AdFormat::MRec:
            return "test-direct-banner";
        case AdFormat::Interstitial:
            return "test-direct-interstitial";
        case AdFormat::Rewarded:
            return "test-direct-rewarded";
        case AdFormat::RewardedInterstitial:
            return "test-direct-rewarded-interstitial";
        case AdFormat::AppOpen:
            return "test-direct-app-open";
    }
    // Reached only by a value outside the enumerators, which gets an empty view.
    return {};
}

}  // namespace sdk

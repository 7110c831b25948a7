/*
 * Turns ad formats into words and back, with one switch serving both directions so that they
 * cannot disagree.
 */
#include "sdk/AdFormat.h"

namespace sdk {

std::string_view FormatWord(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "mrec";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::RewardedInterstitial:
            return "rewardedInterstitial";
        case AdFormat::AppOpen:
            return "appOpen";
    }
    return "?";
}

std::optional<AdFormat> FormatFromWord(std::string_view word) {
    for (AdFormat format : kAdFormats) {
        // The match is exact and case-sensitive: "mrec" gives MRec, "MRec" gives nullopt. A format
        // left out of kAdFormats would never be found.
        if (FormatWord(format) == word) return format;
    }
    return std::nullopt;
}

}  // namespace sdk

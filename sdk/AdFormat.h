#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace sdk {

/// The kinds of ad both services deal in. The mediation service has no rewarded interstitial.
enum class AdFormat {
    Banner,
    MRec,
    Interstitial,
    Rewarded,
    RewardedInterstitial,
    AppOpen,
};

inline constexpr std::size_t kAdFormatCount = 6;

/// Every format, in declared order, for loops and tables.
inline constexpr AdFormat kAdFormats[kAdFormatCount] = {
    AdFormat::Banner,
    AdFormat::MRec,
    AdFormat::Interstitial,
    AdFormat::Rewarded,
    AdFormat::RewardedInterstitial,
    AdFormat::AppOpen,
};

constexpr std::size_t Index(AdFormat format) {
    return static_cast<std::size_t>(format);
}

/// Banners and MRecs stay on screen beside the game; the others take the whole screen.
constexpr bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner && format != AdFormat::MRec;
}

/// The word for a format in `--ads` settings, failure lists and the QA console: "banner",
/// "mrec", "interstitial", "rewarded", "rewardedInterstitial", "appOpen".
std::string_view FormatWord(AdFormat format);
std::optional<AdFormat> FormatFromWord(std::string_view word);

/// Where a banner sits on the screen.
enum class AdPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

}  // namespace sdk

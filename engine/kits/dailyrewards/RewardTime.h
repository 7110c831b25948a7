#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A moment in UTC, to the tenth of a microsecond: the finest step the saved text carries.
using RewardTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using RewardTime = std::chrono::time_point<std::chrono::system_clock, RewardTicks>;

/// UTC ISO 8601 with seven fraction digits and "Z": "2025-01-01T08:00:00.0000000Z".
std::string FormatRewardTime(RewardTime time);

/// Reads "YYYY-MM-DDTHH:MM:SS", an optional fraction of one to seven digits, then "Z" or an
/// offset "+hh:mm" / "-hh:mm". Anything else, or a field out of range, gives nothing.
std::optional<RewardTime> ParseRewardTime(std::string_view text);

}  // namespace engine

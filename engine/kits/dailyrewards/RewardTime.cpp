/*
 * Converts reward times to and from their saved text. Formatting splits the tick count into days
 * and a time of day, then turns the days into a date; parsing checks each field, turns the date
 * into days and subtracts the zone offset. The two date helpers are inverses and count years from
 * March, which puts the leap day at the end of the year.
 */
#include "engine/kits/dailyrewards/RewardTime.h"

#include <cstdio>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down; that
    // keeps the year within its 400-year era in 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The 153 days of each five months from March give the month starts without a table: March
    // begins at 0, April at 155 / 5 = 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 2025-01-01: year 2024, era 5, day 9072 of the era, so 730485 + 9072 - 719468 = 20089.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Leap days come out before dividing, or the last day of a leap year would land in the next
    // one: day 1460 gives 1459 / 365 = 3, not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// `m` must be 1 to 12, as it indexes the table.
unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at `pos`, moving past them.
bool Digits(std::string_view text, std::size_t& pos, std::size_t width, int& value) {
    // On failure `pos` stays where it was, though `value` may already have been overwritten.
    if (pos + width > text.size()) return false;
    value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += width;
    return true;
}

bool Char(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::string FormatRewardTime(RewardTime time) {
    using namespace std::chrono;
    const auto ticks = time.time_since_epoch().count();
    constexpr std::int64_t kPerDay = 86400LL * 10'000'000;
    std::int64_t days = ticks / kPerDay;
    std::int64_t rest = ticks % kPerDay;
    // Times before 1970 leave a negative remainder. One tick before the epoch becomes day -1 with
    // all but one tick of the day gone: 1969-12-31T23:59:59.9999999Z.
    if (rest < 0) {
        rest += kPerDay;
        --days;
    }
    const Civil date = CivilFromDays(days);
    const std::int64_t seconds = rest / 10'000'000;
    const std::int64_t fraction = rest % 10'000'000;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld.%07lldZ",
                  static_cast<long long>(date.year), date.month, date.day,
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60), static_cast<long long>(fraction));
    return buffer;
}

std::optional<RewardTime> ParseRewardTime(std::string_view text) {
    std::size_t pos = 0;
    int year, month, day, hour, minute, second;
    if (!Digits(text, pos, 4, year) || !Char(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Char(text, pos, '-') || !Digits(text, pos, 2, day) || !Char(text, pos, 'T') ||
        !Digits(text, pos, 2, hour) || !Char(text, pos, ':') || !Digits(text, pos, 2, minute) ||
        !Char(text, pos, ':') || !Digits(text, pos, 2, second)) {
        return std::nullopt;
    }
    // The month has to be checked before DaysInMonth() is called with it.
    if (month < 1 || month > 12 || day < 1 ||
        static_cast<unsigned>(day) > DaysInMonth(year, static_cast<unsigned>(month)) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (Char(text, pos, '.')) {
        std::size_t digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++digits > 7) return std::nullopt;
            fraction = fraction * 10 + (text[pos++] - '0');
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions to ticks: ".5" reads as 5 and becomes 5000000.
        for (; digits < 7; ++digits) fraction *= 10;
    }
    std::int64_t offsetMinutes = 0;
    if (Char(text, pos, 'Z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        const bool ahead = text[pos++] == '+';
        int hours, minutes;
        if (!Digits(text, pos, 2, hours) || !Char(text, pos, ':') ||
            !Digits(text, pos, 2, minutes) || hours > 23 || minutes > 59) {
            return std::nullopt;
        }
        // Positive when local time is ahead of UTC, so it is subtracted below: 10:00+02:00 is
        // 08:00 UTC.
        offsetMinutes = (ahead ? 1 : -1) * (hours * 60 + minutes);
    } else {
        return std::nullopt;
    }
    // Text left over after the zone makes the whole value invalid.
    if (pos != text.size()) return std::nullopt;
    const std::int64_t seconds =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    // Four-digit years keep this product well inside 64 bits.
    return RewardTime(RewardTicks(seconds * 10'000'000 + fraction));
}

}  // namespace engine

/*
 * Turns the words of a console line into numbers and ranges, and words the complaints about bad
 * ones. The checking functions return an empty string for good words and a message otherwise, so
 * they chain: a later check runs once the earlier one came back empty. No parsed value is kept
 * between check and run, so NumberHolds reads the same words again.
 */
#include "app/console/ConsoleSupport.h"

#include <charconv>
#include <cmath>

namespace app {

std::optional<double> ParseFloat(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number must use up the whole word: "3x" stops at the x and is refused, as is an empty
    // word. from_chars also reads "inf" and "nan", hence the isfinite test.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string CheckNumber(const std::string& text, bool whole) {
    auto value = ParseFloat(text);
    // Whole goes by value and not by spelling, so "2.0" passes where "2.5" does not.
    if (!value || *value < 0 || (whole && *value != std::floor(*value))) {
        return "\"" + text + "\" is not " + (whole ? "a whole number" : "a number") + ", 0 or more";
    }
    return {};
}

std::string CheckRunLength(const std::string& text, bool frames) {
    std::string problem = CheckNumber(text, frames);
    if (!problem.empty()) return problem;
    const double longest = frames ? kLongestRunFrames : kLongestRunSeconds;
    // CheckNumber has accepted the word by now, so the optional holds a value here.
    if (*ParseFloat(text) > longest) {
        return "\"" + text + "\" is longer than a run may be (at most " +
               std::to_string(static_cast<long long>(longest)) + (frames ? " frames" : " seconds") +
               ")";
    }
    return {};
}

std::string CheckEquals(const std::vector<std::string>& args) {
    return args[1] == "==" ? "" : "expected \"==\" after " + args[0] + ", got \"" + args[1] + "\"";
}

std::string CheckComparison(const std::vector<std::string>& args) {
    if (args[1] == "in") {
        return ParseRange(args[2]) ? "" : "\"" + args[2] + "\" is not a range LOW..HIGH";
    }
    return CheckEquals(args);
}

std::string CheckNumberComparison(const std::vector<std::string>& args, bool whole) {
    std::string problem = CheckComparison(args);
    // Bounds of a range skip this test, so "in -5..5" passes while "== -5" is refused.
    if (problem.empty() && args[1] == "==") problem = CheckNumber(args[2], whole);
    return problem;
}

bool NumberHolds(double actual, const std::string& op, const std::string& expected,
                 double tolerance) {
    if (op == "in") {
        auto range = ParseRange(expected);
        return range && actual >= range->first && actual <= range->second;
    }
    auto value = ParseFloat(expected);
    return value && std::abs(actual - *value) <= tolerance;
}

std::string FormatFloat(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float:
    // 0.1f becomes "0.1".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::optional<std::pair<double, double>> ParseRange(const std::string& text) {
    // The split is at the first two dots, so "0...5" reads as 0 to .5.
    std::size_t dots = text.find("..");
    if (dots == std::string::npos) return std::nullopt;
    auto low = ParseFloat(text.substr(0, dots)), high = ParseFloat(text.substr(dots + 2));
    // Equal bounds are allowed: "3..3" holds for exactly 3.
    if (!low || !high || *low > *high) return std::nullopt;
    return std::pair{*low, *high};
}

engine::Object* FindObject(const std::string& path) {
    return engine::Engine::Current().Find(path);
}

}  // namespace app

#include "app/console/ConsoleSupport.h"

#include <charconv>
#include <cmath>

namespace app {

std::optional<double> ParseFloat(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string CheckNumber(const std::string& text, bool whole) {
    auto value = ParseFloat(text);
    if (!value || *value < 0 || (whole && *value != std::floor(*value))) {
        return "\"" + text + "\" is not " + (whole ? "a whole number" : "a number") + ", 0 or more";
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

std::string FormatFloat(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::optional<std::pair<double, double>> ParseRange(const std::string& text) {
    std::size_t dots = text.find("..");
    if (dots == std::string::npos) return std::nullopt;
    auto low = ParseFloat(text.substr(0, dots)), high = ParseFloat(text.substr(dots + 2));
    if (!low || !high || *low > *high) return std::nullopt;
    return std::pair{*low, *high};
}

engine::Object* FindObject(const std::string& path) {
    return engine::Engine::Current().Find(path);
}

}  // namespace app

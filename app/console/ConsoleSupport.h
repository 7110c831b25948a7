#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace app {

/// Helpers that the console's command groups share.

/// A whole number or decimal, the whole word; nothing otherwise.
std::optional<double> ParseFloat(const std::string& text);
/// An error message unless `text` is a number (a whole one if `whole`), 0 or more.
std::string CheckNumber(const std::string& text, bool whole);
/// The longest run one command may ask for: a day of game time. Far beyond any test or
/// session, and its frame count (60 a second) still fits an int.
inline constexpr double kLongestRunSeconds = 24.0 * 60.0 * 60.0;
inline constexpr int kLongestRunFrames = static_cast<int>(kLongestRunSeconds * 60.0);
/// An error message unless `text` is a run length: seconds (or whole frames if `frames`),
/// 0 up to the longest run.
std::string CheckRunLength(const std::string& text, bool frames);
/// An error message unless the second word is "==".
std::string CheckEquals(const std::vector<std::string>& args);
/// An error message unless the words after the first are "== VALUE" or "in LOW..HIGH".
std::string CheckComparison(const std::vector<std::string>& args);
/// CheckComparison for a number: after "==" a number (a whole one if `whole`), 0 or more.
std::string CheckNumberComparison(const std::vector<std::string>& args, bool whole);
/// Whether `actual` holds for the checked words `op` ("==" or "in") and `expected`: equal
/// within `tolerance`, or inside the range, both ends included.
bool NumberHolds(double actual, const std::string& op, const std::string& expected,
                 double tolerance);
std::string FormatFloat(float value);
/// "LOW..HIGH", both ends included; nothing for other words or LOW above HIGH.
std::optional<std::pair<double, double>> ParseRange(const std::string& text);

engine::Object* FindObject(const std::string& path);

/// The component of type T on the object at `path`, or nullptr with `error` naming what is
/// missing (`kind` names T for the message).
template <class T>
T* FindComponent(const std::string& path, std::string_view kind, std::string& error) {
    engine::Object* object = FindObject(path);
    if (!object) {
        error = "no object at \"" + path + "\"";
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (!component) error = "\"" + path + "\" has no " + std::string(kind);
    return component;
}

}  // namespace app

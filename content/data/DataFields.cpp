/*
 * ParseFile turns a file into a JSON object, and Entry then reads that object field by field,
 * checking type and range before it hands a value out. Getters pass through Required to find the
 * field and through Fail to report, and every report ends in Problems, which keeps only the first.
 * Failure travels as false or null, so callers can stop at the first bad field or carry on without
 * losing the original message. An Entry refers to the Problems and the JSON it was given rather
 * than copying them, so both must outlive it.
 */
#include "content/data/DataFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace game::data {
namespace {

std::string Number(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5", 1000000 as
    // "1e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Range(double lo, double hi) {
    return Number(lo) + " to " + Number(hi);
}

std::string Allowed(double lo, double hi) {
    // A range of one value reads as "must be 1" rather than "must be from 1 to 1".
    return lo == hi ? "must be " + Number(lo) : "must be from " + Range(lo, hi);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Colour tests for this negative value before it combines any digits.
    return -1;
}

// The library's words without its code.
std::string LibraryMessage(const Json::exception& e) {
    std::string what = e.what();
    // Drops the bracketed code, so "[json.exception.out_of_range.406] number overflow" becomes
    // "number overflow".
    if (auto colon = what.find("] ");
        what.starts_with("[json.exception") && colon != std::string::npos) {
        what = what.substr(colon + 2);
    }
    // Syntax errors still begin with "parse error at line ...:" here. ParseFile states the
    // position itself, so that part goes too.
    if (what.starts_with("parse error")) {
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    }
    return what;
}

}  // namespace

std::string Shown(const Json& value) {
    std::string text = value.dump();
    constexpr std::size_t kLongest = 40;
    // Keeps 37 characters and adds three dots, so the result is never longer than 40.
    if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
    return text;
}

bool Problems::Report(std::string_view file, std::string_view entry, std::string_view field,
                      std::string_view what) {
    // A non-empty error is the only record that something has failed, so the first report blocks
    // all later ones.
    if (!error_.empty()) return false;
    error_.append(file);
    for (std::string_view part : {entry, field, what}) {
        if (part.empty()) continue;
        error_.append(": ").append(part);
    }
    return false;
}

Entry::Entry(Problems& problems, std::string file, std::string entry, const Json& object,
             std::string prefix)
    : problems_(problems),
      file_(std::move(file)),
      entry_(std::move(entry)),
      object_(object),
      prefix_(std::move(prefix)) {}

Entry Entry::Nested(const Json& object, std::string prefix) const {
    // Prefixes are joined as they stand, so the caller supplies the dot: "size." makes the field
    // "x" show as "size.x", and deeper nesting keeps adding to it.
    return Entry(problems_, file_, entry_, object, prefix_ + prefix);
}

bool Entry::Fail(std::string_view field, std::string_view what) const {
    return problems_.Report(file_, entry_, Name(field), what);
}

// Looks only for extra fields; a missing one is found when its getter asks for it.
bool Entry::OnlyFields(std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : object_.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            return Fail(key, "unknown field");
        }
    }
    return true;
}

const Json* Entry::Required(const char* key) const {
    auto found = object_.find(key);
    if (found == object_.end()) {
        Fail(key, "required field is missing");
        return nullptr;
    }
    // Points into the object, so it is valid only while that JSON stays alive and unchanged. A
    // field holding null counts as present and is left to the caller's type check.
    return &*found;
}

bool Entry::Int(const char* key, int& out, int lo, int hi) const {
    const Json* value = Required(key);
    if (!value) return false;
    // Goes by how the number was written: 3 passes, 3.0 does not.
    if (!value->is_number_integer()) {
        return Fail(key, "must be a whole number, not " + Shown(*value));
    }
    // Read wide and compared before narrowing, so 3000000000 is reported as out of range instead
    // of wrapping to some int. On failure out keeps its old value.
    const auto number = value->get<long long>();
    if (number < lo || number > hi) {
        return Fail(key, Allowed(lo, hi) + ", not " + Shown(*value));
    }
    out = static_cast<int>(number);
    return true;
}

bool Entry::Float(const char* key, float& out, float lo, float hi) const {
    const Json* value = Required(key);
    if (!value) return false;
    // Whole numbers are accepted as well, so 2 need not be written 2.0.
    if (!value->is_number()) return Fail(key, "must be a number, not " + Shown(*value));
    const double number = value->get<double>();
    if (!std::isfinite(number) || number < lo || number > hi) {
        return Fail(key, Allowed(lo, hi) + ", not " + Shown(*value));
    }
    out = static_cast<float>(number);
    return true;
}

bool Entry::Bool(const char* key, bool& out) const {
    const Json* value = Required(key);
    if (!value) return false;
    if (!value->is_boolean()) return Fail(key, "must be true or false, not " + Shown(*value));
    out = value->get<bool>();
    return true;
}

bool Entry::String(const char* key, std::string& out) const {
    const Json* value = Required(key);
    if (!value) return false;
    if (!value->is_string()) return Fail(key, "must be a string, not " + Shown(*value));
    // Unlike the numeric getters, this writes out before the last check, so out can be changed
    // even when the call fails.
    out = value->get<std::string>();
    if (out.empty()) return Fail(key, "must not be empty");
    return true;
}

bool Entry::OneOf(const char* key, std::string& out,
                  std::initializer_list<std::string_view> choices) const {
    // String has already reported a missing, mistyped or empty value. Past this point out holds
    // the text, which the message below quotes.
    if (!String(key, out)) return false;
    if (std::find(choices.begin(), choices.end(), out) != choices.end()) return true;
    std::string list;
    for (std::string_view choice : choices) {
        // The first choice opens with a quote and later ones with a comma too, giving "a", "b".
        list += (list.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
    }
    return Fail(key, "must be one of " + list + ", not \"" + out + "\"");
}

bool Entry::Colour(const char* key, glm::vec3& out) const {
    const Json* value = Required(key);
    if (!value) return false;
    // A value that is not a string becomes empty text, fails the length test and gets the same
    // message as a malformed colour.
    const std::string text = value->is_string() ? value->get<std::string>() : std::string();
    bool ok = text.size() == 7 && text[0] == '#';
    for (std::size_t i = 1; ok && i < text.size(); ++i) ok = HexDigit(text[i]) >= 0;
    if (!ok) return Fail(key, "must be a colour \"#rrggbb\", not " + Shown(*value));
    for (int c = 0; c < 3; ++c) {
        // Channel c has its two digits at 1 + 2c and 2 + 2c, so "#ff8000" gives 255, 128 and 0,
        // stored as 1, about 0.502 and 0.
        const int byte = HexDigit(text[1 + 2 * c]) * 16 + HexDigit(text[2 + 2 * c]);
        out[c] = static_cast<float>(byte) / 255.0f;
    }
    return true;
}

bool Entry::PointValue(const Json& value, std::string_view field, glm::vec2& out,
                       float limit) const {
    // The order matters: the elements may be indexed only once the value is known to be an array
    // of two.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return Fail(field, "must be [x, z], two numbers, not " + Shown(value));
    }
    const double x = value[0].get<double>();
    const double z = value[1].get<double>();
    // Asks whether the point is inside and negates that, so a value that compares false with
    // everything, such as NaN, is refused too.
    if (!(std::abs(x) <= limit && std::abs(z) <= limit)) {
        return Fail(field, "must lie within " + Range(-limit, limit) + " on both axes, not " +
                               Shown(value));
    }
    out = {static_cast<float>(x), static_cast<float>(z)};
    return true;
}

bool Entry::Point(const char* key, glm::vec2& out, float limit) const {
    const Json* value = Required(key);
    // The field name is passed separately because members of an array go through PointValue
    // without a key of their own.
    return value && PointValue(*value, key, out, limit);
}

const Json* Entry::Array(const char* key) const {
    const Json* value = Required(key);
    if (!value) return nullptr;
    if (!value->is_array()) {
        Fail(key, "must be an array, not " + Shown(*value));
        return nullptr;
    }
    return value;
}

bool Entry::Object(const char* key, const Json*& out) const {
    const Json* value = Required(key);
    if (!value) return false;
    if (!value->is_object()) return Fail(key, "must be an object, not " + Shown(*value));
    // Meant to be passed on to Nested; like Required's result, it points into this entry's JSON.
    out = value;
    return true;
}

bool ParseFile(Problems& problems, const std::string& path, std::string_view shownName, Json& out) {
    // Binary mode keeps the bytes as they are on disk, so the parser's byte offset can be counted
    // through this text.
    std::ifstream file(path, std::ios::binary);
    if (!file) return problems.Report(shownName, "", "", "cannot open the file");
    std::ostringstream buffer;
    buffer << file.rdbuf();
    const std::string text = buffer.str();
    // The last key read names the field when the library refuses a value it cannot hold (a
    // number beyond a double's range), which carries no position of its own.
    std::string lastKey;
    auto trackKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::key) lastKey = parsed.get<std::string>();
        // Returning true keeps every value; the callback only watches.
        return true;
    };
    try {
        out = Json::parse(text, trackKeys);
    } catch (const Json::parse_error& e) {
        // The library's message leads with its own code and position; the position is given
        // again in our words so every data error reads the same way.
        const std::size_t offset = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        int line = 1, column = 1;
        for (std::size_t i = 0; i < offset; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return problems.Report(
            shownName, "line " + std::to_string(line) + ", column " + std::to_string(column), "",
            "not valid JSON: " + LibraryMessage(e));
    } catch (const Json::exception& e) {
        // parse_error derives from this type, so its handler has to stand first. No key read yet
        // means the trouble is at the top level.
        return problems.Report(shownName, lastKey.empty() ? "top level" : "field " + lastKey, "",
                               "not valid JSON: " + LibraryMessage(e));
    }
    // A bare array or number is valid JSON, but Entry looks fields up by name and needs an object.
    if (!out.is_object()) {
        return problems.Report(shownName, "top level", "", "must be a JSON object");
    }
    return true;
}

}  // namespace game::data

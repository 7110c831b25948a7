#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace game::data {

// Ordered, so an unknown field is reported in the order the author wrote it.
using Json = nlohmann::ordered_json;

/// The first problem of a load. Later reports are dropped: one line is all the author gets,
/// and it must be the first thing that went wrong, not a consequence of it.
class Problems {
public:
    explicit Problems(std::string& error) : error_(error) { error_.clear(); }

    /// Always returns false, so a check can `return Report(...)`.
    bool Report(std::string_view file, std::string_view entry, std::string_view field,
                std::string_view what);
    bool ok() const { return error_.empty(); }

private:
    std::string& error_;
};

/// Reads the fields of one JSON object of a data file. Every getter checks the type and the
/// range and returns false after reporting `<file>: <entry>: <field>: <what>`.
class Entry {
public:
    Entry(Problems& problems, std::string file, std::string entry, const Json& object,
          std::string prefix = {});

    bool Fail(std::string_view field, std::string_view what) const;
    bool Has(const char* key) const { return object_.contains(key); }
    const Json& At(const char* key) const { return object_.at(key); }
    /// The field name as reported, with the prefix of a nested object.
    std::string Name(std::string_view field) const { return prefix_ + std::string(field); }

    /// Reports the first field the object holds that is not one of `known`.
    bool OnlyFields(std::initializer_list<std::string_view> known) const;

    bool Int(const char* key, int& out, int lo, int hi) const;
    bool Float(const char* key, float& out, float lo, float hi) const;
    bool Bool(const char* key, bool& out) const;
    /// A non-empty string.
    bool String(const char* key, std::string& out) const;
    bool OneOf(const char* key, std::string& out,
               std::initializer_list<std::string_view> choices) const;
    /// "#rrggbb".
    bool Colour(const char* key, glm::vec3& out) const;
    /// [x, z] with both within -limit..limit.
    bool Point(const char* key, glm::vec2& out, float limit) const;
    /// The value itself as a point, for the members of an array of points.
    bool PointValue(const Json& value, std::string_view field, glm::vec2& out, float limit) const;
    /// An array, possibly empty; null when it is missing or not an array.
    const Json* Array(const char* key) const;
    /// A nested object, whose fields are reported as `key.field`; checks it is an object.
    bool Object(const char* key, const Json*& out) const;
    Entry Nested(const Json& object, std::string prefix) const;

private:
    const Json* Required(const char* key) const;

    Problems& problems_;
    std::string file_;
    std::string entry_;
    const Json& object_;
    std::string prefix_;
};

/// The value as the author wrote it, shortened, for "not ..." in a message.
std::string Shown(const Json& value);

/// Reads and parses a whole data file. A syntax error is reported with its line and column.
bool ParseFile(Problems& problems, const std::string& path, std::string_view shownName, Json& out);

}  // namespace game::data

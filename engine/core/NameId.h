#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A name interned once: equal names get equal ids, so what is looked up every frame compares
/// numbers, not strings. Resolve a constant name once (a static, or a member made up front)
/// and pass the id.
class NameId {
public:
    constexpr NameId() = default;
    explicit NameId(std::string_view name) : value_(Intern(name)) {}

    /// 0 for a default-made id, which names nothing; every name, the empty one included, has
    /// a number above 0.
    std::uint32_t value() const { return value_; }
    const std::string& name() const;
    friend bool operator==(NameId, NameId) = default;

private:
    static std::uint32_t Intern(std::string_view name);
    std::uint32_t value_ = 0;
};

}  // namespace engine

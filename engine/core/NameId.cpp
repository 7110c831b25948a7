#include "engine/core/NameId.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

struct Names {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::mutex lock;
    std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids;
    std::deque<std::string> names{std::string()};  // by id; a deque keeps references valid
};

// Interning is rare (once per constant name) and may come from any thread.
Names& Table() {
    static Names table;
    return table;
}

}  // namespace

std::uint32_t NameId::Intern(std::string_view name) {
    Names& table = Table();
    std::lock_guard<std::mutex> hold(table.lock);
    auto it = table.ids.find(name);
    if (it != table.ids.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& NameId::name() const {
    Names& table = Table();
    std::lock_guard<std::mutex> hold(table.lock);
    return table.names[value_];
}

}  // namespace engine

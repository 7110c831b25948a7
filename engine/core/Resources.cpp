/*
 * Keeps a process-wide map from path to prefab, where registering a path again replaces the
 * earlier prefab.
 */
#include "engine/core/Resources.h"

#include <map>

namespace engine {
namespace {

// Built on first use, so a static initialiser in another source file can register a prefab
// whatever the initialisation order.
std::map<std::string, Prefab, std::less<>>& Registry() {
    static std::map<std::string, Prefab, std::less<>> registry;
    return registry;
}

}  // namespace

void Resources::Register(std::string path, Prefab prefab) {
    Registry()[std::move(path)] = std::move(prefab);
}

Prefab Resources::Load(std::string_view path) {
    auto& registry = Registry();
    auto it = registry.find(path);
    return it == registry.end() ? Prefab{} : it->second;
}

std::vector<std::string> Resources::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, prefab] : Registry()) paths.push_back(path);
    return paths;
}

}  // namespace engine

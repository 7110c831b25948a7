/*
 * Keeps scene builders in a process-wide table, while the pending scene and the loaded listeners
 * belong to the current engine. Loading here only checks and records a name, so the caller's scene
 * is still intact when LoadScene returns.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
    static std::map<std::string, SceneManager::Builder, std::less<>> builders;
    return builders;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Find(name) != nullptr;
}

// The pointer stays valid while other names are registered, because map nodes do not move;
// registering the same name again changes the builder it points to.
const SceneManager::Builder* SceneManager::Find(std::string_view name) {
    auto& builders = Builders();
    auto it = builders.find(name);
    return it == builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Find(name)) {
        Log::Error("unknown scene \"" + std::string(name) + "\"");
        return false;
    }
    // A later request made before the engine takes this one replaces it.
    Engine::Current().pendingScene_ = std::string(name);
    return true;
}

const std::string& SceneManager::activeSceneName() {
    return Engine::Current().activeSceneName();
}

std::size_t SceneManager::AddLoadedListener(LoadedListener listener) {
    Engine& engine = Engine::Current();
    std::size_t id = engine.nextListenerId_++;
    engine.loadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveLoadedListener(std::size_t id) {
    // An id that was already removed matches nothing, so a repeated removal is harmless.
    std::erase_if(Engine::Current().loadedListeners_,
                  [id](const auto& entry) { return entry.first == id; });
}

void KeepAcrossLoads(Object* object) {
    if (!object || object->IsDormant()) return;
    // The mark goes on the root, so passing a child keeps the whole tree it belongs to.
    object->transform().root().object().survivor_ = true;
}

}  // namespace engine

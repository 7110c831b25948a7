#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

/// Scenes by name. A builder creates a scene's objects; `LoadScene` swaps scenes at the end of
/// the frame, keeping only the objects marked with `KeepAcrossLoads`.
class SceneManager {
public:
    using Builder = std::function<void()>;
    using LoadedListener = std::function<void(const std::string& sceneName)>;

    static void Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::vector<std::string> Names();

    /// Asks for `name` to be loaded at the end of this frame. An unknown name logs an error and
    /// changes nothing; returns whether the load was accepted.
    static bool LoadScene(std::string_view name);
    static const std::string& activeSceneName();

    static std::size_t AddLoadedListener(LoadedListener listener);
    static void RemoveLoadedListener(std::size_t id);

private:
    friend class Engine;
    static const Builder* Find(std::string_view name);
};

/// Keeps a root object (and everything below it) alive across scene loads.
void KeepAcrossLoads(Object* object);

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"

namespace engine {

/// Prefabs registered by path ("Quests/Quest7"), as the content registers them at start.
class Resources {
public:
    static void Register(std::string path, Prefab prefab);
    /// The prefab at `path`, or the empty prefab when nothing is registered there.
    static Prefab Load(std::string_view path);
    static std::vector<std::string> Paths();
};

}  // namespace engine

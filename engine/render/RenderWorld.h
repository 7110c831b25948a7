#pragma once

#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Canvas;
class DirectionalLight;
class Engine;
class InstancedMeshRenderer;
class MeshGroup;
class MeshRenderer;
class ParticleSystem;
class RenderSettings;
class TerrainRenderer;
class WaterSurface;

/// The engine's registry of what can be drawn: drawables join when they become active and leave
/// when they stop being so, or the moment their destruction falls due.
class RenderWorld final : public Service {
public:
    static RenderWorld& Get();

    std::vector<MeshRenderer*> meshes;
    std::vector<MeshGroup*> meshGroups;
    std::vector<InstancedMeshRenderer*> instanced;
    std::vector<TerrainRenderer*> terrains;
    std::vector<WaterSurface*> water;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<DirectionalLight*> lights;
    std::vector<RenderSettings*> environments;

    /// The first active light, or nullptr.
    DirectionalLight* mainLight() const;
    /// The most recently activated environment, or nullptr.
    RenderSettings* environment() const;
    /// Active, enabled root canvases of each mode: screen-space ones in sort order.
    static void FindCanvases(const Engine& engine, std::vector<Canvas*>& screen,
                             std::vector<Canvas*>& world);

    template <class T>
    static void Join(std::vector<T*>& list, T* item) {
        for (T* existing : list) {
            if (existing == item) return;
        }
        list.push_back(item);
    }
    template <class T>
    static void Leave(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    void OnComponentDoomed(Component& component) override;
};

}  // namespace engine

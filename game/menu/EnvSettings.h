#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class DirectionalLight;
class RenderSettings;
}  // namespace engine

namespace game {

/// What the sky dome shows: its gradient, and whether stars are out.
struct SkyLook {
    glm::vec3 top{0.30f, 0.52f, 0.86f};
    glm::vec3 horizon{0.74f, 0.84f, 0.94f};
    glm::vec3 ground{0.42f, 0.46f, 0.50f};
    bool stars = false;
    /// The angular radius of the sun's or moon's disc, in degrees.
    float discSize = 1.2f;
};

/// Dresses the island for day or night, as the player chose in the menu. The look is set once,
/// on the first frame: a change in the menu shows the next time the scene starts.
class EnvSettings : public engine::Component {
public:
    engine::Ref<engine::DirectionalLight> dLight;
    engine::Ref<engine::DirectionalLight> dLight_Night;
    /// Where the sky, ambient and fog go.
    engine::Ref<engine::RenderSettings> environment;

    // A golden-hour sun over a warm sky by day; blue moonlight and stars by night.
    SkyLook daySky{
        {0.36f, 0.55f, 0.84f}, {0.98f, 0.80f, 0.56f}, {0.55f, 0.48f, 0.40f}, false, 1.6f};
    SkyLook nightSky{
        {0.02f, 0.04f, 0.12f}, {0.08f, 0.13f, 0.26f}, {0.03f, 0.04f, 0.08f}, true, 0.9f};
    glm::vec4 dayAmbientColor{0.58f, 0.52f, 0.46f, 1.0f};
    glm::vec4 nightAmbientColor{0.16f, 0.21f, 0.34f, 1.0f};
    glm::vec4 dayDLColor{1.0f, 0.84f, 0.62f, 1.0f};
    glm::vec4 nightDLColor{0.55f, 0.66f, 0.95f, 1.0f};
    glm::vec4 DayFogColor{0.95f, 0.82f, 0.66f, 1.0f};
    glm::vec4 NightFogColor{0.06f, 0.10f, 0.20f, 1.0f};

    /// Applies the saved day or night choice, switching on only that look's light.
    void SetSettings();
    /// The night look without switching lights, for checking the night colours by eye.
    void NightFogColorCheck();

    void OnFirstFrame() override;

private:
    void ApplyLook(const SkyLook& sky, const glm::vec4& ambient, const glm::vec4& fog);
};

}  // namespace game

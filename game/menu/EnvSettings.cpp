/*
 * Copies a day or night set of colours into the render settings and lights the matching
 * directional light, chosen by the saved IsDayTime value.
 */
#include "game/menu/EnvSettings.h"

#include "engine/core/Object.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderSettings.h"
#include "game/save/GlobalData.h"

namespace game {

void EnvSettings::OnFirstFrame() {
    // SetSettings switches a light on but none off, so both go dark first; otherwise one left on
    // in the scene would shine beside the chosen one.
    if (dLight) dLight->object().SetActive(false);
    if (dLight_Night) dLight_Night->object().SetActive(false);
    SetSettings();
}

void EnvSettings::SetSettings() {
    // Only 1 means day; 0 or any other saved value gives the night look.
    if (GlobalData::IsDayTime() == 1) {
        ApplyLook(daySky, dayAmbientColor, DayFogColor);
        if (dLight) {
            dLight->object().SetActive(true);
            dLight->color = glm::vec3(dayDLColor);
        }
    } else {
        ApplyLook(nightSky, nightAmbientColor, NightFogColor);
        if (dLight_Night) {
            dLight_Night->object().SetActive(true);
            dLight_Night->color = glm::vec3(nightDLColor);
        }
    }
}

void EnvSettings::NightFogColorCheck() {
    ApplyLook(nightSky, nightAmbientColor, NightFogColor);
    if (dLight_Night) dLight_Night->color = glm::vec3(nightDLColor);
}

void EnvSettings::ApplyLook(const SkyLook& sky, const glm::vec4& ambient, const glm::vec4& fog) {
    if (!environment) return;
    engine::RenderSettings& env = *environment;
    env.skyTopColor = sky.top;
    env.skyHorizonColor = sky.horizon;
    env.skyGroundColor = sky.ground;
    env.stars = sky.stars;
    env.sunSize = sky.discSize;
    env.ambientColor = glm::vec3(ambient);
    env.fogColor = glm::vec3(fog);
}

}  // namespace game

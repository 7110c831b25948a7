/*
 * Loads the saved volumes, sensitivity and quality into the panel on the first frame, then writes
 * each control's change back. The three slider setters read their value from the slider rather
 * than an argument, so without the slider nothing is saved. Music and quality are also pushed to
 * the audio source and the renderer here, while effects volume and sensitivity are only stored.
 */
#include "game/menu/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

// Expects 0 to 1 and rounds to the nearest whole percent: 0.756 shows as 76%.
void ShowPercent(const engine::Ref<engine::Text>& text, float value) {
    if (text) text->text = std::to_string(std::lround(value * 100.0f)) + "%";
}

void Show(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Text>& text,
          float saved) {
    if (slider) slider->SetValue(saved);
    ShowPercent(text, saved);
}

}  // namespace

void Settings::OnFirstFrame() {
    if (SoundManager::ins) {
        mainSource = SoundManager::ins->object().GetComponentInChildren<engine::AudioSource>();
    }
    Show(musicSlider, musicTxt, GlobalData::musicVolume());
    Show(sfxSlider, sfxTxt, GlobalData::sfxVolume());
    Show(sensitivitySlider, sensTxt, GlobalData::sensitivity());
    // Goes through the setter so the saved level also reaches the renderer and the marks.
    SetQuality(GlobalData::qualityLevel());
}

void Settings::SetQuality(int qualityLevel) {
    GlobalData::SetqualityLevel(qualityLevel);
    engine::Graphics::SetQuality(qualityLevel);
    // A saved level from a damaged save has no mark of its own: the mark is the renderer's,
    // which keeps to the levels it has.
    const int shown = engine::Graphics::quality();
    for (std::size_t i = 0; i < graphicImages.size(); ++i) {
        if (graphicImages[i]) graphicImages[i]->SetActive(static_cast<int>(i) == shown);
    }
}

void Settings::SetMusic() {
    if (!musicSlider) return;
    const float value = musicSlider->value();
    // Without a sound manager there is no source, and the value is still saved.
    if (mainSource) mainSource->volume = value;
    GlobalData::SetmusicVolume(value);
    ShowPercent(musicTxt, value);
}

void Settings::SetSFX() {
    if (!sfxSlider) return;
    GlobalData::SetsfxVolume(sfxSlider->value());
    ShowPercent(sfxTxt, sfxSlider->value());
}

void Settings::SetSensitivity() {
    if (!sensitivitySlider) return;
    GlobalData::Setsensitivity(sensitivitySlider->value());
    ShowPercent(sensTxt, sensitivitySlider->value());
}

}  // namespace game

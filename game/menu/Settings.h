#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Object;
class Slider;
class Text;
}  // namespace engine

namespace game {

/// The settings panel: music, effects and control sensitivity from 0 to 1, shown in percent,
/// and the graphics quality. Every change is saved and takes effect at once.
class Settings : public engine::Component {
public:
    /// The quality choices' selection marks, by quality level.
    std::vector<engine::Ref<engine::Object>> graphicImages;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Text> musicTxt;
    engine::Ref<engine::Slider> sfxSlider;
    engine::Ref<engine::Text> sfxTxt;
    engine::Ref<engine::Slider> sensitivitySlider;
    engine::Ref<engine::Text> sensTxt;
    /// The sound manager's source, found on the first frame.
    engine::Ref<engine::AudioSource> mainSource;

    void OnFirstFrame() override;

    void SetQuality(int qualityLevel);
    void SetMusic();
    void SetSFX();
    void SetSensitivity();
};

}  // namespace game

// The settings panel: three sliders in percent and the quality marks, each saved and applied.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Graphics.h"
#include "game/menu/Settings.h"
#include "game/menu/SoundManager.h"
#include "game/save/GlobalData.h"

namespace game::menutest {
namespace {

// Build puts a sound manager with its source and a settings panel with three sliders and three
// marks into the scene. Values saved before Build test what the panel shows on opening; slider
// changes after it test saving and applying.
class SettingsPanel : public MenuTest {
protected:
    // The scene's wiring: each slider's changes call its operation.
    void Build() {
        // The panel gets no reference to the source from this code, yet it is expected to hold it
        // as mainSource after the first frame, so the sounds have to exist before that frame runs.
        engine::Object* sounds = Obj("SoundManager");
        source =
            Obj("Source", sounds)->AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
                s.playOnAwake = false;
            });
        sounds->AddComponent<SoundManager>();
        engine::Object* panel = Obj("Settings");
        settings = panel->AddComponent<Settings>([&](Settings& s) {
            for (int i = 0; i < 3; ++i) {
                marks.push_back(Obj("Mark" + std::to_string(i), panel));
                s.graphicImages.emplace_back(marks.back());
            }
            s.musicSlider = Obj("Music", panel)->AddComponent<engine::Slider>();
            s.musicTxt = Label("MusicText", panel);
            s.sfxSlider = Obj("Sfx", panel)->AddComponent<engine::Slider>();
            s.sfxTxt = Label("SfxText", panel);
            s.sensitivitySlider = Obj("Sensitivity", panel)->AddComponent<engine::Slider>();
            s.sensTxt = Label("SensText", panel);
        });
        // The listeners drop the value they are passed, because the operations take no argument
        // and work from the slider itself. They are attached before the first frame, so slider
        // changes made in that frame reach them too.
        settings->musicSlider->onValueChanged.AddListener([this](float) { settings->SetMusic(); });
        settings->sfxSlider->onValueChanged.AddListener([this](float) { settings->SetSFX(); });
        settings->sensitivitySlider->onValueChanged.AddListener(
            [this](float) { settings->SetSensitivity(); });
        RunFrames(1);
    }

    // Returns every active mark's index rather than the first, so a panel with no mark or with two
    // marks fails the comparison.
    std::vector<int> Marked() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

    Settings* settings = nullptr;
    engine::AudioSource* source = nullptr;
    std::vector<engine::Object*> marks;
};

TEST_F(SettingsPanel, AFreshInstallShowsFiftyPercentAndTheLowestQuality) {
    Build();
    EXPECT_FLOAT_EQ(settings->musicSlider->value(), 0.5f);
    for (const auto& text : {settings->musicTxt, settings->sfxTxt, settings->sensTxt}) {
        EXPECT_EQ(text->text, "50%");
    }
    EXPECT_EQ(Marked(), std::vector<int>{0});
    EXPECT_EQ(engine::Graphics::quality(), 0);
    EXPECT_EQ(settings->mainSource.get(), source);
}

TEST_F(SettingsPanel, EachSliderSavesItsValueAndShowsItRounded) {
    Build();
    settings->musicSlider->SetValue(0.25f);
    // Music has one more effect than the other two sliders: the source that is already in the
    // scene must change its volume at once.
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_FLOAT_EQ(GlobalData::musicVolume(), 0.25f);
    EXPECT_EQ(settings->musicTxt->text, "25%");

    settings->sfxSlider->SetValue(0.333f);
    EXPECT_FLOAT_EQ(GlobalData::sfxVolume(), 0.333f);
    EXPECT_EQ(settings->sfxTxt->text, "33%");
    settings->sensitivitySlider->SetValue(0.875f);
    EXPECT_FLOAT_EQ(GlobalData::sensitivity(), 0.875f);
    EXPECT_EQ(settings->sensTxt->text, "88%");
}

TEST_F(SettingsPanel, SavedValuesAreShownAndTheMusicHoldsFromTheSoundManagerOn) {
    // 0.25 and 1.0 differ from the fresh default of 0.5, so the labels cannot be right unless the
    // saved values were read.
    GlobalData::SetmusicVolume(0.25f);
    GlobalData::SetsfxVolume(1.0f);
    Build();
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    EXPECT_EQ(settings->musicTxt->text, "25%");
    EXPECT_EQ(settings->sfxTxt->text, "100%");
}

TEST_F(SettingsPanel, AQualityChoiceReachesTheRendererAtOnce) {
    Build();
    // One call has to save the level, apply it to the renderer and move the mark, with no frame
    // run before the checks.
    settings->SetQuality(2);
    EXPECT_EQ(GlobalData::qualityLevel(), 2);
    EXPECT_EQ(engine::Graphics::quality(), 2);
    EXPECT_EQ(Marked(), std::vector<int>{2});
}

TEST_F(SettingsPanel, ASavedQualityOutOfRangeMarksTheLevelTheRendererUses) {
    struct Case {
        int saved;
        int used;
    };
    // The levels run from 0 to 2. A saved 7 is used as 2 and a saved -1 as 0, and the mark must
    // follow the level in use, not the number saved.
    for (const Case c : {Case{7, 2}, Case{-1, 0}}) {
        SCOPED_TRACE(c.saved);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        // Build appends its marks. Without this, the second pass would have its own marks at 3 to
        // 5, and Marked would report the wrong indices.
        marks.clear();
        GlobalData::SetqualityLevel(c.saved);
        Build();
        EXPECT_EQ(engine::Graphics::quality(), c.used);
        EXPECT_EQ(Marked(), std::vector<int>{c.used});
        EXPECT_EQ(GlobalData::qualityLevel(), c.saved) << "the save is left as it was";
    }
}

}  // namespace
}  // namespace game::menutest

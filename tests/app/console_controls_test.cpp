/*
 * Runs short console scripts against a small UI scene, then compares what the scene recorded and
 * the exact error text with what is expected. A run gives 0 when its commands go through, 1 when
 * one fails against the scene, and 2 when a line's words are refused. Key, axis and app events end
 * in a list on the watcher, while button and slider listeners write to file-level variables. Those
 * outlive a test, so the fixture resets them before it builds the scene.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "app/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiInput.h"

namespace {

// Records what the frame saw of input and app events, for the console to drive.
class Watcher : public engine::Component {
public:
    std::vector<std::string> seen;
    void OnFrame() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::R)) seen.push_back("R down");
        if (engine::Input::GetKeyUp(engine::KeyCode::R)) seen.push_back("R up");
        // Every frame with a non-zero axis adds an entry, so a held axis repeats while a resting
        // one stays silent. std::to_string prints six decimals, which turns -1 into "V -1.000000".
        if (float v = engine::Input::GetAxis("Vertical"); v != 0.0f)
            seen.push_back("V " + std::to_string(v));
    }
    void OnAppPause(bool paused) override { seen.push_back(paused ? "paused" : "resumed"); }
};

int clicks = 0;
std::vector<float> slid;

// The dump test relies on the creation order under the canvas: Pause, Bar, Volume. Pause keeps an
// image with no sprite, for the "(none)" case.
void BuildControlsScene() {
    engine::Object::Create("EventSystem")->AddComponent<engine::UiInputDispatcher>();
    engine::Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Object* pause = engine::Object::Create("Pause", canvas);
    pause->AddComponent<engine::RectTransform>();
    pause->AddComponent<engine::Image>();
    pause->AddComponent<engine::Button>()->onClick.AddListener([] { ++clicks; });
    engine::Object* bar = engine::Object::Create("Bar", canvas);
    // Beside the button, not over it, so a finger reaches both.
    bar->AddComponent<engine::RectTransform>()->SetAnchoredPosition({300, 0});
    auto* image = bar->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Make("health_bar", 64, 8);
    image->SetFillAmount(0.25f);
    image->color = {1.0f, 0.5f, 0.0f, 1.0f};
    engine::Object* volume = engine::Object::Create("Volume", canvas);
    volume->AddComponent<engine::RectTransform>()->SetAnchoredPosition({-300, 0});
    volume->AddComponent<engine::Image>();
    volume->AddComponent<engine::Slider>()->onValueChanged.AddListener(
        [](float v) { slid.push_back(v); });
    engine::Object::Create("Watcher")->AddComponent<Watcher>();
}

class ConsoleControlsTest : public ConsoleFixture {
protected:
    void SetUp() override {
        clicks = 0;
        slid.clear();
        Start("Console controls", BuildControlsScene);
    }
    std::vector<std::string>& Seen() {
        return engine_->Find("Watcher")->GetComponent<Watcher>()->seen;
    }
};

TEST_F(ConsoleControlsTest, KeysAxesAndAppEventsReachTheFrame) {
    // Vertical is held for a single frame and released before the next, hence one axis entry. Were
    // the release dropped, the later frames would add more.
    ASSERT_EQ(Run("press R\nframes 2\nhold Vertical -1\nframes 1\nrelease Vertical\nframes 1\n"
                  "app pause\nframes 1\napp resume\nframes 1\n"),
              0)
        << err_.str();
    EXPECT_EQ(Seen(),
              (std::vector<std::string>{"R down", "R up", "V -1.000000", "paused", "resumed"}));
}

TEST_F(ConsoleControlsTest, TapClicksOnlyAnActiveButtonWhileTheDispatcherIsActive) {
    EXPECT_EQ(Run("tap Canvas/Pause\n"), 0) << err_.str();
    EXPECT_EQ(clicks, 1);
    // Each obstacle is lifted before the next is set, so a missed tap has one cause at a time. A
    // tap that reaches nothing still exits with 0; the count staying at 1 is the proof.
    engine_->Find("EventSystem")->SetActive(false);
    EXPECT_EQ(Run("tap Canvas/Pause\n"), 0);
    engine_->Find("EventSystem")->SetActive(true);
    engine_->Find("Canvas/Pause")->SetActive(false);
    EXPECT_EQ(Run("tap Canvas/Pause\n"), 0);
    engine_->Find("Canvas/Pause")->SetActive(true);
    engine_->Find("Canvas")->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Run("tap Canvas/Pause\n"), 0);  // on a canvas switched off
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Run("tap Canvas/Bar\n"), 1);
    EXPECT_EQ(err_.str(), "t.qa:1: cannot tap: \"Canvas/Bar\" has no button\n");
}

TEST_F(ConsoleControlsTest, ImageExpectationsCompareWithTolerance) {
    // 0.2501 differs from the stored 0.25 by 0.0001 and still passes; 0.5 in the cases below does
    // not.
    EXPECT_EQ(Run("expect fill Canvas/Bar == 0.2501\nexpect sprite Canvas/Bar == health_bar\n"
                  "expect color Canvas/Bar == 1,0.5,0,1\n"),
              0)
        << err_.str();
    struct Case {
        std::string line, message;
    };
    const Case failures[] = {
        {"expect fill Canvas/Bar == 0.5", "expected fill of \"Canvas/Bar\" == 0.5, got 0.25"},
        {"expect sprite Canvas/Bar == coin",
         "expected sprite of \"Canvas/Bar\" == coin, got health_bar"},
        {"expect sprite Canvas/Pause == coin",
         "expected sprite of \"Canvas/Pause\" == coin, got (none)"},
        {"expect color Canvas/Bar == 1,1,1,1",
         "expected color of \"Canvas/Bar\" == 1,1,1,1, got 1,0.5,0,1"},
    };
    for (const Case& c : failures) {
        EXPECT_EQ(Run(c.line + "\n"), 1) << c.line;
        EXPECT_EQ(err_.str(), "t.qa:1: " + c.message + "\n");
    }
    // A colour of three parts, an unknown key, an axis value of 2 and an unknown axis are
    // malformed lines, so they give 2 instead of the 1 of a failed comparison.
    EXPECT_EQ(Run("expect color Canvas/Bar == 1,1,1\n"), 2);
    EXPECT_EQ(Run("press Q9\n"), 2);
    EXPECT_EQ(Run("hold Vertical 2\n"), 2);
    EXPECT_EQ(Run("hold Sideways 1\n"), 2);
}

TEST_F(ConsoleControlsTest, SlideDragsAReachableSliderAndExpectSliderReadsIt) {
    // Sliding to 7 lands on 1, the top of the slider's range, so the following slide to 1 changes
    // nothing. Three slides therefore leave two values in the list: 0.25 and 1.
    ASSERT_EQ(Run("slide Canvas/Volume 0.25\nexpect slider Canvas/Volume == 0.25\n"
                  "expect slider Canvas/Volume in 0.2..0.3\nslide Canvas/Volume 7\n"
                  "expect slider Canvas/Volume == 1\nslide Canvas/Volume 1\n"),
              0)
        << err_.str();
    EXPECT_EQ(slid, (std::vector<float>{0.25f, 1.0f})) << "a drag to the same value says nothing";
    // The dispatcher stays off from here on, and the slider keeps its 1, the value that the
    // failures below report.
    engine_->Find("EventSystem")->SetActive(false);
    EXPECT_EQ(Run("slide Canvas/Volume 0.5\n"), 0);
    EXPECT_EQ(slid.size(), 2u) << "no finger reaches a locked UI";

    struct Case {
        std::string line, message;
    };
    const Case failures[] = {
        {"expect slider Canvas/Volume == 0.5", "expected slider \"Canvas/Volume\" == 0.5, got 1"},
        {"expect slider Canvas/Volume in 0..0.9",
         "expected slider \"Canvas/Volume\" in 0..0.9, got 1"},
        {"expect slider Canvas/Bar == 1", "expected slider 1, but \"Canvas/Bar\" has no Slider"},
        {"slide Canvas/Pause 1", "cannot slide: \"Canvas/Pause\" has no Slider"},
    };
    for (const Case& c : failures) {
        EXPECT_EQ(Run(c.line + "\n"), 1) << c.line;
        EXPECT_EQ(err_.str(), "t.qa:1: " + c.message + "\n");
    }
    for (const char* bad : {"slide Canvas/Volume loud\n", "expect slider Canvas/Volume == x\n",
                            "expect slider Canvas/Volume in 2..1\n", "slide Canvas/Volume\n"}) {
        EXPECT_EQ(Run(bad), 2) << bad;
    }
}

TEST_F(ConsoleControlsTest, DumpShowsTheSubtree) {
    engine_->Find("Canvas/Pause")->SetActive(false);
    ASSERT_EQ(Run("dump Canvas\n"), 0);
    // Each level is indented by two spaces, inactive objects are listed and marked, and an image
    // whose fill was never set shows 1.
    EXPECT_EQ(out_.str(), "Canvas\n  Pause (inactive) fill=1\n  Bar fill=0.25\n  Volume fill=1\n");
}

}  // namespace

// A key that clicks a control, as Escape does the pause button.

#include "engine/ui/UiTestSupport.h"

#include <functional>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/UiInput.h"

namespace engine::ui_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class KeyShortcutTest : public UiTest {
protected:
    KeyShortcutTest() {
        dispatcher = Object::Create("EventSystem");
        dispatcher->AddComponent<UiInputDispatcher>();
        Canvas* canvas = MakeCanvas("Hud", {1920, 1080});
        canvas_ = canvas;
        button = Add("Pause", {});
        button->object().AddComponent<KeyShortcut>()->key = KeyCode::Escape;
        button->onClick.AddListener([this] { ++clicks; });
        engine_.Frame(kFrame);
    }
    Button* Add(const char* name, const Layout& layout) {
        RectTransform* rect = MakeRect(name, &canvas_->object(), layout);
        rect->object().AddComponent<Image>();
        return rect->object().AddComponent<Button>();
    }
    void Press(KeyCode key) {
        Input::System().Source<ScriptedInput>().Press(key);
        engine_.Frame(kFrame);
    }

    Object* dispatcher = nullptr;
    Canvas* canvas_ = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(KeyShortcutTest, ClicksOnlyWhenTheControlCouldTakeAClick) {
    // A plain panel over the button's centre.
    auto* prompt = MakeRect("Prompt", &canvas_->object(), {.sizeDelta = {300, 300}});
    prompt->object().AddComponent<Image>();
    prompt->object().SetActive(false);
    engine_.Frame(kFrame);
    struct Case {
        const char* what;
        std::function<void()> before;
        KeyCode key;
        int clicks;
    };
    const Case cases[] = {
        {"its key", [] {}, KeyCode::Escape, 1},
        {"another key", [] {}, KeyCode::M, 0},
        {"the UI locked", [&] { dispatcher->SetActive(false); }, KeyCode::Escape, 0},
        {"not interactable", [&] { button->interactable = false; }, KeyCode::Escape, 0},
        {"under a prompt", [&] { prompt->object().SetActive(true); }, KeyCode::Escape, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        dispatcher->SetActive(true);
        button->interactable = true;
        prompt->object().SetActive(false);
        c.before();
        Press(c.key);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(KeyShortcutTest, ASwitchedOnShortcutWaitsForTheNextPress) {
    button->object().SetActive(false);
    engine_.Frame(kFrame);
    // Switched on during the frame in which its key went down, it lets that press go.
    Input::System().Source<ScriptedInput>().Press(KeyCode::Escape);
    struct Activate : Component {
        Object* target = nullptr;
        void OnFrame() override { target->SetActive(true); }
    };
    Object::Create("Opener")->AddComponent<Activate>()->target = &button->object();
    engine_.Frame(kFrame);
    EXPECT_EQ(clicks, 0);
    engine_.Frame(kFrame);  // the key comes up
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KeyShortcutTest, OnePressClicksOneControl) {
    // A prompt's button over the pause button, on the same key: closing the prompt uncovers
    // the pause button, which must wait for a press of its own.
    Button* close = Add("Close", {.sizeDelta = {200, 200}});
    close->object().AddComponent<KeyShortcut>()->key = KeyCode::Escape;
    int closes = 0;
    close->onClick.AddListener([&] {
        ++closes;
        close->object().SetActive(false);
    });
    // The pause button's shortcut hears the key after the prompt's.
    Destroy(button->object().GetComponent<KeyShortcut>());
    engine_.Frame(kFrame);
    button->object().AddComponent<KeyShortcut>()->key = KeyCode::Escape;
    engine_.Frame(kFrame);
    Press(KeyCode::Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 0);
    engine_.Frame(kFrame);
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::ui_test

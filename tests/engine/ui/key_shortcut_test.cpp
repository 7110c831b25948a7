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
        button = MakeRect("Pause", &canvas->object(), {})->object().AddComponent<Button>();
        button->object().AddComponent<KeyShortcut>()->key = KeyCode::Escape;
        button->onClick.AddListener([this] { ++clicks; });
        engine_.Frame(kFrame);
    }
    void Press(KeyCode key) {
        Input::System().Source<ScriptedInput>().Press(key);
        engine_.Frame(kFrame);
    }

    Object* dispatcher = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(KeyShortcutTest, ClicksOnlyWhenTheControlCouldTakeAClick) {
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
    };
    for (const Case& c : cases) {
        clicks = 0;
        dispatcher->SetActive(true);
        button->interactable = true;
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

}  // namespace
}  // namespace engine::ui_test

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MenuPilot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace {

using engine::Object;

// What the little menu below does when its controls are pressed.
struct MenuShape {
    bool daily = true;               // the hub has the daily prizes' button and panel
    bool tasks = true;               // and the daily tasks'
    bool dailyClaimable = true;      // the panel's CLAIM takes a tap
    bool tasksKeepOffering = false;  // the tasks panel says "Claim" whatever is claimed
};
MenuShape shape;
int dailyClaims = 0;
int tasksPaid = 0;

Object* Control(const char* name, Object* parent, glm::vec2 at, std::function<void()> onClick) {
    Object* object = Object::Create(name, parent);
    object->AddComponent<engine::RectTransform>()->SetAnchoredPosition(at);
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
    return object;
}

// A mark beside its button's centre, as the hub's badges sit on a corner.
void Badge(Object* button) {
    Object* badge = Object::Create("Badge", button);
    badge->AddComponent<engine::RectTransform>()->SetAnchoredPosition({40.0f, 40.0f});
    badge->AddComponent<engine::Image>()->raycastTarget = false;
}

Object* Panel(const char* name, Object* canvas) {
    Object* panel = Object::Create(name, canvas);
    panel->AddComponent<engine::RectTransform>()->SetSizeDelta({2000.0f, 2000.0f});
    panel->AddComponent<engine::Image>();
    panel->SetActive(false);
    return panel;
}

Object* Find(const char* path) {
    return engine::Engine::Current().Find(path);
}

void Show(const char* path, bool on) {
    if (Object* object = Find(path)) object->SetActive(on);
}

void BuildMenu() {
    Object::Create("EventSystem")->AddComponent<engine::UiInputDispatcher>();
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    Object* hub = Object::Create("Menu", canvas);
    hub->AddComponent<engine::RectTransform>()->SetSizeDelta({2000.0f, 2000.0f});
    Control("Play", hub, {600.0f, -300.0f}, [] {});
    Control("Park", hub, {600.0f, 0.0f}, [] {});
    if (shape.daily)
        Badge(Control("Daily", hub, {-600.0f, 0.0f}, [] { Show("Canvas/Daily", true); }));
    if (shape.tasks)
        Badge(Control("Tasks", hub, {-600.0f, -300.0f}, [] { Show("Canvas/Tasks", true); }));

    if (shape.daily) {
        Object* daily = Panel("Daily", canvas);
        Object* claim = Control("Claim", daily, {0.0f, 0.0f}, [] {
            ++dailyClaims;
            Show("Canvas/Menu/Daily/Badge", false);
        });
        claim->GetComponent<engine::Button>()->interactable = shape.dailyClaimable;
        Control("Close", daily, {500.0f, 500.0f}, [] { Show("Canvas/Daily", false); });
    }
    if (shape.tasks) {
        Object* tasks = Panel("Tasks", canvas);
        Object* action = Control("Action", tasks, {0.0f, 0.0f}, [] {
            if (!shape.tasksKeepOffering) Show("Canvas/Reward/Popup", true);
        });
        Object* label = Object::Create("Label", action);
        label->AddComponent<engine::RectTransform>();
        label->AddComponent<engine::Text>()->text = "Claim";
        label->GetComponent<engine::Text>()->raycastTarget = false;
        Control("Close", tasks, {500.0f, 500.0f}, [] { Show("Canvas/Tasks", false); });
    }
    // The menu's reward pop-up, over every panel; its OK pays.
    Object* reward = Object::Create("Reward", canvas);
    reward->AddComponent<engine::RectTransform>();
    Object* popup = Panel("Popup", reward);
    Control("Confirm", popup, {0.0f, -200.0f}, [] {
        ++tasksPaid;
        Show("Canvas/Reward/Popup", false);
        Find("Canvas/Tasks/Action/Label")->GetComponent<engine::Text>()->text = "Done";
        Show("Canvas/Menu/Tasks/Badge", false);
    });
}

struct Case {
    const char* what;
    MenuShape shape;
    std::vector<std::string> taps;
    int dailyClaims;
    int tasksPaid;
};

class MenuPilotTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        shape = GetParam().shape;
        dailyClaims = tasksPaid = 0;
        engine::SceneManager::Register("Pilot menu", BuildMenu);
        engine_ = std::make_unique<engine::Engine>();
        engine_->LoadSceneNow("Pilot menu");
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::SetEcho(true);
    }

    std::unique_ptr<engine::Engine> engine_;
};

// It claims what the badges say is ready, answers the reward pop-up, closes each panel and
// plays, one tap a beat; it stops at PLAY, which this menu leaves on show.
TEST_P(MenuPilotTest, ClaimsWhatIsReadyThenPlays) {
    std::vector<std::string> taps;
    app::MenuPilot pilot(taps);
    pilot.Arrive();
    for (int frame = 0; frame < 60 * 30 && (taps.empty() || taps.back() != "Canvas/Menu/Play");
         ++frame) {
        pilot.Act();
        engine_->Frame(1.0 / 60.0);
    }
    EXPECT_EQ(taps, GetParam().taps);
    EXPECT_EQ(dailyClaims, GetParam().dailyClaims);
    EXPECT_EQ(tasksPaid, GetParam().tasksPaid);
}

std::vector<std::string> Claims(int count) {
    std::vector<std::string> taps = {"Canvas/Menu/Tasks"};
    for (int i = 0; i < count; ++i) taps.emplace_back("Canvas/Tasks/Action");
    taps.emplace_back("Canvas/Tasks/Close");
    taps.emplace_back("Canvas/Menu/Play");
    return taps;
}

INSTANTIATE_TEST_SUITE_P(
    Menus, MenuPilotTest,
    ::testing::Values(
        Case{"BothReady",
             {},
             {"Canvas/Menu/Daily", "Canvas/Daily/Claim", "Canvas/Daily/Close", "Canvas/Menu/Tasks",
              "Canvas/Tasks/Action", "Canvas/Reward/Popup/Confirm", "Canvas/Tasks/Close",
              "Canvas/Menu/Play"},
             1,
             1},
        Case{"NoPanelsYet", {.daily = false, .tasks = false}, {"Canvas/Menu/Play"}, 0, 0},
        // A badge that shows with nothing to claim: the panel is looked at once and closed.
        Case{"DailyNotClaimable",
             {.tasks = false, .dailyClaimable = false},
             {"Canvas/Menu/Daily", "Canvas/Daily/Close", "Canvas/Menu/Play"},
             0,
             0},
        // A panel that goes on offering a claim is not believed for ever.
        Case{"TasksThatNeverRunOut", {.daily = false, .tasksKeepOffering = true}, Claims(8), 0, 0}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

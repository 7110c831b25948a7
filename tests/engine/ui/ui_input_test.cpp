// Which element the pointer lands on, and when a press reaches a control.

#include "engine/ui/UiTestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerCursor.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine::ui_test {
namespace {

Image* MakeImage(std::string name, Object* parent, const Layout& layout) {
    // The returned image gives callers both the raycast flag and, through object(), the object
    // that carries it.
    return MakeRect(std::move(name), parent, layout)->object().AddComponent<Image>();
}

// With the anchors on opposite corners, sizeDelta is added to the parent's size: zero fills the
// parent exactly, and {-40, -40} would leave a 20-unit margin on each side.
constexpr Layout kStretch{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};

class HitTestTest : public UiTest {};

TEST_F(HitTestTest, FindsTheTopmostTargetThroughNestedAnchors) {
    // Created first, but its sort order puts it over the HUD.
    Canvas* popup = MakeCanvas("Popup", {960, 540}, 1);
    // At constant pixel size one unit is one pixel, so Toast covers x 430 to 530 and y 245 to 295,
    // in front of Center.
    popup->scaleMode = ScaleMode::ConstantPixelSize;
    popup->Refresh();
    MakeImage("Toast", &popup->object(), {.sizeDelta = {100, 50}});

    // Laid out at 1920×1080 on a 960×540 screen: half a pixel per unit.
    Canvas* hud = MakeCanvas("Hud", {960, 540});
    Object* root = &hud->object();
    // The backdrop fills the HUD but is no raycast target, so a point that misses the other
    // elements must give no hit at all.
    MakeImage("Backdrop", root, kStretch)->raycastTarget = false;
    // In pixels this covers 0 to 300 by 0 to 200, so only its inactive state keeps (100, 100) from
    // hitting it.
    MakeImage("Hidden", root,
              {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {600, 400}})
        ->object()
        .SetActive(false);
    MakeImage("Center", root, {.sizeDelta = {400, 400}});
    // Position places the pivot, here the top right corner, at (1900, 1060), so the panel spans
    // 1500 to 1900 by 760 to 1060 units. At half scale that is 750 to 950 by 380 to 530 pixels.
    Object* panel = &MakeImage("Panel", root,
                               {.anchorMin = {1, 1},
                                .anchorMax = {1, 1},
                                .pivot = {1, 1},
                                .sizeDelta = {400, 300},
                                .position = {-20, -20}})
                         ->object();
    // The 20-unit inset leaves a ring where only Panel can be hit: in pixels Body spans 760 to 940
    // by 390 to 520, so (755, 385) is outside it.
    MakeImage("Body", panel, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, -40}});
    // Its centre is 40 units in from the panel's top right corner, at (1860, 1020), which is (930,
    // 510) in pixels. Body contains that point too, so the later sibling has to win.
    MakeImage(
        "Close", panel,
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .sizeDelta = {60, 60}, .position = {-40, -40}});
    MakeImage("Badge", panel,
              {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {50, 50}})
        ->SetEnabled(false);
    // Drawn over everything, but lets the pointer through.
    MakeImage("Ghost", root, kStretch)->object().AddComponent<CanvasGroup>()->blocksRaycasts =
        false;

    struct Case {
        glm::vec2 point;
        const char* expected;  // "" for nothing
    };
    auto check = [](const Case& c) {
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << "," << c.point.y);
        Graphic* hit = UiInput::HitTest(c.point);
        EXPECT_EQ(hit ? hit->object().name : "", c.expected);
    };
    const Case onHalfScale[] = {
        {{930, 510}, "Close"},  // a later sibling over Body, a child over Panel
        {{800, 450}, "Body"},
        {{755, 385}, "Panel"},  // under the disabled badge, outside the body's inset
        {{951, 450}, ""},       // just right of the panel, over the non-target backdrop
        {{100, 100}, ""},       // the inactive element is not there
        {{480, 270}, "Toast"},  // the higher canvas first
        {{400, 200}, "Center"},
    };
    for (const Case& c : onHalfScale) check(c);

    // Doubling the screen brings the HUD to one pixel per unit without rebuilding the tree. The
    // point (930, 510) was on Close and now falls on Center, so the hit test has to follow the new
    // scale.
    hud->SetScreenSize(1920, 1080);
    const Case onFullScale[] = {
        {{1860, 1020}, "Close"},
        {{1895, 1055}, "Panel"},
        {{930, 510}, "Center"},
    };
    for (const Case& c : onFullScale) check(c);
}

// What lies over the button: nothing, an image on its centre or on a corner only, or a
// pop-up canvas drawn on top.
enum class Cover { None, Centre, Corner, Popup };

// The defaults describe a button that can be pressed, and each case changes only the condition it
// is about. The expected result defaults to false, so a case whose press gets through must say so.
struct ClickCase {
    const char* name;
    bool canvasEnabled = true;
    Cover cover = Cover::None;
    bool dispatcher = true;
    bool dispatcherActive = true;
    bool dispatcherEnabled = true;
    bool interactable = true;
    bool panelActive = true;
    bool groupInteractable = true;
    bool buttonEnabled = true;
    bool clicks = false;
};

class ClickTest : public UiTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, ReachesOnlyAnInteractableActiveButtonWhileADispatcherIsActive) {
    const ClickCase& c = GetParam();
    if (c.dispatcher) {
        auto* dispatcher = Object::Create("EventSystem")->AddComponent<UiInputDispatcher>();
        // A disabled component and an inactive object are separate ways to switch the dispatcher
        // off, and either alone must stop the press.
        dispatcher->SetEnabled(c.dispatcherEnabled);
        dispatcher->object().SetActive(c.dispatcherActive);
    }
    Canvas* canvas = MakeCanvas("Menu", {1920, 1080});
    RectTransform* panel = MakeRect("Panel", &canvas->object(), kStretch);
    panel->object().AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
    RectTransform* play = MakeRect("Play", &panel->object(), {.sizeDelta = {200, 80}});
    play->object().AddComponent<Image>();
    auto* button = play->object().AddComponent<Button>();
    button->interactable = c.interactable;
    button->SetEnabled(c.buttonEnabled);
    // The label covers the button's centre, so a press there has to find the button above it.
    MakeRect("Label", &play->object(), kStretch)->object().AddComponent<Text>()->text = "Play";
    panel->object().SetActive(c.panelActive);
    if (c.cover == Cover::Centre || c.cover == Cover::Corner) {
        // The button spans 860 to 1060 by 500 to 580. The corner cover is centred at (1050, 570)
        // and overlaps only its top right part, while the centre cover hides 930 to 990 by 510 to
        // 570, where the test presses.
        MakeRect("Cover", &panel->object(),
                 {.sizeDelta = {60, 60},
                  .position = c.cover == Cover::Corner ? glm::vec2(90, 30) : glm::vec2(0)})
            ->object()
            .AddComponent<Image>();
    } else if (c.cover == Cover::Popup) {
        // Sort order 1 puts this canvas in front, and the prompt, 810 to 1110 by 440 to 640, hides
        // the whole button.
        MakeImage("Prompt", &MakeCanvas("Popup", {1920, 1080}, 1)->object(),
                  {.sizeDelta = {300, 200}});
    }
    canvas->SetEnabled(c.canvasEnabled);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_EQ(UiInput::IsReachable(*button), c.clicks);
    EXPECT_EQ(UiInput::Click(*button), c.clicks);
    EXPECT_EQ(UiInput::Click(glm::vec2(960, 540)), c.clicks);
    // Asking whether the button is reachable must not press it, so the two Click calls account for
    // both clicks.
    EXPECT_EQ(clicks, c.clicks ? 2 : 0);
    if (c.cover == Cover::Centre) {
        // A finger on the uncovered edge still presses it.
        EXPECT_TRUE(UiInput::Click(glm::vec2(880, 540)));
        // The earlier attempts were blocked by the cover, so this press is the first one counted.
        EXPECT_EQ(clicks, 1);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ClickTest,
    testing::Values(ClickCase{.name = "Ready", .clicks = true},
                    ClickCase{.name = "NoDispatcher", .dispatcher = false},
                    ClickCase{.name = "DispatcherInactive", .dispatcherActive = false},
                    ClickCase{.name = "DispatcherDisabled", .dispatcherEnabled = false},
                    ClickCase{.name = "NotInteractable", .interactable = false},
                    ClickCase{.name = "PanelInactive", .panelActive = false},
                    ClickCase{.name = "GroupNotInteractable", .groupInteractable = false},
                    ClickCase{.name = "ButtonDisabled", .buttonEnabled = false},
                    ClickCase{.name = "CanvasDisabled", .canvasEnabled = false},
                    ClickCase{.name = "CentreCovered", .cover = Cover::Centre},
                    ClickCase{.name = "CornerCovered", .cover = Cover::Corner, .clicks = true},
                    ClickCase{.name = "UnderAPopup", .cover = Cover::Popup}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

class CursorTest : public UiTest {};

TEST_F(CursorTest, ThePointerIsAHandOverWhatWouldTakeAClickWhileTheSwitchIsOn) {
    Object::Create("EventSystem")->AddComponent<UiInputDispatcher>();
    Canvas* canvas = MakeCanvas("Menu", {1920, 1080});
    Object* root = &canvas->object();
    Object* play =
        &MakeImage("Play", root, {.sizeDelta = {200, 80}, .position = {-400, 0}})->object();
    play->AddComponent<Button>();
    MakeRect("Label", play, kStretch)->object().AddComponent<Text>()->text = "Play";
    Object* locked = &MakeImage("Locked", root, {.sizeDelta = {200, 80}})->object();
    locked->AddComponent<Button>()->interactable = false;
    MakeImage("Badge", root, {.sizeDelta = {200, 80}, .position = {400, 0}});
    Object* menu = Object::Create("Switch");
    auto* cursor = menu->AddComponent<PointerCursor>();

    struct Case {
        std::optional<glm::vec2> at;
        CursorShape shape;
    } cases[] = {
        {glm::vec2(560, 540), CursorShape::Hand},    // on the button's label
        {glm::vec2(960, 540), CursorShape::Arrow},   // a button that takes no press
        {glm::vec2(1360, 540), CursorShape::Arrow},  // a picture
        {glm::vec2(100, 100), CursorShape::Arrow},   // nothing
        {std::nullopt, CursorShape::Arrow},          // the mouse not seen yet
    };
    for (const Case& c : cases) {
        // The trace shows only x, which differs in each case; -1 stands for a mouse that has no
        // position yet.
        SCOPED_TRACE(c.at ? c.at->x : -1.0f);
        EXPECT_EQ(PointerCursor::ShapeAt(c.at), c.shape);
    }
    cursor->SetEnabled(false);
    EXPECT_EQ(PointerCursor::ShapeAt(glm::vec2(560, 540)), CursorShape::Arrow);
    // Enabling the component again first makes the inactive object the only reason for the arrow
    // that follows.
    cursor->SetEnabled(true);
    menu->SetActive(false);
    EXPECT_EQ(PointerCursor::ShapeAt(glm::vec2(560, 540)), CursorShape::Arrow);
    menu->SetActive(true);
    EXPECT_EQ(PointerCursor::ShapeAt(glm::vec2(560, 540)), CursorShape::Hand);
    Destroy(menu);  // the scene that carried the switch goes
    EXPECT_EQ(PointerCursor::ShapeAt(glm::vec2(560, 540)), CursorShape::Arrow);
}

}  // namespace
}  // namespace engine::ui_test

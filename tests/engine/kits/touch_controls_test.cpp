// The on-screen controls: the movable stick, the look area and the buttons that hold keys.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/touch/TouchButton.h"
#include "engine/kits/touch/TouchInput.h"
#include "engine/kits/touch/TouchJoystick.h"
#include "engine/kits/touch/TouchLookArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPointer.h"

namespace engine {
namespace {

// Length in seconds of every frame the fixture runs, so a test can count in frames.
constexpr double kFrame = 1.0 / 60.0;

// Builds one pointer event. `id` tells fingers apart, so an Up has to carry the id of the Down it
// ends. With the defaults it is finger 0, reporting a place but no movement.
PointerEvent Finger(glm::vec2 position, glm::vec2 delta = {0, 0}, std::int64_t id = 0) {
    PointerEvent e;
    e.id = id;
    e.position = position;
    e.delta = delta;
    return e;
}

// Adds a child with a RectTransform and an Image. Anchors are fractions of the parent, so a zero
// `size` with spread anchors fills that part of it, while equal anchors pin a rect of `size` at an
// offset from one point.
RectTransform* Rect(const char* name, Object* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                    glm::vec2 size, glm::vec2 position = {0, 0}) {
    auto* rect = Object::Create(name, parent)->AddComponent<RectTransform>([&](RectTransform& r) {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = size;
    });
    rect->SetAnchoredPosition(position);
    rect->object().AddComponent<Image>();
    return rect;
}

class TouchControls : public ::testing::Test {
protected:
    // Builds the whole scene for each test: a dispatcher for the pointer events, a canvas, the
    // stick on the left half, and the look area with two buttons on the right half.
    TouchControls() {
        Log::SetEcho(false);
        Object::Create("EventSystem")->AddComponent<UiInputDispatcher>();
        canvas = Object::Create("Canvas")->AddComponent<Canvas>();
        canvas->SetScreenSize(1920, 1080);
        Object* root = &canvas->object();
        // The stick's zone is the left half; its base rests at (300, 300) on a 1920×1080 screen.
        RectTransform* zone = Rect("Stick", root, {0, 0}, {0.5f, 1}, {0, 0});
        RectTransform* base = Rect("Base", &zone->object(), {0, 0}, {0, 0}, {240, 240}, {300, 300});
        RectTransform* knob = Rect("Knob", &base->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        // The radius is in canvas units, which are pixels only at 1920×1080. At 960×540 the same
        // 100 units span 50 pixels.
        stick = zone->object().AddComponent<TouchJoystick>([&](TouchJoystick& j) {
            j.radius = 100.0f;
            j.base = base;
            j.knob = knob;
        });
        // Anchored from the middle to the right edge at full height, so it takes the half of the
        // screen that the stick leaves free.
        look =
            Rect("Look", root, {0.5f, 0}, {1, 1}, {0, 0})->object().AddComponent<TouchLookArea>();
        // Anchored to the lower right corner, so its centre is at 1920 - 200 = 1720 across and 200
        // up, which is where the button test puts its first finger.
        attack = Rect("Attack", root, {1, 0}, {1, 0}, {200, 200}, {-200, 200})
                     ->object()
                     .AddComponent<TouchButton>([](TouchButton& b) { b.key = KeyCode::M; });
        // Centred at (1420, 200) and given the same key as `attack` on purpose: the key then has
        // two holders, and one letting go must not release it for the other.
        bite = Rect("Bite", root, {1, 0}, {1, 0}, {200, 200}, {-500, 200})
                   ->object()
                   .AddComponent<TouchButton>([](TouchButton& b) { b.key = KeyCode::M; });
    }

    void Frame() { engine.Frame(kFrame); }
    glm::vec2 Axes(const char* x, const char* y) { return {Input::GetAxis(x), Input::GetAxis(y)}; }
    UiPointer& pointer() { return UiPointer::Get(); }

    // Declared first, so it exists before the constructor body creates any object. The pointers
    // below only refer to objects in the scene and own nothing.
    Engine engine;
    Canvas* canvas = nullptr;
    TouchJoystick* stick = nullptr;
    TouchLookArea* look = nullptr;
    TouchButton* attack = nullptr;
    TouchButton* bite = nullptr;
};

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Each case is a full press, drag and release, so the next one starts with a free stick. The moves
// carry no delta, which means the axes must come from the finger's position relative to its
// landing point.
TEST_F(TouchControls, TheStickMapsTheFingerToTheAxesWithinItsRadius) {
    struct Case {
        const char* what;
        glm::vec2 screen;  // the screen the canvas is shown on
        glm::vec2 finger;  // where it is dragged, having landed at (400, 500) on the full screen
        glm::vec2 axes;
    };
    // Each component of a unit vector along the diagonal, about 0.707. A drag of (200, 200) is
    // some 283 long, so it is cut to the radius along its own direction and not axis by axis.
    const float r = std::sqrt(0.5f);
    const Case cases[] = {
        {"on the landing point", {1920, 1080}, {400, 500}, {0, 0}},
        {"half the radius right", {1920, 1080}, {450, 500}, {0.5f, 0}},
        {"the full radius down", {1920, 1080}, {400, 400}, {0, -1}},
        {"far left clamps at the rim", {1920, 1080}, {100, 500}, {-1, 0}},
        {"up and right, clamped along the diagonal", {1920, 1080}, {600, 700}, {r, r}},
        {"half scale: 50 pixels are the whole radius", {960, 540}, {250, 250}, {1, 0}},
        {"half scale: 25 pixels are half of it", {960, 540}, {200, 275}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas->SetScreenSize(c.screen.x, c.screen.y);
        // The same spot of the canvas in pixels of the current screen: at 960 wide the scale is
        // 0.5 and the landing point is (200, 250). A finger at (250, 250) is then 50 pixels to the
        // right, the whole radius.
        const glm::vec2 landing = glm::vec2(400, 500) * (c.screen.x / 1920.0f);
        ASSERT_TRUE(pointer().Down(Finger(landing)));
        // The base jumped to where the finger landed.
        ExpectNear(glm::vec2(stick->base->transform().position()), landing);
        pointer().Move(Finger(c.finger));
        // Input axes are compared after a frame has run, both for the drag and for the release
        // below.
        Frame();
        ExpectNear(Axes("Horizontal", "Vertical"), c.axes);
        ExpectNear(stick->value(), c.axes);
        pointer().Up(Finger(c.finger));
        Frame();
        ExpectNear(Axes("Horizontal", "Vertical"), {0, 0});
    }
}

// Covers the two ways a drag ends: the finger lifts, or the control is hidden under it. Both must
// put the base back where it rested.
TEST_F(TouchControls, ReleasedTheStickSpringsBackHome) {
    // Taken before any touch, since the base moves to wherever a finger lands.
    const glm::vec3 home = stick->base->transform().localPosition();
    ASSERT_TRUE(pointer().Down(Finger({500, 600})));
    pointer().Move(Finger({900, 600}));
    // The finger is 400 to the right of its landing point, but the knob stops at 500 + 100. No
    // frame has run yet, so the Move itself has to place the knob.
    EXPECT_NEAR(stick->knob->transform().position().x, 600.0f, 1e-3f) << "held at the rim";
    // A second finger in the zone is not the stick's.
    EXPECT_FALSE(pointer().Down(Finger({200, 200}, {}, 5)));
    // The base and the knob must be home as soon as Up returns; no frame runs before the checks.
    pointer().Up(Finger({900, 600}));
    EXPECT_EQ(stick->base->transform().localPosition(), home);
    EXPECT_EQ(stick->knob->transform().localPosition(), glm::vec3(0.0f));

    // Hidden mid-drag (the quest ended), it lets go as well.
    ASSERT_TRUE(pointer().Down(Finger({500, 600})));
    pointer().Move(Finger({500, 700}));
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-3f);
    // No Up is sent here, so switching the object off is the only thing that can end the drag.
    stick->object().SetActive(false);
    Frame();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(stick->base->transform().localPosition(), home);
}

// The expected axes are 0.1 per dp, cut off at 1. At 160 dpi a pixel is one dp, so a drag of 4
// gives 0.4; at 320 dpi it is half a dp and gives 0.2. A swipe of 80 would give 8 and reads as 1.
TEST_F(TouchControls, TheLookAreaTurnsByTheDragOfEachFrame) {
    struct Case {
        const char* what;
        float dpi;
        std::vector<glm::vec2> drags;  // within one frame
        glm::vec2 axes;
    };
    const Case cases[] = {
        {"one drag", 160, {{4, -2}}, {0.4f, -0.2f}},
        {"drags of a frame add up", 160, {{2, 0}, {3, 1}}, {0.5f, 0.1f}},
        {"on a denser screen the same pixels are fewer dp", 320, {{4, -2}}, {0.2f, -0.1f}},
        {"a fast swipe reads as a full turn", 160, {{80, 0}}, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::SetDpi(c.dpi);
        ASSERT_TRUE(pointer().Down(Finger({1300, 700})));
        // The position stays the same and only the delta varies, so the turn must come from the
        // sum of the deltas: 2 and 3 across make 0.5.
        for (glm::vec2 d : c.drags) pointer().Move(Finger({1300, 700}, d));
        Frame();
        ExpectNear(Axes("Mouse X", "Mouse Y"), c.axes);
        Frame();
        ExpectNear(Axes("Mouse X", "Mouse Y"), {0, 0});  // the finger rests
        pointer().Up(Finger({1300, 700}));
    }
    // Same place as the fingers above, so only the id can be the reason for the refusal.
    PointerEvent mouse = Finger({1300, 700});
    mouse.id = PointerEvent::kMouse;
    EXPECT_FALSE(pointer().Down(mouse)) << "the mouse drags the camera its own way";
}

// The steps form one story on one scene: each starts from the fingers and key state the step
// before it left, so their order matters.
TEST_F(TouchControls, AButtonHoldsItsKeyWhileAFingerIsOnIt) {
    struct Step {
        const char* what;
        std::function<void()> act;
        // What GetKey and GetKeyDown must report after the step's frame. `down` is true only in
        // the frame where the key goes from up to held.
        bool held, down;
    };
    const Step steps[] = {
        {"finger down",
         [&] {
             pointer().Down(Finger({1720, 200}, {}, 1));
         },
         true, true},
        {"still down", [] {}, true, false},
        {"second button on the same key",
         [&] {
             pointer().Down(Finger({1420, 200}, {}, 2));
         },
         true, false},
        {"first finger up, second still on",
         [&] {
             pointer().Up(Finger({1720, 200}, {}, 1));
         },
         true, false},
        {"second finger up",
         [&] {
             pointer().Up(Finger({1420, 200}, {}, 2));
         },
         false, false},
        {"a click from code taps it", [&] { UiInput::Click(*attack); }, true, true},
        {"for one frame", [] {}, false, false},
        {"held, then switched off",
         [&] {
             pointer().Down(Finger({1720, 200}, {}, 1));
             // Pressed and switched off before any frame runs. The press must still show for one
             // frame, and the key comes up in the next step.
             attack->object().SetActive(false);
         },
         true, true},
        {"lets go", [] {}, false, false},
    };
    for (const Step& s : steps) {
        // Act first, then run the frame: the expected values describe the very frame that follows
        // the action.
        s.act();
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::M), s.held) << s.what;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::M), s.down) << s.what;
    }
    // The release of the finger that held the switched-off button changes nothing more.
    pointer().Up(Finger({1720, 200}, {}, 1));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::M));
}

}  // namespace
}  // namespace engine

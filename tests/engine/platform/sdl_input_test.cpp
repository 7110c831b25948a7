// SDL's events as the game reads them: keys, mouse, fingers and game controllers.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/touch/TouchButton.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// Hand-built SDL events go into SdlInput::Handle, one engine frame is run, and the outcome is read
// back through the static Input queries that game code uses. The fixture owns the Engine and the
// SdlInput, and its helpers Send and Frame split a test into those two stages. The larger tests
// are tables of steps played in order on one fixture, so what a step presses stays down until a
// later step lets it go, and reordering steps changes what they expect. The key and button
// mappings and the dead zone are static functions, tested without an engine.
constexpr double kFrame = 1.0 / 60.0;

// Value-initialising the event zeroes the fields not set here. A non-zero repeat marks the
// key-down events the system sends while a key stays down, as opposed to the first press.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// Positions are in window points with y down. The which field tells a real mouse (0 here) from
// SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it makes up from touches.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Carries both the new position and the distance moved. The camera expectations follow the
// distance, dx and dy, so a test must keep the two consistent by hand.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    e.motion.which = which;
    return e;
}

// The default pad, 3, is the id the unplugging step names later. Events sent without an id
// therefore belong to the controller that gets removed.
SDL_Event PadButton(Uint32 type, Uint8 button, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

// Values span -32768 to 32767 for sticks, with y growing downwards, while triggers run from 0 up
// to 32767.
SDL_Event PadAxis(Uint8 axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 with y down, not in pixels. The id
// tells one finger from another, so an up event must carry the id of its down event.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    SdlInputTest() { Log::SetEcho(false); }

    // Only hands the event over. The tests look at Input after the next Frame(), so several events
    // sent in a row count as having happened within one frame.
    void Send(const SDL_Event& e) { input.Handle(e); }
    void Frame() { engine.Frame(kFrame); }

    /// A 200×200 on-screen key in the lower right of the 1920×1080 screen, centred at
    /// (1720, 200) in screen pixels, so (1720, 880) in window points (y down).
    TouchButton* OnScreenKey(KeyCode key) {
        Object::Create("EventSystem")->AddComponent<UiInputDispatcher>();
        auto* canvas = Object::Create("Canvas")->AddComponent<Canvas>();
        // A fixed size makes the key's place on the screen a known number for the pointer
        // positions the tests send.
        canvas->SetScreenSize(1920, 1080);
        auto* rect = Object::Create("Key", &canvas->object())
                         ->AddComponent<RectTransform>([](RectTransform& r) {
                             // Both anchors sit on the lower right corner, so the anchored area
                             // has no extent of its own and sizeDelta is the key's whole size.
                             r.anchorMin = r.anchorMax = {1, 0};
                             r.sizeDelta = {200, 200};
                         });
        // Measured from that corner with y up: 1920 - 200 = 1720 and 0 + 200 = 200. The key
        // therefore covers x 1620 to 1820 and y 100 to 300.
        rect->SetAnchoredPosition({-200, 200});
        rect->object().AddComponent<Image>();
        return rect->object().AddComponent<TouchButton>([key](TouchButton& b) { b.key = key; });
    }

    // Declared before input, so the engine is built first and destroyed last.
    Engine engine;
    SdlInput input;
};

TEST(SdlKeys, PhysicalKeysMapToTheEngineCodes) {
    struct Case {
        SDL_Keycode sdl;
        // Empty means that KeyFor must report no engine key at all.
        std::optional<KeyCode> key;
    };
    const Case cases[] = {
        {SDLK_w, KeyCode::W},
        {SDLK_a, KeyCode::A},
        {SDLK_s, KeyCode::S},
        {SDLK_d, KeyCode::D},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_m, KeyCode::M},
        {SDLK_r, KeyCode::R},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_F3, KeyCode::F3},
        {SDLK_F11, KeyCode::F11},
        {SDLK_1, KeyCode::Alpha1},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_VOLUMEUP, std::nullopt},
    };
    for (const Case& c : cases) {
        // Comparing optionals covers both outcomes: an empty one equals only another empty one, so
        // the volume key fails the test if it gets any mapping.
        EXPECT_EQ(SdlInput::KeyFor(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
    // Pins the number behind LeftShift as well as its name, so renumbering the enum fails here
    // even though the table above would still pass.
    EXPECT_EQ(static_cast<int>(*SdlInput::KeyFor(SDLK_LSHIFT)), 304);
}

TEST(SdlKeys, ControllerButtonsHoldTheGamesKeys) {
    struct Case {
        SDL_GameControllerButton button;
        // Compared as vectors, so the order counts too: A must give M first and Return second. An
        // empty list is a button that holds nothing.
        std::vector<KeyCode> keys;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, {KeyCode::M, KeyCode::Return}},
        {SDL_CONTROLLER_BUTTON_B, {KeyCode::LeftShift}},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, {KeyCode::LeftShift}},
        {SDL_CONTROLLER_BUTTON_X, {KeyCode::R}},
        {SDL_CONTROLLER_BUTTON_START, {KeyCode::Escape}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
    };
    for (const Case& c : cases) {
        // Two buttons may share a key, as B and the left stick's click both give LeftShift.
        EXPECT_EQ(SdlInput::KeysForButton(c.button), c.keys) << c.button;
    }
}

TEST_F(SdlInputTest, KeysMoveAndActAsTheGameReadsThem) {
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        // Axis values expected after the step's frame, with everything still held from earlier
        // steps counted in.
        float horizontal, vertical;
        KeyCode key;
        bool held;
    };
    // Pressing W gives (0, 1), adding the left arrow gives (-1, 1), and releasing W leaves (-1,
    // 0). In the repeat step Shift goes up and a repeat follows in the same frame; taking it for a
    // press would leave Shift held. In the last step R goes down and up before the frame runs, yet
    // must read as held for that frame, or quick taps would be lost.
    const Step steps[] = {
        {"W forward", {Key(SDL_KEYDOWN, SDLK_w)}, 0, 1, KeyCode::W, true},
        {"and left arrow", {Key(SDL_KEYDOWN, SDLK_LEFT)}, -1, 1, KeyCode::LeftArrow, true},
        {"W up", {Key(SDL_KEYUP, SDLK_w)}, -1, 0, KeyCode::W, false},
        {"left arrow up", {Key(SDL_KEYUP, SDLK_LEFT)}, 0, 0, KeyCode::LeftArrow, false},
        {"Shift sprints", {Key(SDL_KEYDOWN, SDLK_LSHIFT)}, 0, 0, KeyCode::LeftShift, true},
        {"a repeat is no new press",
         {Key(SDL_KEYUP, SDLK_LSHIFT), Key(SDL_KEYDOWN, SDLK_LSHIFT, 1)},
         0,
         0,
         KeyCode::LeftShift,
         false},
        {"a tap inside one frame",
         {Key(SDL_KEYDOWN, SDLK_r), Key(SDL_KEYUP, SDLK_r)},
         0,
         0,
         KeyCode::R,
         true},
    };
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events) Send(e);
        Frame();
        // Keys give whole values of -1, 0 or 1, so exact comparison of floats is fine here.
        EXPECT_EQ(Input::GetAxis("Horizontal"), s.horizontal) << s.what;
        EXPECT_EQ(Input::GetAxis("Vertical"), s.vertical) << s.what;
        EXPECT_EQ(Input::GetKey(s.key), s.held) << s.what;
    }
}

TEST_F(SdlInputTest, TheMouseBitesAndDragsTheCameraOffTheControls) {
    TouchButton* key = OnScreenKey(KeyCode::R);
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        // bite is the Mouse0 key and onScreenKey the touch button's key; a left press may set one
        // or the other, depending on where it lands.
        bool bite, onScreenKey;
        float mouseX, mouseY;
    };
    // Each point moved is worth 0.1 on the axis and y is flipped: (4, -2) reads as (0.4, 0.2).
    // Motion counts for its own frame only, so a step without events drops back to 0. Window point
    // (1720, 880) is the key's centre, since 1080 - 880 = 200. The drag to x = 1600 leaves the
    // key, whose edge is at 1620, yet the key stays held and the camera still: where a press began
    // decides what it does until the button comes up.
    const Step steps[] = {
        {"moving with no button turns nothing", {MouseMotion(500, 500, 30, 0)}, false, false, 0, 0},
        {"left press off the controls bites",
         {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 500)},
         true,
         false,
         0,
         0},
        {"dragged, it turns the camera", {MouseMotion(504, 498, 4, -2)}, true, false, 0.4f, 0.2f},
        {"held still, it stops turning", {}, true, false, 0, 0},
        {"released",
         {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 504, 498)},
         false,
         false,
         0,
         0},
        {"a right drag turns without biting",
         {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 500, 500),
          MouseMotion(497, 500, -3, 0)},
         false,
         false,
         -0.3f,
         0},
        {"right up",
         {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 497, 500)},
         false,
         false,
         0,
         0},
        {"left press on an on-screen key holds that key, not the bite",
         {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1720, 880)},
         false,
         true,
         0,
         0},
        {"and a drag from it turns nothing", {MouseMotion(1600, 880, -120, 0)}, false, true, 0, 0},
        {"up", {MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1600, 880)}, false, false, 0, 0},
        {"a finger reported as a mouse is left to the finger events",
         {MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 500, 500, SDL_TOUCH_MOUSEID)},
         false,
         false,
         0,
         0},
    };
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events) Send(e);
        // Runs for a step with no events too, which is how the held-still case gets its frame.
        Frame();
        EXPECT_EQ(Input::GetKey(KeyCode::Mouse0), s.bite) << s.what;
        EXPECT_EQ(Input::GetKey(key->key), s.onScreenKey) << s.what;
        EXPECT_NEAR(Input::GetAxis("Mouse X"), s.mouseX, 1e-4f) << s.what;
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), s.mouseY, 1e-4f) << s.what;
    }
}

TEST_F(SdlInputTest, FingersPressTheOnScreenControls) {
    TouchButton* key = OnScreenKey(KeyCode::M);
    // (1720, 200) in pixels is (0.896, 0.815) of the window, y down.
    Send(Finger(SDL_FINGERDOWN, 1720.0f / 1920.0f, 1.0f - 200.0f / 1080.0f));
    Frame();
    EXPECT_TRUE(Input::GetKey(key->key));
    // Same finger id as the press, so this ends that touch.
    Send(Finger(SDL_FINGERUP, 1720.0f / 1920.0f, 1.0f - 200.0f / 1080.0f));
    Frame();
    EXPECT_FALSE(Input::GetKey(key->key));
    // A finger off every control does nothing at all.
    Send(Finger(SDL_FINGERDOWN, 0.2f, 0.5f, 2));
    Frame();
    // Mouse0 is the bite. A loose finger must not trigger it, although a left mouse press in the
    // same kind of place does.
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
}

TEST_F(SdlInputTest, ControllerSticksAndButtonsDriveTheGame) {
    struct Step {
        const char* what;
        std::vector<SDL_Event> events;
        // move is read from Horizontal and Vertical, look from Mouse X and Mouse Y, the same axes
        // the mouse drives.
        glm::vec2 move, look;
        // The complete set of watched keys that must be down; a key missing from the list must be
        // up.
        std::vector<KeyCode> held;
    };
    // Right and up together make a vector longer than 1, which is cut to length 1, hence 0.7071
    // each. An offset of 3000 is about 0.09, inside the dead zone. -19660 is -0.6, and (0.6 - 0.2)
    // / (1 - 0.2) = 0.5, hence -0.5. Unlike mouse motion, a stick's value lasts until its next
    // event, so the look stays at -0.5 through the button steps. The trigger holds M without
    // Return, so Return goes up with A.
    const Step steps[] = {
        {"left stick full right", {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)}, {1, 0}, {0, 0}, {}},
        {"and pushed up (SDL's y points down), held to the rim",
         {PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
         {0.7071f, 0.7071f},
         {0, 0},
         {}},
        {"resting just off centre reads 0",
         {PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -3000)},
         {0, 0},
         {0, 0},
         {}},
        {"right stick half left turns the camera",
         {PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, -19660)},
         {0, 0},
         {-0.5f, 0},
         {}},
        {"A bites, X freezes",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A),
          PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X)},
         {0, 0},
         {-0.5f, 0},
         {KeyCode::M, KeyCode::Return, KeyCode::R}},
        {"A up; the right trigger bites too",
         {PadButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A),
          PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)},
         {0, 0},
         {-0.5f, 0},
         {KeyCode::M, KeyCode::R}},
        {"a second controller holds Start",
         {PadButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START, 9)},
         {0, 0},
         {-0.5f, 0},
         {KeyCode::M, KeyCode::R, KeyCode::Escape}},
        {"the first one unplugged lets go of all it held",
         [] {
             // Built by a lambda called on the spot, because a union member like cdevice is
             // easiest to fill in statements.
             SDL_Event e{};
             e.type = SDL_CONTROLLERDEVICEREMOVED;
             // For a removal SDL puts the instance id here, the same id button and axis events
             // carry. Pad 9 is not touched, so its Escape must stay held.
             e.cdevice.which = 3;
             return std::vector<SDL_Event>{e};
         }(),
         {0, 0},
         {0, 0},
         {KeyCode::Escape}},
    };
    for (const Step& s : steps) {
        for (const SDL_Event& e : s.events) Send(e);
        Frame();
        SCOPED_TRACE(s.what);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.move.x, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Vertical"), s.move.y, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Mouse X"), s.look.x, 1e-3f);
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), s.look.y, 1e-3f);
        for (KeyCode k :
             {KeyCode::M, KeyCode::Return, KeyCode::R, KeyCode::Escape, KeyCode::LeftShift}) {
            // Absence is tested as strictly as presence, so a key left stuck by an earlier step is
            // caught.
            const bool expected = std::find(s.held.begin(), s.held.end(), k) != s.held.end();
            EXPECT_EQ(Input::GetKey(k), expected) << KeyCodeName(k);
        }
    }
}

TEST(ControllerDeadZone, StretchesWhatLiesBeyondIt) {
    struct Case {
        glm::vec2 raw, expected;
    };
    // The expected values fit a radius of 0.2 applied to the vector's length, with the rest
    // stretched over 0 to 1. (0.1, 0.1) has length 0.14 and gives 0, while 0.2 lies on the edge
    // and still gives 0. 0.6 becomes 0.4 / 0.8 = 0.5, a full push stays 1, and (1, 1) is cut to
    // length 1 with its direction kept.
    const Case cases[] = {
        {{0.1f, 0.1f}, {0, 0}}, {{0.2f, 0}, {0, 0}},          {{0.6f, 0}, {0.5f, 0}},
        {{0, -1}, {0, -1}},     {{1, 1}, {0.7071f, 0.7071f}},
    };
    for (const Case& c : cases) {
        const glm::vec2 v = ControllerInput::ApplyDeadZone(c.raw);
        EXPECT_NEAR(v.x, c.expected.x, 1e-3f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-3f) << c.raw.x << "," << c.raw.y;
    }
}

}  // namespace
}  // namespace engine

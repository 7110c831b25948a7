/*
 * Translates SDL events into the engine's keyboard, mouse, controller and UI pointer input. Handle
 * is the entry point: it sorts events by type and passes them to a handler for each device. A left
 * mouse press is offered to the UI first, and whoever takes it also gets its release; fingers go
 * only to the UI pointer. SDL reports one controller axis at a time, so pads_ remembers each
 * controller's sticks and triggers under its instance id. Pointer positions leave here in pixels
 * with y growing upward, where SDL's grow downward.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/ControllerInput.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/MouseInput.h"
#include "engine/kits/touch/TouchInput.h"
#include "engine/ui/UiPointer.h"

namespace engine {
namespace {

// A trigger counts as held past half its travel: a raw 16384 is just above, 16383 just below.
constexpr float kTriggerThreshold = 0.5f;
constexpr float kAxisRange = 32767.0f;

KeyboardInput& Keyboard() {
    return Input::System().Source<KeyboardInput>();
}
MouseInput& Mouse() {
    return Input::System().Source<MouseInput>();
}
ControllerInput& Controllers() {
    return Input::System().Source<ControllerInput>();
}

// SDL numbers its mouse buttons from 1: left, middle, right, then the extra ones.
int MouseButtonIndex(Uint8 sdlButton) {
    // SDL has middle as 2 and right as 3, while here right is 1 and middle is 2, so those two
    // cannot simply be shifted down. The extra buttons can: SDL's 4 becomes 3.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return static_cast<int>(sdlButton) - 1;
    }
}

// Raw values run from -32768 to 32767. Dividing by 32767 makes the top exactly 1 but the bottom
// slightly less than -1, which the clamp brings back.
float AxisValue(Sint16 raw) {
    return std::max(static_cast<float>(raw) / kAxisRange, -1.0f);
}

}  // namespace

// The map owns the open handles. An entry can lack one, because an axis event creates an entry for
// an id not seen before.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) {
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    }
}

// Takes an SDL keycode, not a scancode, and returns nullopt for keys the engine has no use for.
// Letters arrive in lower case whether or not shift is held.
std::optional<KeyCode> SdlInput::KeyFor(std::int32_t sdlKey) {
    // Printable keys share their ASCII values with the engine's codes.
    if ((sdlKey >= SDLK_a && sdlKey <= SDLK_z) || (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)) {
        return static_cast<KeyCode>(sdlKey);
    }
    // SDL numbers F1 to F12 in one unbroken run, so an offset is enough: F3 is F1 plus 2. F13 to
    // F15 lie elsewhere in SDL's numbering and are listed in the table.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    }
    static const std::pair<SDL_Keycode, KeyCode> kTable[] = {
        {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},
        {SDLK_RETURN, KeyCode::Return},
        {SDLK_PAUSE, KeyCode::Pause},
        {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},
        {SDLK_QUOTE, KeyCode::Quote},
        {SDLK_COMMA, KeyCode::Comma},
        {SDLK_MINUS, KeyCode::Minus},
        {SDLK_PERIOD, KeyCode::Period},
        {SDLK_SLASH, KeyCode::Slash},
        {SDLK_SEMICOLON, KeyCode::Semicolon},
        {SDLK_EQUALS, KeyCode::Equals},
        {SDLK_LEFTBRACKET, KeyCode::LeftBracket},
        {SDLK_BACKSLASH, KeyCode::Backslash},
        {SDLK_RIGHTBRACKET, KeyCode::RightBracket},
        {SDLK_BACKQUOTE, KeyCode::BackQuote},
        {SDLK_DELETE, KeyCode::Delete},
        {SDLK_KP_0, KeyCode::Keypad0},
        {SDLK_KP_1, KeyCode::Keypad1},
        {SDLK_KP_2, KeyCode::Keypad2},
        {SDLK_KP_3, KeyCode::Keypad3},
        {SDLK_KP_4, KeyCode::Keypad4},
        {SDLK_KP_5, KeyCode::Keypad5},
        {SDLK_KP_6, KeyCode::Keypad6},
        {SDLK_KP_7, KeyCode::Keypad7},
        {SDLK_KP_8, KeyCode::Keypad8},
        {SDLK_KP_9, KeyCode::Keypad9},
        {SDLK_KP_PERIOD, KeyCode::KeypadPeriod},
        {SDLK_KP_DIVIDE, KeyCode::KeypadDivide},
        {SDLK_KP_MULTIPLY, KeyCode::KeypadMultiply},
        {SDLK_KP_MINUS, KeyCode::KeypadMinus},
        {SDLK_KP_PLUS, KeyCode::KeypadPlus},
        {SDLK_KP_ENTER, KeyCode::KeypadEnter},
        {SDLK_KP_EQUALS, KeyCode::KeypadEquals},
        {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
        {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_INSERT, KeyCode::Insert},
        {SDLK_HOME, KeyCode::Home},
        {SDLK_END, KeyCode::End},
        {SDLK_PAGEUP, KeyCode::PageUp},
        {SDLK_PAGEDOWN, KeyCode::PageDown},
        {SDLK_F13, KeyCode::F13},
        {SDLK_F14, KeyCode::F14},
        {SDLK_F15, KeyCode::F15},
        {SDLK_NUMLOCKCLEAR, KeyCode::Numlock},
        {SDLK_CAPSLOCK, KeyCode::CapsLock},
        {SDLK_SCROLLLOCK, KeyCode::ScrollLock},
        {SDLK_RSHIFT, KeyCode::RightShift},
        {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RCTRL, KeyCode::RightControl},
        {SDLK_LCTRL, KeyCode::LeftControl},
        {SDLK_RALT, KeyCode::RightAlt},
        {SDLK_LALT, KeyCode::LeftAlt},
    };
    for (const auto& [sdl, key] : kTable) {
        if (sdl == sdlKey) return key;
    }
    return std::nullopt;
}

// One button may press several keys, hence the list. An unbound button gives an empty one, and its
// event is then consumed without effect.
std::vector<KeyCode> SdlInput::KeysForButton(int sdlButton) {
    switch (sdlButton) {
        // With no pointer, A is also how a controller presses "Start" and "Next".
        case SDL_CONTROLLER_BUTTON_A:
            return {KeyCode::M, KeyCode::Return};
        case SDL_CONTROLLER_BUTTON_B:
            return {KeyCode::LeftShift};
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return {KeyCode::LeftShift};
        case SDL_CONTROLLER_BUTTON_X:
            return {KeyCode::R};
        case SDL_CONTROLLER_BUTTON_START:
            return {KeyCode::Escape};
        default:
            return {};
    }
}

// Returns true for each event type dealt with here, even when nothing comes of it, such as a
// repeat or an unmapped key. False means the type is not an input event known here, so the caller
// may look at it.
bool SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Held keys repeat; the game reads the hold, not the repeats.
            if (event.key.repeat) return true;
            // The keycode follows the keyboard layout, so a binding goes with the letter on the
            // key and not with its place on the board.
            std::optional<KeyCode> key = KeyFor(event.key.keysym.sym);
            if (!key) return true;
            if (event.type == SDL_KEYDOWN) {
                Keyboard().KeyDown(*key);
            } else {
                Keyboard().KeyUp(*key);
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // In this event `which` is a device index, good only for opening the controller. In
            // the removal, button and axis events it is the instance id that keys pads_.
            AddController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (KeyCode key : KeysForButton(event.cbutton.button)) {
                Controllers().SetKey(event.cbutton.which, key,
                                     event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            HandleControllerAxis(event);
            return true;
        default:
            return false;
    }
}

// Lets go of everything held, in the input sources and in the state kept here. The trigger flags
// must be cleared along with the sources: triggers report only changes, so a stale true would
// swallow the next pull. A trigger still held presses its key again at its next axis event. The
// controllers stay open.
void SdlInput::ReleaseAll() {
    Keyboard().ReleaseAll();
    Mouse().ReleaseAll();
    Controllers().ReleaseAll();
    for (auto& [id, pad] : pads_) {
        pad.sticks[0] = pad.sticks[1] = glm::vec2(0.0f);
        pad.triggers[0] = pad.triggers[1] = false;
    }
    UiPointer::Get().ReleaseAll();
    TouchInput::Get().ReleaseAll();
    mouseOnUi_ = false;
}

// Pixels per window point, by axis: a window 800 points wide with 1600 pixels across gives 2. An
// unknown window or an empty size gives 1, which also avoids dividing by zero.
glm::vec2 SdlInput::PointScale(std::uint32_t windowId) const {
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!window) return glm::vec2(1.0f);
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return glm::vec2(1.0f);
    return {static_cast<float>(pw) / static_cast<float>(w),
            static_cast<float>(ph) / static_cast<float>(h)};
}

// Scales to pixels first, then flips y against the screen's height. With a height of 1440 and a
// scale of 2, y = 100 becomes 1440 - 200 = 1240. The flip is right only while the screen's height
// equals the window's drawable height.
glm::vec2 SdlInput::ScreenPoint(std::uint32_t windowId, int x, int y) const {
    const glm::vec2 scale = PointScale(windowId);
    return {static_cast<float>(x) * scale.x,
            static_cast<float>(Screen::height()) - static_cast<float>(y) * scale.y};
}

void SdlInput::HandleMouseButton(const SDL_Event& event, bool down) {
    const SDL_MouseButtonEvent& b = event.button;
    // Touch screens also report fingers as a mouse; the fingers are taken as they are.
    if (b.which == SDL_TOUCH_MOUSEID) return;
    const int button = MouseButtonIndex(b.button);
    PointerEvent pointer;
    pointer.position = ScreenPoint(b.windowID, b.x, b.y);
    pointer.delta = glm::vec2(0.0f);
    mousePosition_ = pointer.position;
    // Only the left button works the UI; the others always drag the camera.
    if (button == 0) {
        // A press the UI takes is hidden from the mouse source, and mouseOnUi_ sends the matching
        // release to the UI as well, wherever the pointer is by then. So the source never sees a
        // release without its press. A press the UI declines falls through to the source, and so
        // does its release.
        if (down) {
            mouseOnUi_ = UiPointer::Get().Down(pointer);
            if (mouseOnUi_) return;
        } else if (mouseOnUi_) {
            mouseOnUi_ = false;
            UiPointer::Get().Up(pointer);
            return;
        }
    }
    if (down) {
        Mouse().ButtonDown(button);
    } else {
        Mouse().ButtonUp(button);
    }
}

void SdlInput::HandleMouseMotion(const SDL_Event& event) {
    const SDL_MouseMotionEvent& m = event.motion;
    if (m.which == SDL_TOUCH_MOUSEID) return;
    const glm::vec2 scale = PointScale(m.windowID);
    PointerEvent pointer;
    pointer.position = ScreenPoint(m.windowID, m.x, m.y);
    pointer.delta = {static_cast<float>(m.xrel) * scale.x, -static_cast<float>(m.yrel) * scale.y};
    mousePosition_ = pointer.position;
    // The UI hears of movement only while it holds the left press. If it declines the move, the
    // drag goes on to the mouse source.
    if (mouseOnUi_ && UiPointer::Get().Move(pointer)) return;
    // The camera turns by window points, so a drag turns it as far on any display.
    Mouse().Move({static_cast<float>(m.xrel), -static_cast<float>(m.yrel)});
}

void SdlInput::HandleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    // A desktop may report the mouse as a finger too; the mouse is taken as a mouse.
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL gives finger positions and movement as fractions of the window, so they are multiplied
    // by the screen's size. On a 1280 by 720 screen, (0.25, 0.25) becomes (320, 540), with y
    // flipped.
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    PointerEvent pointer;
    // Finger ids are the device's own; only the mouse's id must never be taken by one.
    pointer.id = f.fingerId == PointerEvent::kMouse ? std::numeric_limits<std::int64_t>::min()
                                                    : static_cast<std::int64_t>(f.fingerId);
    pointer.position = {f.x * w, (1.0f - f.y) * h};
    pointer.delta = {f.dx * w, -f.dy * h};
    UiPointer& ui = UiPointer::Get();
    // Whether the UI took the touch is not looked at: unlike a mouse press, a finger has no second
    // place to go from here.
    if (event.type == SDL_FINGERDOWN) {
        ui.Down(pointer);
    } else if (event.type == SDL_FINGERMOTION) {
        ui.Move(pointer);
    } else {
        ui.Up(pointer);
    }
}

void SdlInput::HandleControllerAxis(const SDL_Event& event) {
    const SDL_ControllerAxisEvent& a = event.caxis;
    // Creates the entry if this id has none yet, with a null handle that AddController can fill
    // later.
    Pad& pad = pads_[a.which];
    const float value = AxisValue(a.value);
    // An event carries one axis but the source takes the whole stick, so the other axis comes from
    // the value remembered in the pad.
    auto stick = [&](int index, ControllerInput::Stick which) {
        Controllers().SetStick(a.which, which, pad.sticks[index]);
    };
    // Turns a stream of axis values into single presses and releases. Values of 0.4, 0.6, 0.8 and
    // 0.3 give one press at 0.6 and one release at 0.3.
    auto trigger = [&](int index, KeyCode key) {
        const bool down = value > kTriggerThreshold;
        if (pad.triggers[index] == down) return;
        pad.triggers[index] = down;
        Controllers().SetKey(a.which, key, down);
    };
    // SDL's stick y grows downward; the engine's axes point up.
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            pad.sticks[0].x = value;
            stick(0, ControllerInput::Stick::Left);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            pad.sticks[0].y = -value;
            stick(0, ControllerInput::Stick::Left);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            pad.sticks[1].x = value;
            stick(1, ControllerInput::Stick::Right);
            break;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            pad.sticks[1].y = -value;
            stick(1, ControllerInput::Stick::Right);
            break;
        // The right trigger bites like A, the left one sprints like B.
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            trigger(1, KeyCode::M);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            trigger(0, KeyCode::LeftShift);
            break;
        default:
            break;
    }
}

void SdlInput::AddController(int deviceIndex) {
    // Joysticks for which SDL has no controller mapping are ignored.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("input: cannot open game controller ") +
                     std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    // Device indices shift as controllers come and go. The instance id stays the same while the
    // controller is connected, and later events carry it.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = pads_[id];
    // Only a non-null handle marks a duplicate, since an axis event may have made the entry. SDL
    // counts opens of one controller, so closing the second leaves the first working.
    if (pad.handle) {
        // The same controller announced twice (SDL reports those already plugged in at start).
        SDL_GameControllerClose(handle);
        return;
    }
    pad.handle = handle;
    const char* name = SDL_GameControllerName(handle);
    Log::Info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::RemoveController(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it != pads_.end()) {
        if (it->second.handle) SDL_GameControllerClose(it->second.handle);
        pads_.erase(it);
        Log::Info("input: game controller disconnected");
    }
    // Runs even when pads_ has no such id: button events reach the source without making an entry,
    // so it may hold keys for this controller that must go.
    Controllers().Remove(instanceId);
}

}  // namespace engine

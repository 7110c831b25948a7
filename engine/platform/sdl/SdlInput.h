#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

/// Where SDL's input events enter the engine. The window client hands it every event it pumps:
/// keys go to the keyboard source, mouse buttons and drags to the UI when they land on it and
/// otherwise to the mouse source, fingers to the UI, and game controllers (opened as they are
/// plugged in, closed as they go) to the controller source, all of the current engine.
class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// True when the event was input and has been taken in.
    bool Handle(const SDL_Event& event);
    /// Lets go of everything held (keys, buttons, sticks, fingers on controls), for when the
    /// window loses focus and would miss the releases.
    void ReleaseAll();

    /// Where the mouse last was over the window, in screen pixels (y up); nothing until it
    /// first moves or clicks there.
    std::optional<glm::vec2> mousePosition() const { return mousePosition_; }

    /// The engine's key for an SDL key code; nothing for keys the engine has no code for.
    static std::optional<KeyCode> KeyFor(std::int32_t sdlKey);
    /// The keys a controller button holds: A bites (M) and takes a panel's main button
    /// (Return), B sprints (left Shift), X freezes (R), Start pauses or declines (Escape), a
    /// stick click sprints; none for the others.
    static std::vector<KeyCode> KeysForButton(int sdlButton);

private:
    void HandleMouseButton(const SDL_Event& event, bool down);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleControllerAxis(const SDL_Event& event);
    void AddController(int deviceIndex);
    void RemoveController(int instanceId);
    /// Window points to screen pixels (y up) for the window of `windowId`.
    glm::vec2 ScreenPoint(std::uint32_t windowId, int x, int y) const;
    glm::vec2 PointScale(std::uint32_t windowId) const;

    struct Pad {
        _SDL_GameController* handle = nullptr;
        glm::vec2 sticks[2]{};
        bool triggers[2]{};
    };

    /// By the controller's instance id, as its events name it.
    std::map<int, Pad> pads_;
    /// The left button went down on the UI, which holds the mouse until it comes up.
    bool mouseOnUi_ = false;
    std::optional<glm::vec2> mousePosition_;
};

}  // namespace engine

#pragma once

#include <array>
#include <bitset>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Service.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

/// The engine-owned input state. At frame step 1 it polls every source and settles the frame's
/// keys and axes: held, down this frame, up this frame. Keys combine by OR over the sources, an
/// axis takes the value of largest magnitude.
class InputSystem final : public Service {
public:
    static constexpr std::array<std::string_view, 4> kAxes = {"Horizontal", "Vertical", "Mouse X",
                                                              "Mouse Y"};

    /// The first attached source of type T, made and attached on first use.
    template <class T>
    T& Source() {
        for (auto& source : sources_) {
            if (auto* typed = dynamic_cast<T*>(source.get())) return *typed;
        }
        auto owned = std::make_unique<T>();
        T& source = *owned;
        sources_.push_back(std::move(owned));
        return source;
    }
    InputSource& Attach(std::unique_ptr<InputSource> source);
    /// Removes and destroys the source; its keys read as released from the next frame.
    void Detach(InputSource& source);

    void PollInput() override;

    /// The axis value settled at the start of the frame; 0, and one error per name, for a name
    /// that is not an axis.
    float GetAxis(std::string_view name) const;
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

private:
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static bool InRange(KeyCode key) {
        return static_cast<int>(key) >= 0 && Index(key) < kKeyCodeLimit;
    }

    std::vector<std::unique_ptr<InputSource>> sources_;
    std::bitset<kKeyCodeLimit> held_, previous_;
    std::array<float, kAxes.size()> axes_{};
    mutable std::set<std::string, std::less<>> reportedAxes_;
};

/// The game's view of input, for the current engine.
class Input {
public:
    static float GetAxis(std::string_view name) { return System().GetAxis(name); }
    /// Held this frame.
    static bool GetKey(KeyCode key) { return System().GetKey(key); }
    /// Went down at the start of this frame.
    static bool GetKeyDown(KeyCode key) { return System().GetKeyDown(key); }
    /// Came up at the start of this frame.
    static bool GetKeyUp(KeyCode key) { return System().GetKeyUp(key); }
    static InputSystem& System();
};

}  // namespace engine

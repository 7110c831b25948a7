#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace stage {

inline constexpr double kFrame = 1.0 / 60.0;

/// A headless world for engine tests: one engine with a fixed seed, a log of hook calls that
/// test components write to, and the errors the engine logged.
class Stage {
public:
    explicit Stage(engine::EngineOptions options = {.seed = 1234})
        : engine_(std::make_unique<engine::Engine>(options)) {
        // As a headless game runs: cameras' after-render hooks are called, nothing is drawn.
        engine_->SetRenderer(std::make_unique<engine::NullRenderer>(false));
        current_ = this;
        engine::Log::SetEcho(false);
        engine::Log::SetEnabled(true);
        errorListener_ =
            engine::Log::AddListener([this](engine::LogLevel level, std::string_view m) {
                if (level == engine::LogLevel::Error) errors.emplace_back(m);
            });
    }
    ~Stage() {
        // The engine's teardown runs destruction hooks, which still write to this stage.
        engine_.reset();
        engine::Log::RemoveListener(errorListener_);
        current_ = nullptr;
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    static Stage* Current() { return current_; }
    static void Record(std::string entry) {
        if (current_) current_->calls.push_back(std::move(entry));
    }

    engine::Engine& engine() { return *engine_; }
    void RunFrames(int count, double frame = kFrame) { engine_->RunFrames(count, frame); }
    void RunSeconds(double seconds, double frame = kFrame) { engine_->RunSeconds(seconds, frame); }
    engine::Object* Find(std::string_view path) const { return engine_->Find(path); }

    /// The calls so far, and a fresh log from here on.
    std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }
    /// The calls whose hook name, after the label, is one of `hooks`.
    std::vector<std::string> CallsOf(std::initializer_list<std::string_view> hooks) const {
        std::vector<std::string> picked;
        for (const std::string& call : calls) {
            std::string_view hook = std::string_view(call).substr(call.find('.') + 1);
            if (std::find(hooks.begin(), hooks.end(), hook) != hooks.end()) picked.push_back(call);
        }
        return picked;
    }
    int Count(std::string_view call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    std::vector<std::string> errors;

private:
    inline static Stage* current_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    std::size_t errorListener_ = 0;
};

/// The calls made by the recorder labelled `label`, in order.
inline std::vector<std::string> Labelled(const std::vector<std::string>& calls,
                                         const std::string& label) {
    std::vector<std::string> picked;
    for (const std::string& call : calls) {
        if (call.rfind(label + ".", 0) == 0) picked.push_back(call);
    }
    return picked;
}

/// Writes "label.Hook" to the stage's log for every hook it gets. `react`, run after the entry
/// is written, lets a test act from inside a hook.
struct Recorder : engine::Component {
    using React = std::function<void(Recorder&, std::string_view hook)>;

    std::string label = "?";
    React react;

    void Delayed() { Note("Delayed"); }
    void OtherDelayed() { Note("OtherDelayed"); }

    void OnCreate() override { Note("OnCreate"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnFirstFrame() override { Note("OnFirstFrame"); }
    void OnFrame() override { Note("OnFrame"); }
    void OnPhysicsStep() override { Note("OnPhysicsStep"); }
    void OnAfterFrame() override { Note("OnAfterFrame"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnAppPause(bool paused) override {
        Note(paused ? "OnAppPause(true)" : "OnAppPause(false)");
    }

    void Note(std::string_view hook) {
        Stage::Record(label + "." + std::string(hook));
        if (react) react(*this, hook);
    }
};

inline Recorder* AddRecorder(engine::Object* object, std::string label,
                             Recorder::React react = {}) {
    return object->AddComponent<Recorder>([&](Recorder& r) {
        r.label = std::move(label);
        r.react = std::move(react);
    });
}

/// An object named `name` with a recorder of the same label.
inline Recorder* Spawn(const std::string& name, engine::Object* parent = nullptr,
                       Recorder::React react = {}) {
    return AddRecorder(engine::Object::Create(name, parent), name, std::move(react));
}

/// A reaction that runs `action` the first time the recorder gets `hook`.
inline Recorder::React OnceOn(std::string hook, std::function<void(Recorder&)> action) {
    auto done = std::make_shared<bool>(false);
    return [hook = std::move(hook), action = std::move(action), done](Recorder& r,
                                                                      std::string_view h) {
        if (*done || h != hook) return;
        *done = true;
        action(r);
    };
}

}  // namespace stage

/*
 * Counts the full-screen ads that are up, so the first pauses the app and the last to close
 * resumes it.
 */
#include "sdk/sim/ScreenCover.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sdk {

ScreenCover& ScreenCover::Get() {
    return engine::Engine::Current().GetService<ScreenCover>();
}

void ScreenCover::Cover() {
    if (count_++ > 0) return;
    // Read before `Pause`, since afterwards the app's own pause and this one look alike.
    pausedByCover_ = !engine::Application::isPaused();
    engine::Log::Info("ad sim: a full-screen ad covers the screen; the app pauses");
    if (pausedByCover_) engine::Application::Pause();
}

void ScreenCover::Uncover() {
    // An uncover without a cover is ignored.
    if (count_ == 0 || --count_ > 0) return;
    engine::Log::Info("ad sim: the full-screen ad closed; the app resumes");
    if (pausedByCover_) engine::Application::Resume();
    pausedByCover_ = false;
}

bool ScreenCover::backgrounded() const {
    return engine::Application::isPaused() && !pausedByCover_;
}

}  // namespace sdk

#include "sdk/sim/ScreenCover.h"

#include "engine/app/Application.h"
#include "engine/core/Engine.h"

namespace sdk {

ScreenCover& ScreenCover::Get() {
    return engine::Engine::Current().GetService<ScreenCover>();
}

void ScreenCover::Cover() {
    if (count_++ > 0) return;
    pausedByCover_ = !engine::Application::isPaused();
    if (pausedByCover_) engine::Application::Pause();
}

void ScreenCover::Uncover() {
    if (count_ == 0 || --count_ > 0) return;
    if (pausedByCover_) engine::Application::Resume();
    pausedByCover_ = false;
}

bool ScreenCover::backgrounded() const {
    return engine::Application::isPaused() && !pausedByCover_;
}

}  // namespace sdk

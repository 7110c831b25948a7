#pragma once

#include "engine/core/Service.h"

namespace sdk {

/// A full-screen ad on a phone is another activity: the app is paused while it is up and
/// resumed when it closes. Both simulated services cover the screen through this one service
/// of the current engine, so two ads up at once pause and resume the app once.
class ScreenCover final : public engine::Service {
public:
    /// The current engine's cover.
    static ScreenCover& Get();

    /// The first cover pauses the app (unless it was in the background already).
    void Cover();
    /// The last uncover resumes the app, if the cover paused it.
    void Uncover();
    bool covered() const { return count_ > 0; }
    /// The app is in the background for a reason of its own, not because an ad is up.
    bool backgrounded() const;

private:
    int count_ = 0;
    bool pausedByCover_ = false;
};

}  // namespace sdk

#pragma once

#include <string>

#include "engine/anim/StateHook.h"

namespace game {

/// On the completion fade's state: when the fade is left, the completion panel opens.
class QuestComplete : public engine::StateHook {
public:
    void OnStateExit(engine::Animator& animator, const std::string& state) override;
};

/// On the failure fade's state: when the fade is left, the failure panel opens.
class QuestFail : public engine::StateHook {
public:
    void OnStateExit(engine::Animator& animator, const std::string& state) override;
};

/// On a pop-up's last state: when it is left, the pop-up switches itself off, so the next time
/// it is switched on it plays again.
class TurnOffOnComplete : public engine::StateHook {
public:
    void OnStateExit(engine::Animator& animator, const std::string& state) override;
};

}  // namespace game

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

/// Shows an interstitial every `adDelayTimer` seconds of game time, announced by a panel
/// 1.5 s before it. Lives on a survivor, so the period runs through every scene.
class ADDelay : public engine::Component {
public:
    static engine::Ref<ADDelay> ins;
    float adDelayTimer = 40.0f;
    float timer = 0.0f;
    engine::Ref<engine::Object> adDelayPanel;
    engine::RoutineHandle interDelay_cor;

    /// How long the panel announces the coming ad, in game time.
    static constexpr double kNoticeSeconds = 1.5;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void ShowInter_WithDelay();

private:
    engine::Routine InterDelay();
};

}  // namespace game

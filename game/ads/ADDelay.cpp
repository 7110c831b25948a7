#include "game/ads/ADDelay.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/ads/Ads.h"

namespace game {

engine::Ref<ADDelay> ADDelay::ins;

void ADDelay::OnFirstFrame() {
    if (!ins) ins = this;
    engine::KeepAcrossLoads(&object());
}

void ADDelay::OnFrame() {
    timer += engine::Time::deltaTime();
    if (adDelayTimer <= timer) ShowInter_WithDelay();
}

void ADDelay::OnDestroy() {
    StopRoutine(interDelay_cor);
}

void ADDelay::ShowInter_WithDelay() {
    StopRoutine(interDelay_cor);
    interDelay_cor = StartRoutine(InterDelay());
}

engine::Routine ADDelay::InterDelay() {
    // The period restarts when the notice goes up, not when the ad closes, so the check in
    // OnFrame cannot fire again while the notice is on screen.
    timer = 0.0f;
    if (adDelayPanel) adDelayPanel->SetActive(true);
    co_await engine::Wait(kNoticeSeconds);
    if (adDelayPanel) adDelayPanel->SetActive(false);
    if (Ads::ins) Ads::ins->ShowInterstitial();
}

}  // namespace game

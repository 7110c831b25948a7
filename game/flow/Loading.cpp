#include "game/flow/Loading.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game {
namespace {

constexpr std::string_view kSplashScene = "Splash";
constexpr std::string_view kMenuScene = "Menu";
constexpr std::string_view kGameScene = "MainScene art";
// Sums of the per-frame step drift a little from the exact thresholds in float.
constexpr float kFillTolerance = 1e-4f;

}  // namespace

void Loading::OnActivate() {
    filling = true;
// GCC 12 sees a prefix of one character prepended to a string as a copy that may overlap
// itself (a false -Wrestrict, fixed in later releases); the code is the standard one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    if (versionTxt) versionTxt->text = "v" + std::string(engine::Application::version());
#pragma GCC diagnostic pop
    const int count = static_cast<int>(instructions.size());
    insNumber = engine::Random::Range(0, std::max(0, count - 3) + 1);
    ShowTip(insNumber);
    if (Ads::ins) {
        Ads::ins->ShowBanner();
        if (engine::SceneManager::activeSceneName() == kSplashScene) {
            Ads::ins->HideRectBanner();
        } else {
            Ads::ins->ShowRectBanner();
        }
    }
}

void Loading::OnAfterFrame() {
    if (isSceneLoading) return;
    if (filling) {
        float fill = loadingSlider ? loadingSlider->fillAmount() : 0.0f;
        fill += engine::Time::fixedDeltaTime() / 100.0f * fillSpeed;
        if (loadingSlider) loadingSlider->SetFillAmount(fill);
        if (fill >= 0.5f - kFillTolerance) ShowTip(insNumber + 1);
        if (fill >= 0.8f - kFillTolerance) ShowTip(insNumber + 2);
        if (fill >= kStopFill - kFillTolerance) filling = false;
        return;
    }
    if (Ads::ins) Ads::ins->HideRectBanner();
    isSceneLoading = true;
    LoadNextScene();
}

void Loading::ShowTip(int index) {
    if (!instructText || instructions.empty()) return;
    const int last = static_cast<int>(instructions.size()) - 1;
    instructText->text = instructions[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

void Loading::LoadNextScene() {
    if (engine::SceneManager::activeSceneName() != kMenuScene) {
        engine::SceneManager::LoadScene(SceneToLoad);
        return;
    }
    // Each dinosaur sees its film once, on its first quest started from the menu.
    const std::string key = SaveKeys::CutScene(GlobalData::PlayerID());
    if (engine::Prefs::GetInt(key) == 1) {
        engine::SceneManager::LoadScene(kGameScene);
        return;
    }
    engine::Prefs::SetInt(key, 1);
    engine::SceneManager::LoadScene(SceneToLoad);
}

}  // namespace game

#include "content/scenes/Survivors.h"

#include "content/scenes/game/SceneTexts.h"
#include "content/scenes/game/Ui.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADDelay.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "game/ads/AppOpenManager.h"
#include "game/analytics/AnalyticsEventsHandler.h"
#include "game/analytics/UseOfPrefListner.h"
#include "game/hud/SaveNotice.h"

namespace game {

namespace {

// The pacing notice lives with the pacing component, so it is there in every scene; its own
// canvas draws above whatever the scene shows.
engine::Object* BuildAdNotice(engine::Object* root) {
    engine::Object* canvas = engine::Object::Create("AdNotice", root);
    canvas->AddComponent<engine::Canvas>([](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::ScreenSpace;
        c.scaleMode = engine::ScaleMode::ScaleWithScreenSize;
        c.referenceResolution = {1920.0f, 1080.0f};
        c.matchWidthOrHeight = 0.5f;
        c.sortOrder = 100;
    });
    engine::Image* backing = ui::ImageAt(
        "AdDelayPanel", canvas, ui::Place::Centre({0.0f, 0.0f}, {640.0f, 140.0f}), ui::kPanelColor);
    // It shows over the pause panel's buttons, and while paused it never goes: taps go through.
    backing->raycastTarget = false;
    engine::Object* panel = &backing->object();
    ui::TextAt("Text", panel, ui::Place::Fill(), "Ad coming up...", 44);
    panel->SetActive(false);
    return panel;
}

// The saving notice sits at the top edge, above every scene and clear of the controls: it
// stays up as long as progress does not reach the disk, so it must never hide a button.
void BuildSaveNotice(engine::Object* root) {
    engine::Object* canvas = engine::Object::Create("SaveNotice", root);
    canvas->AddComponent<engine::Canvas>([](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::ScreenSpace;
        c.scaleMode = engine::ScaleMode::ScaleWithScreenSize;
        c.referenceResolution = {1920.0f, 1080.0f};
        c.matchWidthOrHeight = 0.5f;
        c.sortOrder = 101;
    });
    engine::Image* backing = ui::ImageAt(
        "Panel", canvas, ui::Place::Centre({0.0f, 500.0f}, {1100.0f, 64.0f}), ui::kPanelColor);
    backing->raycastTarget = false;
    engine::Object* panel = &backing->object();
    engine::Text* label = ui::TextAt("Text", panel, ui::Place::Fill(), "", 30);
    canvas->AddComponent<SaveNotice>([panel, label](SaveNotice& notice) {
        notice.panel = panel;
        notice.label = label;
    });
}

}  // namespace

engine::Object* BuildSurvivors() {
    engine::Object* root = engine::Object::Create("Survivors");
    engine::KeepAcrossLoads(root);
    // Every screen asks the ad manager without testing for it, so it must outlive them all.
    engine::Object::Create("Ads", root)->AddComponent<Ads>([](Ads& ads) {
        ads.AppOpenAdUnitId = "ENTER_ANDROID_APP_OPEN_AD_UNIT_ID_HERE";
    });
    // Beside the ad manager, so the paid impressions of every scene reach analytics.
    engine::Object::Create("AnalyticsEventsHandler", root)->AddComponent<AnalyticsEventsHandler>();
    engine::Object::Create("UseOfPrefListner", root)->AddComponent<UseOfPrefListner>();
    engine::Object::Create("AdsManager_Direct", root)
        ->AddComponent<AdsManager_Direct>([](AdsManager_Direct& direct) {
            direct.appOpenID = "dino-island/direct/app-open";
            direct.bannerID_simple = "dino-island/direct/banner";
            direct.bannerID_MedRec = "dino-island/direct/mrec";
            direct.bannerID_Adoptive = "dino-island/direct/adaptive-banner";
            direct.interstitialIDs = "dino-island/direct/interstitial";
            direct.rewardedID_Video = "dino-island/direct/rewarded";
            direct.rewardedID_Inter = "dino-island/direct/rewarded-interstitial";
        });
    engine::Object::Create("AppOpenManager", root)->AddComponent<AppOpenManager>();
    engine::Object* pacing = engine::Object::Create("ADDelay", root);
    engine::Object* notice = BuildAdNotice(pacing);
    pacing->AddComponent<ADDelay>([notice](ADDelay& delay) { delay.adDelayPanel = notice; });
    BuildSaveNotice(root);
    scene::AddTranslations(*root, scene::SurvivorTexts());
    return root;
}

}  // namespace game

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/text/Languages.h"

namespace engine {
class Image;
class Object;
struct Sprite;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CoinCurrencyComponent;
class LanguageUpdater;
class StatGauge;

/// One location of the menu's campaign map.
struct Map {
    engine::Ref<engine::Image> marker;
    /// The dotted path that leads to this location.
    engine::Ref<engine::Image> dotedLine;
    /// Shown as the location icon while this location is the current one.
    std::shared_ptr<const engine::Sprite> locationSprite;
};

/// The menu hub: every coin counter of the menu, the campaign map, the texts and controls the
/// dino park fills, the album and the language panel, and the menu-wide actions.
class Menu_UI_Manager : public engine::Component {
public:
    using Languages = game::Languages;

    /// A test switch: adds `coins`, quest coins and jumps to quest 20 on creation.
    bool testCoins = false;
    int coins = 0;
    static engine::Ref<Menu_UI_Manager> ins;
    engine::Ref<engine::Object> buyButtons;
    engine::Ref<engine::Object> playButton;
    engine::Ref<engine::Object> upgradeBtn;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::Text> adsTxt;
    engine::Ref<engine::Text> playerNameTxt;
    engine::Ref<StatGauge> HealthStatGauge;
    engine::Ref<StatGauge> DamageStatGauge;
    engine::Ref<StatGauge> AttackStatGauge;
    engine::Ref<StatGauge> RangeStatGauge;
    std::vector<engine::Ref<engine::Text>> upgradeFectorTxt;
    /// Every coin counter of the scene, found on the first frame.
    std::vector<engine::Ref<game::CoinCurrencyComponent>> CoinCurrencyComponent;
    engine::Ref<engine::Text> mapProgressTxt;
    engine::Ref<engine::Image> locationIcon;
    std::shared_ptr<const engine::Sprite> lockMarker;
    std::shared_ptr<const engine::Sprite> unlockMarker;
    /// The tint of the markers of locations already finished.
    glm::vec4 completedColor{0.45f, 0.85f, 0.35f, 1.0f};
    /// Five locations of ten quests each.
    std::vector<Map> mapData;
    engine::Ref<engine::Image> albumImage;
    engine::Ref<engine::Text> nameTxt, periodTxt, whenTxt, whereTxt, lengthTxt, heightTxt,
        weightTxt, dietTxt, postureTxt;
    engine::Ref<engine::Object> langSelectPanel;
    /// One per language number, each with its tick as its first child.
    std::vector<engine::Ref<engine::Object>> languageButtons;
    std::vector<engine::Ref<LanguageUpdater>> enabledLangTexts;
    int currentLanguage = 0;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDeactivate() override;

    void UpdateCoinsTxt();
    void GrabCoinCurrencyComponent();
    void SetMap();
    void ShowUpgrade(std::string_view upgradeFector);
    void UpdateSliderValue(float Health, float Damage, float Attack, float Range);
    /// 1 for day, any other value for night; the next game scene follows it.
    void SetDayNight(int index);
    void ShowInterstitial();
    /// A rewarded video for free coins, paid through the menu's reward pop-up.
    void ShowRewardedAd();
    void OpenUrl(std::string_view url);
    void OpenAdInspector();
    void SetLanguage(int value);
    void UpdateLanguage();

private:
    /// The park's badge shows while some locked dinosaur's coin price is within the balance.
    void UpdateParkBadge();
    bool firstFrameDone_ = false;
};

}  // namespace game

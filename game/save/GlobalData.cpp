#include "game/save/GlobalData.h"

#include "engine/store/Prefs.h"
#include "game/save/SaveKeys.h"
#include "game/save/StatRules.h"

namespace game {

using engine::Prefs;

namespace {

constexpr float kSliderDefault = 0.5f;

// Overloads so that the property table below picks the store call from the property's type.
int Read(std::string_view key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}
float Read(std::string_view key, float defaultValue) {
    return Prefs::GetFloat(key, defaultValue);
}
void Write(std::string_view key, int value) {
    Prefs::SetInt(key, value);
}
void Write(std::string_view key, float value) {
    Prefs::SetFloat(key, value);
}

}  // namespace

// One line per property, so its getter and setter cannot drift apart on the key. The key is an
// expression evaluated at every call: the applied stats rebuild theirs from the current
// "PlayerID" each time, because the selection may have changed since the last use.
#define DINO_PROPERTY(Type, Name, key, defaultValue) \
    Type GlobalData::Name() {                        \
        return Read(key, Type{defaultValue});        \
    }                                                \
    void GlobalData::Set##Name(Type value) {         \
        Write(key, value);                           \
    }

DINO_PROPERTY(int, QuestId, SaveKeys::QuestId, 0)
DINO_PROPERTY(int, QuestId_Global, SaveKeys::QuestOverAllId, 0)
DINO_PROPERTY(int, PlayerID, SaveKeys::PlayerID, 0)
DINO_PROPERTY(int, Coins, SaveKeys::GameCoins, 0)
DINO_PROPERTY(int, XP, SaveKeys::XP, 0)
DINO_PROPERTY(int, GameRated, SaveKeys::GameRated, 0)
DINO_PROPERTY(int, FirstOpen, SaveKeys::FirstOpen, 0)
DINO_PROPERTY(int, IsDayTime, SaveKeys::IsDayTime, 1)
DINO_PROPERTY(int, TutorialLevel, SaveKeys::TutorialLevel, 0)
DINO_PROPERTY(int, FreezAttacks, SaveKeys::FreezAttacks, 2)
DINO_PROPERTY(int, TotalUpgrades, SaveKeys::PlayerUpgrades, 0)
DINO_PROPERTY(int, TotalPlayerPurchased, SaveKeys::PlayerPurchases, 0)
DINO_PROPERTY(int, Health, SaveKeys::Health(PlayerID()), kStartingStat)
DINO_PROPERTY(int, Damage, SaveKeys::Damage(PlayerID()), kStartingStat)
DINO_PROPERTY(int, AttackSpeed, SaveKeys::AttackSpeed(PlayerID()), kStartingStat)
DINO_PROPERTY(int, Range, SaveKeys::Range(PlayerID()), kStartingStat)
DINO_PROPERTY(int, QuestCoins, SaveKeys::QuestCoins, 0)
DINO_PROPERTY(int, WinStreak_Global, SaveKeys::WinStreak_Global, 0)
DINO_PROPERTY(int, WinStreak_Local, SaveKeys::WinStreak_Local, 0)
DINO_PROPERTY(int, KillCount_Global, SaveKeys::KillCount_Global, 0)
DINO_PROPERTY(int, KillCount_Local, SaveKeys::KillCount_Local, 0)
DINO_PROPERTY(int, SoftPurchase_Any, SaveKeys::SoftPurchase, 0)
DINO_PROPERTY(int, SoftPurchase_Upgrade, SaveKeys::SoftPurchase_Upgrade, 0)
DINO_PROPERTY(float, sfxVolume, SaveKeys::sfxVolume, kSliderDefault)
DINO_PROPERTY(float, musicVolume, SaveKeys::musicVolume, kSliderDefault)
DINO_PROPERTY(float, sensitivity, SaveKeys::sensitivity, kSliderDefault)
DINO_PROPERTY(int, qualityLevel, SaveKeys::qualityLevel, 0)
DINO_PROPERTY(int, LanguageID, SaveKeys::Language, 0)
DINO_PROPERTY(int, UserConsent, SaveKeys::UserConsent, 0)

#undef DINO_PROPERTY

int GlobalData::GetKillByName(std::string_view enemyName) {
    return Prefs::GetInt(SaveKeys::Killed(enemyName), 0);
}
void GlobalData::SetKillByName(std::string_view enemyName, int count) {
    const std::string key = SaveKeys::Killed(enemyName);
    Prefs::SetInt(key, Prefs::GetInt(key, 0) + count);
}

}  // namespace game

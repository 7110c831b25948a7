/*
 * Backs each saved property with a getter and setter that go straight to the key-value store. One
 * macro list holds the properties' types, names, keys and defaults, and it is expanded twice: once
 * to define the accessors and once inside DefaultOf, so both share the same defaults. The Read and
 * Write overloads choose the int or float store call. Kill counts sit outside the list because
 * their key is built from an enemy name, and their setter adds instead of replacing.
 */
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

// A per-dinosaur row has two extra rules, because DefaultOf recognises it by its text: the key
// expression must end in exactly "(PlayerID())", and the property name must equal the stored
// prefix, as Health does for "Health3". Defaults are brace-initialized, so a float default on an
// int row does not compile.
#define DINO_PROPERTIES(X)                                                \
    X(int, QuestId, SaveKeys::QuestId, 0)                                 \
    X(int, QuestId_Global, SaveKeys::QuestOverAllId, 0)                   \
    X(int, PlayerID, SaveKeys::PlayerID, 0)                               \
    X(int, Coins, SaveKeys::GameCoins, 0)                                 \
    X(int, XP, SaveKeys::XP, 0)                                           \
    X(int, GameRated, SaveKeys::GameRated, 0)                             \
    X(int, FirstOpen, SaveKeys::FirstOpen, 0)                             \
    X(int, IsDayTime, SaveKeys::IsDayTime, 1)                             \
    X(int, TutorialLevel, SaveKeys::TutorialLevel, 0)                     \
    X(int, FreezAttacks, SaveKeys::FreezAttacks, 2)                       \
    X(int, TotalUpgrades, SaveKeys::PlayerUpgrades, 0)                    \
    X(int, TotalPlayerPurchased, SaveKeys::PlayerPurchases, 0)            \
    X(int, Health, SaveKeys::Health(PlayerID()), kStartingStat)           \
    X(int, Damage, SaveKeys::Damage(PlayerID()), kStartingStat)           \
    X(int, AttackSpeed, SaveKeys::AttackSpeed(PlayerID()), kStartingStat) \
    X(int, Range, SaveKeys::Range(PlayerID()), kStartingStat)             \
    X(int, QuestCoins, SaveKeys::QuestCoins, 0)                           \
    X(int, WinStreak_Global, SaveKeys::WinStreak_Global, 0)               \
    X(int, WinStreak_Local, SaveKeys::WinStreak_Local, 0)                 \
    X(int, KillCount_Global, SaveKeys::KillCount_Global, 0)               \
    X(int, KillCount_Local, SaveKeys::KillCount_Local, 0)                 \
    X(int, SoftPurchase_Any, SaveKeys::SoftPurchase, 0)                   \
    X(int, SoftPurchase_Upgrade, SaveKeys::SoftPurchase_Upgrade, 0)       \
    X(float, sfxVolume, SaveKeys::sfxVolume, kSliderDefault)              \
    X(float, musicVolume, SaveKeys::musicVolume, kSliderDefault)          \
    X(float, sensitivity, SaveKeys::sensitivity, kSliderDefault)          \
    X(int, qualityLevel, SaveKeys::qualityLevel, 0)                       \
    X(int, LanguageID, SaveKeys::Language, 0)                             \
    X(int, UserConsent, SaveKeys::UserConsent, 0)

// Expanded outside the unnamed namespace, since these are definitions of GlobalData's members.
DINO_PROPERTIES(DINO_PROPERTY)
#undef DINO_PROPERTY

namespace {

// True only for the prefix followed by one or more decimal digits: "Health12" fits "Health", while
// "Health" alone, "Health-1" and "Health1x" do not.
bool HasRosterSuffix(std::string_view key, std::string_view prefix) {
    if (!key.starts_with(prefix) || key.size() == prefix.size()) return false;
    for (char c : key.substr(prefix.size())) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<engine::PrefValue> GlobalData::DefaultOf(std::string_view key) {
    // The properties' own defaults, from the same list that defines them; a per-dinosaur key
    // matches whatever dinosaur it names.
#define DINO_DEFAULT(Type, Name, keyExpression, defaultValue)      \
    if (std::string_view(#keyExpression).ends_with("(PlayerID())") \
            ? HasRosterSuffix(key, std::string_view(#Name))        \
            : key == std::string_view(keyExpression))              \
        return engine::PrefValue(Type{defaultValue});
    // Becomes one if statement per property, returning at the first match. The conditional
    // evaluates the key expression only for plain rows, so PlayerID() is not called here and the
    // answer does not depend on the selected dinosaur.
    DINO_PROPERTIES(DINO_DEFAULT)
#undef DINO_DEFAULT
#undef DINO_PROPERTIES
    // The keys that other components read with one default each.
    if (key == SaveKeys::LoopNum || key == SaveKeys::LevelNum || key == SaveKeys::ProfileID) {
        return engine::PrefValue(0);
    }
    if (key == SaveKeys::ProfileName) {
        return engine::PrefValue(std::string(SaveKeys::DefaultProfileName));
    }
    // "Car" also begins "CarVideos_watched3", but the remainder "Videos_watched3" is not all
    // digits, so that key goes on to match its own prefix.
    for (std::string_view prefix : {"Car", "CarVideos_watched", "CutScene"}) {
        if (HasRosterSuffix(key, prefix)) return engine::PrefValue(0);
    }
    // "Killed" is 6 characters long, so the length test demands at least one character of enemy
    // name: "RaptorKilled" reads as 0, while "Killed" alone is unknown.
    if (key.size() > 6 && key.ends_with("Killed")) return engine::PrefValue(0);
    return std::nullopt;
}

int GlobalData::GetKillByName(std::string_view enemyName) {
    return Prefs::GetInt(SaveKeys::Killed(enemyName), 0);
}
// Starts from 0 when nothing is stored. With 5 kills stored, a count of 3 stores 8 and a count of
// -5 stores 0; the sum is not clamped.
void GlobalData::SetKillByName(std::string_view enemyName, int count) {
    const std::string key = SaveKeys::Killed(enemyName);
    Prefs::SetInt(key, Prefs::GetInt(key, 0) + count);
}

}  // namespace game

#pragma once

#include <string>
#include <string_view>

/// The one list of the game's keys in the key-value store: code that touches the store names its
/// key through here, so no key literal is written twice.
///
/// Each name is the stored key itself (for a composite key, its literal part), so
/// `SaveKeys::GameCoins` reads as the key on disk even where the property has another name
/// (`GlobalData::Coins`). Composite keys are built by plain concatenation with no separator.
///
/// Defaults stay with the readers, because one key may be read with different defaults (a roster
/// entry reads "health_pref" + n with its own minimum, the quest HUD with 40). The one exception
/// is `DefaultProfileName`, which is also compared against and so must not be spelled twice.
namespace game::SaveKeys {

// Keys behind GlobalData's properties.
inline constexpr std::string_view QuestId = "QuestId";
inline constexpr std::string_view QuestOverAllId = "QuestOverAllId";
inline constexpr std::string_view PlayerID = "PlayerID";
inline constexpr std::string_view GameCoins = "GameCoins";
inline constexpr std::string_view XP = "XP";
inline constexpr std::string_view GameRated = "GameRated";
inline constexpr std::string_view FirstOpen = "FirstOpen";
inline constexpr std::string_view IsDayTime = "IsDayTime";
inline constexpr std::string_view TutorialLevel = "TutorialLevel";
inline constexpr std::string_view FreezAttacks = "FreezAttacks";
inline constexpr std::string_view PlayerUpgrades = "PlayerUpgrades";
inline constexpr std::string_view PlayerPurchases = "PlayerPurchases";
inline constexpr std::string_view QuestCoins = "QuestCoins";
inline constexpr std::string_view WinStreak_Global = "WinStreak_Global";
inline constexpr std::string_view WinStreak_Local = "WinStreak_Local";
inline constexpr std::string_view KillCount_Global = "KillCount_Global";
inline constexpr std::string_view KillCount_Local = "KillCount_Local";
inline constexpr std::string_view SoftPurchase = "SoftPurchase";
inline constexpr std::string_view SoftPurchase_Upgrade = "SoftPurchase_Upgrade";
inline constexpr std::string_view sfxVolume = "sfxVolume";
inline constexpr std::string_view musicVolume = "musicVolume";
inline constexpr std::string_view sensitivity = "sensitivity";
inline constexpr std::string_view qualityLevel = "qualityLevel";
inline constexpr std::string_view Language = "Language";
inline constexpr std::string_view UserConsent = "UserConsent";
/// A random id made once per install, which the device statistics carry in place of any
/// hardware id.
inline constexpr std::string_view DeviceInstallId = "DeviceInstallId";

// Plain keys owned by other components (quest HUD, profile, daily task).
inline constexpr std::string_view LoopNum = "LoopNum";
inline constexpr std::string_view LevelNum = "LevelNum";
inline constexpr std::string_view ProfileID = "ProfileID";
inline constexpr std::string_view ProfileName = "ProfileName";
inline constexpr std::string_view currentTask = "currentTask";

/// The name a fresh profile reads under `ProfileName`. It doubles as the marker for "not named
/// yet", which the profile replaces with a random name, so the read and the test share it.
inline constexpr std::string_view DefaultProfileName = "Player";

// Per-dinosaur keys: the prefix followed by the decimal roster number.
/// Applied stats of the selected dinosaur; GlobalData passes the current "PlayerID".
std::string Health(int rosterNumber);
std::string Damage(int rosterNumber);
std::string AttackSpeed(int rosterNumber);
std::string Range(int rosterNumber);
/// Upgrade levels, one set per roster dinosaur (lower-case: a separate family from the above).
std::string health_pref(int rosterNumber);
std::string damage_pref(int rosterNumber);
std::string attackSpeed_pref(int rosterNumber);
std::string range_pref(int rosterNumber);
/// 1 = that dinosaur is unlocked.
std::string Car(int rosterNumber);
std::string CarVideos_watched(int rosterNumber);
/// 1 once the menu has handed over to the intro cutscene with that dinosaur.
std::string CutScene(int rosterNumber);

/// Kills of one enemy kind: the enemy's scene-object name followed by "Killed".
std::string Killed(std::string_view enemyName);

}  // namespace game::SaveKeys

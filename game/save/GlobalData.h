#pragma once

#include <optional>
#include <string_view>

#include "engine/store/Prefs.h"

namespace game {

/// The game-wide saved values, as typed static properties over the engine's key-value store.
///
/// Each property `X` is a pair: `X()` reads it and `SetX(value)` writes it, with `X` spelled
/// exactly as the game names it (so `sfxVolume()` / `SetsfxVolume()`). Every call goes to the
/// store: nothing is cached here, so a value written by any component is seen by the next read
/// anywhere. A read of an absent key yields the property's default and stores nothing; a write
/// stores the value as given, with no range check or clamping.
///
/// The stored keys are listed in SaveKeys.h; several differ from the property's name (`Coins` is
/// "GameCoins", `QuestId_Global` is "QuestOverAllId", `TotalUpgrades` is "PlayerUpgrades").
class GlobalData {
public:
    GlobalData() = delete;

    /// What the game reads for `key` while it is not stored, for a key with one default
    /// wherever it is read: the properties below, and the plain and per-dinosaur keys read with
    /// a fixed default. Nothing for an unknown key or one whose readers differ (the upgrade
    /// levels start at each dinosaur's own minimum).
    static std::optional<engine::PrefValue> DefaultOf(std::string_view key);

    /// Number of the quest the game scene loads next.
    static int QuestId();
    static void SetQuestId(int value);
    /// Quests completed in total; unlike `QuestId` it never wraps.
    static int QuestId_Global();
    static void SetQuestId_Global(int value);
    /// Roster number of the selected dinosaur; the applied stats below follow it.
    static int PlayerID();
    static void SetPlayerID(int value);
    static int Coins();
    static void SetCoins(int value);
    static int XP();
    static void SetXP(int value);
    static int GameRated();
    static void SetGameRated(int value);
    static int FirstOpen();
    static void SetFirstOpen(int value);
    /// 1 = day; any other value = night. Defaults to 1.
    static int IsDayTime();
    static void SetIsDayTime(int value);
    static int TutorialLevel();
    static void SetTutorialLevel(int value);
    /// Freeze attacks held; a fresh install starts with 2.
    static int FreezAttacks();
    static void SetFreezAttacks(int value);
    static int TotalUpgrades();
    static void SetTotalUpgrades(int value);
    static int TotalPlayerPurchased();
    static void SetTotalPlayerPurchased(int value);

    // Applied stats of the selected dinosaur, each under its prefix followed by the current
    // `PlayerID()`, so a change of selection addresses other keys. Default 40 each.
    static int Health();
    static void SetHealth(int value);
    static int Damage();
    static void SetDamage(int value);
    static int AttackSpeed();
    static void SetAttackSpeed(int value);
    static int Range();
    static void SetRange(int value);

    // QuestCoins, the _Local counters and SoftPurchase_* are daily-task progress: a claimed task
    // subtracts its target, so any surplus carries over to the next task.
    static int QuestCoins();
    static void SetQuestCoins(int value);
    static int WinStreak_Global();
    static void SetWinStreak_Global(int value);
    static int WinStreak_Local();
    static void SetWinStreak_Local(int value);
    static int KillCount_Global();
    static void SetKillCount_Global(int value);
    static int KillCount_Local();
    static void SetKillCount_Local(int value);
    static int SoftPurchase_Any();
    static void SetSoftPurchase_Any(int value);
    static int SoftPurchase_Upgrade();
    static void SetSoftPurchase_Upgrade(int value);

    // Settings. The three sliders run from 0 to 1 and default to 0.5.
    static float sfxVolume();
    static void SetsfxVolume(float value);
    static float musicVolume();
    static void SetmusicVolume(float value);
    static float sensitivity();
    static void Setsensitivity(float value);
    static int qualityLevel();
    static void SetqualityLevel(int value);
    static int LanguageID();
    static void SetLanguageID(int value);
    static int UserConsent();
    static void SetUserConsent(int value);

    /// Kills of one enemy kind, under the enemy's scene-object name.
    static int GetKillByName(std::string_view enemyName);
    /// Adds `count` (negative when a claimed task takes its target) to the stored kills.
    static void SetKillByName(std::string_view enemyName, int count);
};

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

/// One dinosaur of the dino park: the roster button's prices, limits and saved progress. Its
/// object has two children, "Highlighter" (on while the entry is the one shown) and "Lock" (on
/// while it is locked).
class Player : public engine::Component {
public:
    /// The internal name: the roster's, and the key of the name players see.
    std::string name;
    int playerID = 0;
    int price_Coins = 0;
    int price_Ads = 0;
    int price_upgrade = 0;
    int minSpecs = 40;
    int maxSpecs = 100;
    /// Found on creation.
    engine::Ref<engine::Object> highlighter;
    engine::Ref<engine::Object> locker;

    // Saved per roster number ("Car", "CarVideos_watched", "health_pref"... + `playerID`).
    int unlocked() const;
    void Setunlocked(int value) const;
    int videos_watched() const;
    void Setvideos_watched(int value) const;
    /// The four upgrade levels; each defaults to `minSpecs`.
    int health_pref() const;
    void Sethealth_pref(int value) const;
    int damage_pref() const;
    void Setdamage_pref(int value) const;
    int attackSpeed_pref() const;
    void SetattackSpeed_pref(int value) const;
    int range_pref() const;
    void Setrange_pref(int value) const;

    void OnCreate() override;
    void OnFirstFrame() override;

    /// Entry 0 is everyone's first dinosaur, owned even before its flag is written.
    bool IsUnlocked() const { return playerID == 0 || unlocked() == 1; }
    void Unlock();
    /// Switches the park's controls to this entry's state.
    void UpdateLockUI();
    /// Hands the four levels to the park's stat bars.
    void UpdateStats();
    /// All four levels up by one step.
    void Upgrade();
    /// Marks the entry as shown (or not) and writes its price, videos and name into the park.
    void OnPlayerClick(bool status);
};

}  // namespace game

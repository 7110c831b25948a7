#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace game {

class Player;

/// The dino park's controller: shows one roster entry at a time with its model, prices, stat
/// bars and controls, and buys, upgrades and selects it.
class PlayerSelection : public engine::Component {
public:
    static engine::Ref<PlayerSelection> ins;
    /// The parent of the roster buttons.
    engine::Ref<engine::Object> btnContainer;
    /// Plays "Upgrade" after an upgrade.
    engine::Ref<engine::Animator> selectionAnim;
    /// The active entries under `btnContainer` in hierarchy order, found on creation; an
    /// entry's place is its `playerID`.
    std::vector<engine::Ref<Player>> playerBtn;
    /// The showcase models by roster number; only the shown one is active.
    std::vector<engine::Ref<engine::Object>> playerGo;
    int activePlayer = 0;

    void OnCreate() override;
    void OnFirstFrame() override;

    void ShowPlayer(int playerID);
    void BuyUsing_Coins();
    void BuyUsing_Ads();
    /// A rewarded video asked for by `BuyUsing_Ads` has paid.
    void OnVideo_Watched();
    void UnlockPlayer();
    void UpgradePlayer();
    void SelectPlayer();
    /// Leaving the park: the selected dinosaur is the one on show again.
    void ResetOnBack();

    /// The entry on show; null when the park has no entries.
    Player* Shown() const;
    /// The saved selection when it names an entry, else entry 0 (the save is left alone).
    int SelectedEntry() const;
};

}  // namespace game

#pragma once

/// The rules of a dinosaur's applied stats (health, damage, attack speed, range), in one place:
/// the saved game reads them, the quest HUD's upgrade follows them, and the roster's data is
/// checked against them.
namespace game {

/// Every stat of a dinosaur never upgraded; a roster entry's minimum must be this.
inline constexpr int kStartingStat = 40;
/// The upgrade is refused once health reaches this; no roster entry may allow more.
inline constexpr int kHighestStat = 150;
/// One upgrade raises every stat by this much.
inline constexpr int kStatStep = 10;

}  // namespace game

#pragma once

#include <memory>
#include <string>

#include "content/data/GameData.h"

namespace engine {
struct Sprite;
}

namespace game {

/// Native sizes of the pictures of dinosaurs: an enemy kind's (quest HUD slots, map markers)
/// and a roster dinosaur's (the roster, unlock panels, offers).
constexpr int kEnemyPortraitSize = 128;
constexpr int kRosterPortraitSize = 256;
/// The profile's avatars: the size they show at in the menu's corner.
constexpr int kAvatarSize = 160;

/// The picture of a dinosaur shaped like `model`, `size` pixels square, registered under `name`.
/// Made once and shared: the first call registers a flat stand-in of that name and size, and
/// the first frame of a renderer that makes pixels paints it in place with a render of the
/// model (a three-quarter view on a soft background). Headless, it stays the stand-in.
std::shared_ptr<const engine::Sprite> Portrait(const std::string& name, const SpeciesModel& model,
                                               int size);

std::shared_ptr<const engine::Sprite> EnemyPortrait(const EnemyKind& kind);
/// Named after the dinosaur: the unlock message reads the name from its picture.
std::shared_ptr<const engine::Sprite> RosterPortrait(const RosterEntry& entry);
/// The same dinosaur cut to a disc inside a light rim, `kAvatarSize` square, for the profile's
/// avatars; registered as "Avatar" followed by the dinosaur's name.
std::shared_ptr<const engine::Sprite> AvatarPortrait(const RosterEntry& entry);

}  // namespace game

#pragma once

#include "game/save/GlobalData.h"

namespace game {

/// Whether the player has accepted: no analytics, attribution or statistics call leaves the
/// game before. The scenes past the consent panel are reached only after it, so this is the
/// backstop that every outside call of those services goes through as well.
inline bool ServicesAllowed() {
    return GlobalData::UserConsent() == 1;
}

}  // namespace game

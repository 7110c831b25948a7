#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace game {

/// Tags a notification badge with what it is about; the badge's object is what shows.
class NotifyMark : public engine::Component {
public:
    enum class NotificationType : std::int32_t { park = 0, dailyReward = 1, quest = 2 };

    NotificationType type = NotificationType::park;
};

}  // namespace game

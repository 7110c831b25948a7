#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace game {

/// Runs a call into an outside service that may throw. A misbehaving service must never take
/// the game down: what it throws is logged as a warning naming `service`, and the call counts
/// as one that did nothing. Returns whether the call ran through.
template <class Call>
bool Guarded(std::string_view service, Call&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(service) + " failed: " + e.what());
        return false;
    }
}

}  // namespace game

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

/// The mediated app-open entry point: shows the mediation service's app-open ad when one is
/// ready, and otherwise lets the direct network try while the next one loads.
class AppOpenManager : public engine::Component {
public:
    /// Not read: the unit shown is always the mediated manager's `AppOpenAdUnitId`.
    std::string AppOpenAdUnitId;
    static engine::Ref<AppOpenManager> Instance;

    void OnFirstFrame() override;

    void ShowAdIfReady();
};

}  // namespace game

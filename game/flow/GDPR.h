#pragma once

#include "engine/core/Component.h"

namespace game {

/// The place of a regional consent form; the app's own consent gate (`UserConsent`) asks
/// instead, so it does nothing.
class GDPR : public engine::Component {
public:
    void OnFirstFrame() override {}
    void LoadConsentForm() {}
};

}  // namespace game

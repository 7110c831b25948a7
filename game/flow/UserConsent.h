#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace game {

/// The gate at the very start of the app: no ad, analytics or statistics service runs until
/// the player has accepted once, and later starts pass straight through.
class UserConsent : public engine::Component {
public:
    engine::Ref<engine::Object> consentPanel;
    std::string sceneToLoad = "Splash";

    void OnFirstFrame() override;

    void CheckConsent();
    /// The panel's accept control.
    void Accept();
    /// The panel's link control.
    void OpenUrl(std::string_view url);
    void LoadScene(std::string_view scene);
};

}  // namespace game

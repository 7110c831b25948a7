#include "game/flow/UserConsent.h"

#include "engine/app/Application.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"

namespace game {

void UserConsent::OnFirstFrame() {
    CheckConsent();
}

void UserConsent::CheckConsent() {
    if (GlobalData::UserConsent() != 0) {
        LoadScene(sceneToLoad);
        return;
    }
    if (consentPanel) consentPanel->SetActive(true);
}

void UserConsent::Accept() {
    GlobalData::SetUserConsent(1);
    // The answer must outlive a kill right after the tap, or the panel would ask again.
    engine::Prefs::Flush();
    LoadScene("Splash");
}

void UserConsent::OpenUrl(std::string_view url) {
    engine::Application::OpenURL(url);
}

void UserConsent::LoadScene(std::string_view scene) {
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game

/*
 * Builds the consent scene: the game's name on a canvas, a gate object carrying the consent
 * components, and a card with the explanation, an accept button and a privacy link. Both buttons
 * act on the gate's UserConsent component. That component is handed the panel once it is complete,
 * and the translations are attached last, when the texts already exist.
 */
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/game/SceneTexts.h"
#include "content/scenes/game/Ui.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GDPR.h"
#include "game/flow/UserConsent.h"

namespace game {
namespace {

using ui::Place;

constexpr std::string_view kPrivacyUrl = "https://dino-island.example/privacy";
constexpr glm::vec4 kBackdrop{0.1f, 0.42f, 0.4f, 1.0f};
constexpr glm::vec4 kLinkColor{0.55f, 0.85f, 1.0f, 1.0f};

}  // namespace

// The first scene makes no survivors: no outside service has started when the panel asks.
void BuildConsent() {
    // This call also makes the scene's input dispatcher, so no separate one is built here.
    engine::Object* canvas = scene::ScreenCanvas();
    ui::ImageAt("Backdrop", canvas, Place::Fill(), kBackdrop)->raycastTarget = false;
    ui::TextAt("GameTitle", canvas, Place::At(ui::kTop, {0.0f, -110.0f}, {1400.0f, 140.0f}),
               "DINO ISLAND", 110)
        ->color = {1.0f, 0.86f, 0.35f, 1.0f};

    engine::Object* gate = engine::Object::Create("Consent");
    auto* consent = gate->AddComponent<UserConsent>();
    gate->AddComponent<GDPR>();

    engine::Object* panel = ui::Panel("ConsentPanel", canvas);
    // Nothing lies behind it to dim: the game's name stays bright above the card.
    panel->GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // The card reaches from 300 down to -420 (-60 plus and minus 360), so the link's lower edge at
    // -365 stays inside it.
    ui::Card(panel, {0.0f, -60.0f}, {1240.0f, 720.0f});
    ui::TextAt("Title", panel, Place::Centre({0.0f, 210.0f}, {1100.0f, 90.0f}), "Before you play",
               60);
    engine::Text* body = ui::TextAt("Text", panel, Place::Centre({0.0f, 20.0f}, {1060.0f, 260.0f}),
                                    "Dino Island is free because it shows ads. To choose them "
                                    "and to count how the game is played, our partners may use "
                                    "your device's advertising ID and how you play.",
                                    34);
    body->font = "Body";
    // The handlers keep a Ref and not the raw pointer, so each press checks that there is still a
    // component to call and otherwise does nothing.
    engine::Ref<UserConsent> gateRef(consent);
    auto* accept = ui::ButtonAt("Accept", panel, Place::Centre({0.0f, -200.0f}, {420.0f, 130.0f}),
                                "ACCEPT", [gateRef] {
                                    if (UserConsent* c = gateRef.get()) c->Accept();
                                });
    ui::WithKey(accept, engine::KeyCode::Return);
    ui::ButtonIcon(*accept, "Yes");
    auto* link = ui::ButtonAt("Privacy", panel, Place::Centre({0.0f, -330.0f}, {520.0f, 70.0f}),
                              "Privacy policy", [gateRef] {
                                  if (UserConsent* c = gateRef.get()) c->OpenUrl(kPrivacyUrl);
                              });
    // A link, not a second button: no backing, only the underlined-blue label.
    link->object().GetComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
    // Relies on the button's text being a child named "Label".
    link->object().Find("Label")->GetComponent<engine::Text>()->color = kLinkColor;

    consent->consentPanel = panel;
    // Covers the panel only; the game's name hangs on the canvas, outside it.
    scene::AddTranslations(*panel, scene::ConsentTexts());
}

}  // namespace game

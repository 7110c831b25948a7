/*
 * Builds the prompt that offers a dinosaur to play as, and the dinosaurs on the island that go
 * with it. The panel is built first and handed back as a set of pointers, which the second step
 * takes to set up the InGamePlayerOffers controller and wire the two buttons to it. That step then
 * reads the saved quest number and stands one trigger body on the ground for each usable offer of
 * that quest.
 */
#include <cmath>
#include <string>

#include "content/art/Portraits.h"
#include "content/island/Island.h"
#include "content/prefabs/Dinosaur.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/HudParts.h"
#include "content/scenes/game/Ui.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/hud/InGamePlayerOffers.h"
#include "game/hud/PlayerIn_Offer.h"
#include "game/save/GlobalData.h"

namespace game::scene {
namespace {

using engine::Object;
using ui::Place;

constexpr const char* kOfferTag = "RVPlayer";

// An offered dinosaur is only a body to walk into: no controller, no AI, no hull that pushes.
// It faces the quest's start, so the player meets it head-on.
void BuildOfferDinosaur(const RosterEntry& entry, const OfferPlacement& offer, glm::vec2 start,
                        Object* parent) {
    Object* dinosaur = Object::Create(entry.name, parent);
    dinosaur->tag = kOfferTag;
    const glm::vec2 p = offer.position;
    dinosaur->transform().SetPosition({p.x, Island().HeightAt(p.x, p.y), p.y});
    const glm::vec2 toStart = start - p;
    // With x first and z second, atan2 measures the turn from +z towards +x: a start straight
    // along +z gives 0 degrees, one straight along +x gives 90.
    dinosaur->transform().SetEulerAngles(
        {0.0f, glm::degrees(std::atan2(toStart.x, toStart.y)), 0.0f});

    const DinosaurBody body = BodyFor(entry.model);
    dinosaur->AddComponent<engine::CapsuleCollider>([&body](engine::CapsuleCollider& c) {
        c.isTrigger = true;
        c.radius = body.hullRadius;
        c.height = body.hullHeight;
        // The centre is lifted by half the height so that the capsule starts at the feet: a hull 3
        // high is centred at 1.5.
        c.center = {0.0f, body.hullHeight * 0.5f, 0.0f};
    });
    dinosaur->AddComponent<PlayerIn_Offer>([&](PlayerIn_Offer& o) {
        // The id is also the dinosaur's index in the roster, which is how the entry was looked up.
        o.id = offer.id;
        o.playerIcon = RosterPortrait(entry);
    });
}

}  // namespace

OfferPanel BuildOfferPanel(Object* canvas) {
    OfferPanel offer;
    offer.panel = ui::Panel("Offer", canvas);
    ui::TextAt("Title", offer.panel, Place::Centre({0.0f, 380.0f}, {1200.0f, 100.0f}),
               "Play as this dinosaur?", 60);
    offer.icon = ui::ImageAt("Icon", offer.panel, Place::Centre({0.0f, 100.0f}, {256.0f, 256.0f}),
                             glm::vec4(1.0f));
    ui::TextAt("Text", offer.panel, Place::Centre({0.0f, -100.0f}, {1200.0f, 60.0f}),
               "Watch a video and it takes over this quest", 36);
    // Both buttons start with an empty handler, since the controller that answers them does not
    // exist yet; BuildPlayerOffers adds the listeners.
    offer.accept = ui::ButtonAt("Accept", offer.panel,
                                Place::Centre({220.0f, -260.0f}, {360.0f, 120.0f}), "PLAY", {});
    ui::ButtonIcon(*offer.accept, "VideoMark");
    offer.decline =
        ui::ButtonAt("Decline", offer.panel, Place::Centre({-220.0f, -260.0f}, {360.0f, 120.0f}),
                     "NO THANKS", {});
    return offer;
}

void BuildPlayerOffers(const OfferPanel& panel) {
    Object* root = Object::Create("PlayerOffers");
    auto* offers = root->AddComponent<InGamePlayerOffers>([&](InGamePlayerOffers& o) {
        o.lockPanel = panel.panel;
        o.iconImage = panel.icon;
    });
    // The listeners outlive this call, so each copies this Ref and tests it before use.
    const engine::Ref<InGamePlayerOffers> controller(offers);
    if (panel.accept) {
        panel.accept->onClick.AddListener([controller] {
            if (controller) controller->AcceptOffer();
        });
    }
    if (panel.decline) {
        panel.decline->onClick.AddListener([controller] {
            if (controller) controller->RejectOffer();
        });
    }

    // The quest run reads the same saved number when it is created, just after this build.
    const GameData& data = RegisteredGameData();
    const int questId = GlobalData::QuestId();
    // A quest number outside the list leaves the buttons wired but puts no dinosaur on the island.
    if (questId < 0 || questId >= static_cast<int>(data.quests.size())) return;
    const QuestDef& quest = data.quests[static_cast<std::size_t>(questId)];
    for (const OfferPlacement& offer : quest.offers) {
        // Index 0 is skipped along with ids past the end: a roster of 5 accepts 1 to 4.
        if (offer.id <= 0 || offer.id >= static_cast<int>(data.roster.size())) continue;
        BuildOfferDinosaur(data.roster[static_cast<std::size_t>(offer.id)], offer, quest.start,
                           root);
    }
}

}  // namespace game::scene

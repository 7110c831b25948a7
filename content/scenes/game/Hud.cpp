/*
 * Builds the quest's screen-space HUD as one canvas and passes raw pointers to its parts to the
 * UIManager on that canvas, which the rest of the game then works through. BuildQuestHud is the
 * way in: it adds the canvas and the UIManager first, then runs the builders in an order that also
 * decides what draws over what. Sprites are shared by name through the sprite registry, so a
 * picture that is looked up with Find has to be made beforehand. Button actions look up their
 * manager when tapped, not when built, so the scene's parts can be made in any order. The small
 * helpers after the unnamed namespace (actions, animations, slot rows) are declared in HudParts.h,
 * for use by other builders too.
 */
#include <memory>
#include <string>
#include <string_view>

#include "content/art/Panels.h"
#include "content/island/Island.h"
#include "content/prefabs/Effects.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/GameSceneParts.h"
#include "content/scenes/game/HudParts.h"
#include "content/scenes/game/SceneTexts.h"
#include "content/scenes/game/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/kits/hudnav/HudNavWidgets.h"
#include "engine/kits/touch/TouchButton.h"
#include "engine/kits/touch/TouchJoystick.h"
#include "engine/kits/touch/TouchLookArea.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/hud/ResultStateHooks.h"
#include "game/hud/UIManager.h"
#include "game/quest/GameManager.h"

namespace game::scene {
namespace {

using engine::Object;
using engine::Ref;
using ui::Place;

// The dots stand 160 apart along a bar 640 wide, so five of them reach from one end to the other.
// A different count needs a new spacing in BuildHudBar.
constexpr int kProgressDots = 5;
// Zero-based, so this is the fourth dot. It must stay below kProgressDots, or no dot gets the boss
// picture.
constexpr int kBossDot = 3;

constexpr glm::vec4 kHealthColor{0.86f, 0.2f, 0.16f, 1.0f};
constexpr glm::vec4 kStaminaColor{0.98f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kHungerColor{0.95f, 0.5f, 0.15f, 1.0f};
constexpr glm::vec4 kThirstColor{0.2f, 0.6f, 0.95f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// The two parts of a row that change during play. The pointers do not own anything; the objects
// belong to the HUD's tree.
struct Vital {
    engine::Image* bar;
    engine::Text* text;
};

// Builds one row and returns its changing parts, for the caller to store in the UIManager. `y` is
// the offset from the top left corner, so it is negative going down.
Vital VitalRow(const char* name, Object* hud, float y, glm::vec4 color, const char* icon) {
    Object* row = ui::Element(name, hud, Place::At(ui::kTopLeft, {250.0f, y}, {420.0f, 52.0f}));
    ui::ImageAt("Icon", row, Place::At({0.0f, 0.5f}, {26.0f, 0.0f}, {52.0f, 52.0f}), kWhite,
                PictureNamed(icon, 64));
    engine::Image* bar =
        ui::BarAt("Bar", row, Place::At({0.0f, 0.5f}, {220.0f, 0.0f}, {330.0f, 30.0f}), color);
    // Same place and size as the bar and made after it, so the text lies over the fill.
    engine::Text* text =
        ui::TextAt("Text", row, Place::At({0.0f, 0.5f}, {220.0f, 0.0f}, {330.0f, 30.0f}), "", 24);
    return {bar, text};
}

// Paints the map once and keeps it in the sprite registry, so building the scene again finds the
// finished picture instead of sampling the whole island anew.
std::shared_ptr<const engine::Sprite> IslandMap() {
    if (auto made = engine::Sprites::Find("IslandMap")) return made;
    const IslandShape& island = Island();
    const float half = IslandShape::kHalfExtent;
    auto map = PaintIslandMap(
        "IslandMap", 160, glm::vec2(-half), glm::vec2(half),
        [&island](float x, float z) { return island.HeightAt(x, z); },
        [&island](float x, float z) {
            // A point counts as water only if it is inside a lake's circle and its ground is below
            // that lake's level. A mound rising above the level within the circle is therefore
            // still painted as land.
            for (const IslandLake& lake : island.lakes()) {
                if (glm::length(glm::vec2(x, z) - lake.center) < lake.radius &&
                    island.HeightAt(x, z) < lake.level)
                    return true;
            }
            return false;
        });
    // Without this the Find at the top would miss next time and the map would be painted again.
    engine::Sprites::Register(map);
    return map;
}

// The navigation cluster at the top right (a north-up map of the island and a heading-up
// radar), the compass strip along the bottom, and the indicators over the enemies.
void BuildNavigation(Object* bar) {
    // The same half extent that IslandMap paints with. The minimap's world bounds below must cover
    // the same square as the picture, or the markers would drift from the places they stand for.
    const float half = IslandShape::kHalfExtent;
    Object* map =
        &ui::ImageAt("Minimap", bar, Place::At(ui::kTopRight, {-380.0f, -330.0f}, {210.0f, 210.0f}),
                     kWhite, IslandMap())
             ->object();
    map->GetComponent<engine::Image>()->raycastTarget = false;
    // Made before the player's arrow, so the arrow draws over the markers.
    Object* markers = ui::Element("Markers", map, Place::Fill());
    Object* me = &ui::ImageAt("Player", map, Place::Centre({0.0f, 0.0f}, {34.0f, 34.0f}), kWhite,
                              PictureNamed("PlayerArrow", 64))
                      ->object();
    map->AddComponent<engine::HudNavMinimap>([&](engine::HudNavMinimap& m) {
        m.worldMin = glm::vec2(-half);
        m.worldMax = glm::vec2(half);
        m.iconSize = 30.0f;
        m.markerLayer = markers;
        m.playerIcon = me;
    });

    Object* radar =
        &ui::ImageAt("Radar", bar, Place::At(ui::kTopRight, {-150.0f, -330.0f}, {220.0f, 220.0f}),
                     kWhite, PictureNamed("RadarDisc", 256))
             ->object();
    radar->GetComponent<engine::Image>()->raycastTarget = false;
    radar->AddComponent<engine::HudNavRadar>([](engine::HudNavRadar& r) {
        r.range = 90.0f;
        r.iconSize = 40.0f;
    });

    engine::Image* strip =
        ui::ImageAt("Compass", bar, Place::At(ui::kBottom, {0.0f, 54.0f}, {640.0f, 56.0f}),
                    {0.0f, 0.0f, 0.0f, 0.5f}, ui::Pill());
    // Slicing stretches only the middle of the pill, so its round ends keep their shape on a strip
    // this wide.
    strip->type = engine::ImageType::Sliced;
    strip->raycastTarget = false;
    auto* compass =
        strip->object().AddComponent<engine::HudNavCompassBar>([](engine::HudNavCompassBar& c) {
            c.halfViewDegrees = 100.0f;
            c.iconSize = 44.0f;
        });
    // The letters go into `cardinals` clockwise from north. All four are created at the strip's
    // centre, and nothing here spreads them out; placing them is left to the compass component.
    for (const char* point : {"N", "E", "S", "W"}) {
        engine::Text* letter = ui::TextAt(point, &strip->object(),
                                          Place::Centre({0.0f, 0.0f}, {60.0f, 50.0f}), point, 34);
        if (std::string_view(point) == "N") letter->color = {1.0f, 0.45f, 0.35f, 1.0f};
        compass->cardinals.emplace_back(&letter->object());
    }
    // Made after the letters, so the tick marking straight ahead stays visible when a letter
    // passes under it.
    ui::ImageAt("Ahead", &strip->object(), Place::At(ui::kTop, {0.0f, 4.0f}, {6.0f, 22.0f}),
                {1.0f, 0.85f, 0.2f, 1.0f})
        ->raycastTarget = false;
}

// Builds the passive part of the HUD, storing each changing part in `hud` as it is made. Pieces
// that are not wanted from the start, such as the win streak, the kill counters and the bonus
// coins, are made switched off.
void BuildHudBar(Object* canvas, UIManager& hud) {
    Object* bar = ui::Element("HUD", canvas, Place::Fill());

    hud.coinTarget =
        &ui::ImageAt("CoinIcon", bar, Place::At(ui::kTopRight, {-300.0f, -60.0f}, {72.0f, 72.0f}),
                     kWhite, PictureNamed("Coin", 64))
             ->object();
    hud.gameCoinsTxt = ui::TextAt(
        "Coins", bar, Place::At(ui::kTopRight, {-160.0f, -60.0f}, {200.0f, 72.0f}), "0", 44);

    engine::Image* progress =
        ui::BarAt("Progress", bar, Place::At(ui::kTop, {0.0f, -56.0f}, {640.0f, 20.0f}),
                  {0.3f, 0.85f, 0.3f, 1.0f});
    hud.progressFiller = progress;
    // The dots hang from the filler's parent rather than from the filler, so they belong to the
    // whole bar and not to its filled part.
    Object* track = progress->object().parent();
    for (int i = 0; i < kProgressDots; ++i) {
        // Offsets from the track's centre: dot 0 is at -320, dot 2 at 0 and dot 4 at 320, which
        // are the two ends and the middle of the 640 wide bar.
        float x = -320.0f + 160.0f * static_cast<float>(i);
        Object* dot =
            &ui::ImageAt("Dot" + std::to_string(i), track, Place::Centre({x, 0.0f}, {44.0f, 44.0f}),
                         kWhite, PictureNamed("ProgressDot", 64))
                 ->object();
        // Child 0 marks the step being played; dot 3's child 1 shows the loop's boss.
        ui::ImageAt("Marker", dot, Place::Centre({0.0f, 0.0f}, {64.0f, 64.0f}), kWhite,
                    PictureNamed("ProgressMarker", 64))
            ->object()
            .SetActive(false);
        if (i == kBossDot) {
            // Has no sprite yet. It must be made after the marker, because the two are told apart
            // by child index.
            ui::ImageAt("Boss", dot, Place::Centre({0.0f, 60.0f}, {72.0f, 72.0f}), kWhite);
        }
        // Pushed in loop order, so the index in the list equals the dot's number.
        hud.progressDots.push_back(dot);
    }

    Object* streak =
        &ui::ImageAt("WinStreak", bar, Place::At(ui::kTop, {0.0f, -130.0f}, {380.0f, 52.0f}),
                     ui::kPanelColor)
             ->object();
    hud.winStreakTxt = ui::TextAt("Text", streak, Place::Fill(), "", 30);
    streak->SetActive(false);
    hud.winStreak = streak;

    // The rows are 52 high and 62 apart, which leaves a gap of 10 between them. A further row
    // would go at -298.
    Vital health = VitalRow("Health", bar, -50.0f, kHealthColor, "HealthIcon");
    Vital stamina = VitalRow("Stamina", bar, -112.0f, kStaminaColor, "StaminaIcon");
    Vital hunger = VitalRow("Hunger", bar, -174.0f, kHungerColor, "HungerIcon");
    Vital thirst = VitalRow("Thirst", bar, -236.0f, kThirstColor, "ThirstIcon");
    hud.healthBar = health.bar;
    hud.healthTxt = health.text;
    hud.staminaBar = stamina.bar;
    hud.staminaTxt = stamina.text;
    hud.hungerBar = hunger.bar;
    hud.hungerTxt = hunger.text;
    hud.thirstBar = thirst.bar;
    hud.thirstTxt = thirst.text;

    // The kill counters of the quest's enemy kinds: child 0 the picture, child 1 "kills/number".
    Object* targets =
        ui::Element("Targets", bar, Place::At(ui::kTopLeft, {130.0f, -520.0f}, {220.0f, 480.0f}));
    // Every slot is made now and hidden, so a quest only has to fill in and switch on the ones it
    // needs. Slot 0 is centred 40 below the container's top and slot 5 at 440; being 72 high, the
    // last one ends at 476, just inside the container's 480.
    for (int i = 0; i < kAvatarSlots; ++i) {
        Object* slot = ui::Element(
            "Slot" + std::to_string(i), targets,
            Place::At(ui::kTop, {0.0f, -40.0f - 80.0f * static_cast<float>(i)}, {220.0f, 72.0f}));
        ui::ImageAt("Icon", slot, Place::At({0.0f, 0.5f}, {36.0f, 0.0f}, {72.0f, 72.0f}), kWhite);
        ui::TextAt("Count", slot, Place::At({0.0f, 0.5f}, {150.0f, 0.0f}, {130.0f, 72.0f}), "0/0",
                   32);
        slot->SetActive(false);
    }
    hud.avatarContainerForGame = targets;
    // This is slot 0 itself, not a separate template, so a change made through this field shows in
    // the first counter.
    hud.enemyPrefabImgTxt = &targets->transform().GetChild(0)->object();

    Object* bonus =
        &ui::ImageAt("Bonus", bar, Place::At(ui::kTop, {0.0f, -200.0f}, {420.0f, 64.0f}),
                     ui::kPanelColor)
             ->object();
    hud.bonusCurrentCoinsText = ui::TextAt("Text", bonus, Place::Fill(), "0", 36);
    bonus->SetActive(false);
    hud.bonusBg = bonus;
    BuildNavigation(bar);
    // Last, over the rest of the HUD, so an enemy pinned to the edge is never hidden; the
    // panels and controls, later siblings of the HUD, still draw over it.
    PictureNamed("IndicatorArrow", 64);
    ui::Element("Indicators", bar, Place::Fill())
        ->AddComponent<engine::HudNavIndicators>([](engine::HudNavIndicators& i) {
            // The component is given the arrow by name only, which is why the picture is made just
            // before and its result is not kept.
            i.arrowSprite = "IndicatorArrow";
            i.iconSize = 56.0f;
            i.margin = 90.0f;
        });
}

// An on-screen button that holds `key` while a finger is on it, drawn as the other buttons.
engine::TouchButton* KeyButtonAt(const char* name, Object* parent, const Place& place,
                                 engine::KeyCode key) {
    // Meant for actions that are held down or read as a key by the game, unlike ui::ButtonAt,
    // which runs a callback. The shape comes from the registry, so BuildQuestHud has to make
    // "RoundedButton" before any of these are built.
    Object* object = ui::Element(name, parent, place);
    ui::AddImage(*object, ui::kButtonColor, engine::Sprites::Find("RoundedButton"));
    return object->AddComponent<engine::TouchButton>(
        [key](engine::TouchButton& b) { b.key = key; });
}

// Transparent, but the pointer lands on it.
void AddTouchZone(Object& object) {
    ui::AddImage(object, glm::vec4(0.0f));
}

// The green glow over a button the player can use right now, in the button's rounded shape.
engine::Image* Highlight(engine::Component& button) {
    // A child that fills the button, made visible; the callers switch it off at once and keep its
    // object for the UIManager to turn on. They add it after the icon, so the translucent green
    // tints the icon too.
    engine::Image* glow = ui::ImageAt("Green", &button.object(), Place::Fill(),
                                      {0.2f, 0.9f, 0.3f, 0.6f}, PictureNamed("RoundedButton", 64));
    glow->type = engine::ImageType::Sliced;
    return glow;
}

// Builds everything the player touches under one parent, so switching `mainControls` off hides the
// buttons, the stick and the look area together.
void BuildControls(Object* canvas, UIManager& hud) {
    Object* controls = ui::Element("Controls", canvas, Place::Fill());
    hud.mainControls = controls;

    // First, so every control drawn after it lies over it: a drag on the right of the screen
    // turns the camera, as the mouse does anywhere off the controls.
    Object* look = ui::Element("Look", controls, Place::Fill());
    // Covers the right 60% of the width at full height. The stick's zone ends at the same 0.4, so
    // the two meet without overlapping and a finger lands in one or the other.
    look->GetComponent<engine::RectTransform>()->SetAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
    AddTouchZone(*look);
    look->AddComponent<engine::TouchLookArea>();

    // The stick's zone is the lower left; the stick jumps to where the finger lands in it.
    Object* stickZone = ui::Element("Stick", controls, Place::Fill());
    // Stops at three quarters of the height. On the 1080 high reference that leaves the top 270
    // free, and the four vital rows end at 262, so they stay clear of the stick.
    stickZone->GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {0.4f, 0.75f});
    AddTouchZone(*stickZone);
    engine::Image* base = ui::ImageAt(
        "Base", stickZone, Place::At(ui::kBottomLeft, {260.0f, 260.0f}, {300.0f, 300.0f}),
        {1.0f, 1.0f, 1.0f, 0.25f}, PictureNamed("StickBase", 128));
    // A child of the base, so it travels along when the base moves to the finger.
    engine::Image* knob =
        ui::ImageAt("Knob", &base->object(), Place::Centre({0.0f, 0.0f}, {130.0f, 130.0f}),
                    {1.0f, 1.0f, 1.0f, 0.6f}, PictureNamed("StickKnob", 64));
    // Sits on the zone and not on the base, so a touch anywhere in the zone works the stick; the
    // base and knob are only the pictures it moves.
    stickZone->AddComponent<engine::TouchJoystick>([&](engine::TouchJoystick& j) {
        j.radius = 110.0f;
        j.base = base->rectTransform();
        j.knob = knob->rectTransform();
    });

    // Uses the mouse button's key code, so a finger here and a mouse click reach the game as the
    // same input.
    auto* attack = KeyButtonAt("Attack", controls,
                               Place::At(ui::kBottomRight, {-230.0f, 230.0f}, {220.0f, 220.0f}),
                               engine::KeyCode::Mouse0);
    ui::ButtonIcon(*attack, "AttackIcon");
    hud.attackButton = &attack->object();
    Object* attackGreen = &Highlight(*attack)->object();
    attackGreen->SetActive(false);
    hud.attackGreen = attackGreen;

    auto* sprint = KeyButtonAt("Sprint", controls,
                               Place::At(ui::kBottomRight, {-480.0f, 160.0f}, {160.0f, 160.0f}),
                               engine::KeyCode::LeftShift);
    ui::ButtonIcon(*sprint, "SprintIcon");
    Object* sprintGreen = &Highlight(*sprint)->object();
    sprintGreen->SetActive(false);
    hud.sprintGreen = sprintGreen;

    auto* freeze = KeyButtonAt("Freeze", controls,
                               Place::At(ui::kBottomRight, {-230.0f, 480.0f}, {160.0f, 160.0f}),
                               engine::KeyCode::R);
    // The recharge sweeps over the button's own rounded face.
    engine::Image* filler =
        ui::ImageAt("Filler", &freeze->object(), Place::Fill(), {0.55f, 0.85f, 1.0f, 0.8f},
                    PictureNamed("RoundedButton", 64));
    // Replaces the common button colour that KeyButtonAt has just set.
    freeze->object().GetComponent<engine::Image>()->color = {0.2f, 0.55f, 0.9f, 1.0f};
    // A filled image draws only part of itself, here as a sweep around the centre, so the fill
    // amount alone shows how far the recharge has got.
    filler->type = engine::ImageType::Filled;
    filler->fillMethod = engine::FillMethod::Radial360;
    // The filler covers the whole face; as a raycast target it would catch the touch meant for the
    // button below.
    filler->raycastTarget = false;
    hud.freezeAttackFiller = filler;
    // Over the cooldown's fill, so the button still says what it does while it recharges.
    ui::ButtonIcon(*freeze, "FreezeIcon");
    engine::Text* count =
        ui::TextAt("Count", &freeze->object(),
                   Place::At(ui::kTopRight, {-10.0f, -10.0f}, {60.0f, 60.0f}), "0", 32);
    hud.remainingFreezeAttackTxt = count;
    // Both the text and its object are kept: the first to write the number, the second to show or
    // hide the badge.
    hud.rmainingFreezeAttack = &count->object();
    Object* adMark = &ui::ImageAt("Ad", &freeze->object(),
                                  Place::At(ui::kTopLeft, {10.0f, -10.0f}, {60.0f, 60.0f}), kWhite,
                                  PictureNamed("VideoMark", 64))
                          ->object();
    adMark->SetActive(false);
    hud.adOnFreezeAttack = adMark;

    // A tap button with a callback, not a held key. It captures nothing and looks up the UIManager
    // on each tap, doing nothing if there is none.
    auto* food = ui::ButtonAt(
        "Food", controls, Place::At(ui::kBottom, {-130.0f, 220.0f}, {180.0f, 180.0f}), "EAT", [] {
            if (UIManager::ins) UIManager::ins->FillHunger(true);
        });
    ui::ButtonIcon(*food, "EatIcon");
    hud.foodBar = ui::BarAt("Bar", &food->object(),
                            Place::At(ui::kBottom, {0.0f, -20.0f}, {180.0f, 18.0f}), kHungerColor);
    // Starts empty and hidden, so no stale fill shows when the game first switches the button on.
    hud.foodBar->SetFillAmount(0.0f);
    food->object().SetActive(false);
    hud.foodButton = &food->object();

    // Mirrors the food button about the screen's middle. Both are 180 wide with centres 260 apart,
    // which leaves 80 between them.
    auto* water = ui::ButtonAt(
        "Water", controls, Place::At(ui::kBottom, {130.0f, 220.0f}, {180.0f, 180.0f}), "DRINK", [] {
            if (UIManager::ins) UIManager::ins->FillThirst(true);
        });
    ui::ButtonIcon(*water, "DrinkIcon");
    hud.waterBar = ui::BarAt("Bar", &water->object(),
                             Place::At(ui::kBottom, {0.0f, -20.0f}, {180.0f, 18.0f}), kThirstColor);
    hud.waterBar->SetFillAmount(0.0f);
    water->object().SetActive(false);
    hud.waterButton = &water->object();

    auto* pause =
        ui::ButtonAt("Pause", controls, Place::At(ui::kTopRight, {-70.0f, -160.0f}, {96.0f, 96.0f}),
                     "", OnGameManager(&GameManager::QuestPause));
    ui::ButtonIcon(*pause, "PauseIcon");
    // Escape runs the same action as a tap, so keyboard players can pause as well.
    ui::WithKey(pause, engine::KeyCode::Escape);
    hud.pauseButton = &pause->object();
}

// Builds the two panels that can open a quest, one for a hunt and one for a bonus level. Both
// start the same way: the button hides its own panel, then calls EnableEnemies.
void BuildInstructions(Object* canvas, UIManager& hud) {
    Object* panel = ui::Panel("Instructions", canvas);
    hud.instructionPanel = panel;
    ui::Card(panel, {0.0f, 0.0f}, {1380.0f, 880.0f});
    Object* texts = ui::Element("Texts", panel, Place::Centre({0.0f, 300.0f}, {1200.0f, 200.0f}));
    hud.instructionTextContainer = texts;
    hud.instructionText =
        &ui::TextAt("Title", texts, Place::Centre({0.0f, 40.0f}, {1200.0f, 90.0f}),
                    "Hunt down these dinosaurs!", 64)
             ->object();
    Object* bossText = &ui::TextAt("Boss", texts, Place::Centre({0.0f, -50.0f}, {1200.0f, 70.0f}),
                                   "Beat the boss in every one of its forms!", 40)
                            ->object();
    // Hidden by default; the title and this line share a container, and each has its own field so
    // that they can be switched separately.
    bossText->SetActive(false);
    hud.instructionBossText = bossText;

    // Each slot is the kind's picture with its name and count below (child 0).
    constexpr glm::vec2 step{220.0f, 0.0f};
    // Six slots of 220 make the row 1320 wide, which fits the 1380 wide card behind it.
    Object* enemies = SlotRow("Enemies", panel, {0.0f, 40.0f}, {220.0f, 260.0f});
    for (int i = 0; i < kAvatarSlots; ++i) {
        Object* slot =
            &ui::ImageAt("Slot" + std::to_string(i), enemies,
                         Place::Centre(SlotPosition(i, step) + glm::vec2(0, 30), {180.0f, 180.0f}),
                         kWhite)
                 ->object();
        ui::TextAt("Text", slot, Place::At(ui::kBottom, {0.0f, -50.0f}, {220.0f, 90.0f}), "", 30);
        slot->SetActive(false);
    }
    hud.enemyAvatarsContainer = enemies;

    // The panel is captured through SwitchOff's weak handle rather than as a raw pointer, so the
    // action stays valid even if the panel is gone. The GameManager is checked as well, since it
    // is looked up only at the tap.
    auto* start = ui::ButtonAt("Start", panel, Place::Centre({0.0f, -320.0f}, {380.0f, 130.0f}),
                               "START", [off = SwitchOff(panel)] {
                                   off();
                                   if (GameManager::ins) GameManager::ins->EnableEnemies();
                               });
    // Return (and a controller's A) takes each panel's main button.
    ui::WithKey(start, engine::KeyCode::Return);
    ui::ButtonIcon(*start, "PlayIcon");
    hud.questOpenButton = start;

    Object* bonus = ui::Panel("BonusInstructions", canvas);
    hud.bonusInstructionPanel = bonus;
    ui::TextAt("Title", bonus, Place::Centre({0.0f, 200.0f}, {1200.0f, 90.0f}),
               "Bonus level: collect every coin!", 64);
    ui::ImageAt("Coin", bonus, Place::Centre({0.0f, 20.0f}, {160.0f, 160.0f}), kWhite,
                PictureNamed("Coin", 64));
    auto* bonusStart =
        ui::ButtonAt("Start", bonus, Place::Centre({0.0f, -320.0f}, {380.0f, 130.0f}), "START",
                     [off = SwitchOff(bonus)] {
                         off();
                         if (GameManager::ins) GameManager::ins->EnableEnemies();
                     });
    ui::ButtonIcon(*bonusStart, "PlayIcon");
    ui::WithKey(bonusStart, engine::KeyCode::Return);
}

// Both flashes are pop-ups: they are left switched off here, the game only switches them on, and
// AddPopUp's closing state hides them again.
void BuildFlashes(Object* canvas, UIManager& hud) {
    // Neither flash takes taps: the controls stay usable under them.
    engine::Image* damage =
        ui::ImageAt("Damage", canvas, Place::Fill(), {0.9f, 0.05f, 0.05f, 0.45f});
    damage->raycastTarget = false;
    // The curve drives the group's alpha, which multiplies the image's own 0.45, so the red starts
    // at 0.45 and is gone after half a second.
    AddPopUp(damage->object(), "Flash", 0.5f, engine::DrivenProperty::Alpha,
             engine::Curve::FromTo(1.0f, 0.0f));
    damage->object().SetActive(false);
    hud.damagePanel = &damage->object();

    engine::Text* notice =
        ui::TextAt("FreezeNotice", canvas, Place::Centre({0.0f, 250.0f}, {900.0f, 120.0f}),
                   "FREEZE ATTACK!", 72);
    notice->color = {0.6f, 0.9f, 1.0f, 1.0f};
    // Grows from half size to full size in 0.8 seconds, then disappears through the closing state.
    AddPopUp(notice->object(), "Pop", 0.8f, engine::DrivenProperty::Scale,
             engine::Curve::FromTo(glm::vec3(0.5f), glm::vec3(1.0f), engine::Ease::InOut));
    notice->object().SetActive(false);
    hud.freezeAttackNotifier = &notice->object();
}

}  // namespace

// Captures the operation and not the manager. The action can thus be made before a GameManager
// exists, and it always acts on the current one.
std::function<void()> OnGameManager(void (GameManager::*operation)()) {
    return [operation] {
        if (GameManager::ins) (GameManager::ins.get()->*operation)();
    };
}

std::function<void()> SwitchOff(Object* object) {
    // The Ref tests false once the object has been destroyed, where a raw pointer would dangle.
    return [target = Ref<Object>(object)] {
        if (target) target->SetActive(false);
    };
}

// Builds one state that plays once with the curve on it. If `next` is given, a second, looping
// state follows that drives nothing.
engine::Animator* AddAnimation(Object& object, const std::string& state, float seconds,
                               engine::DrivenProperty property, engine::Curve curve,
                               const std::string& next) {
    // The alpha of a whole subtree is driven through its canvas group, so the group is added ahead
    // of the animator. The other properties need no extra component.
    if (property == engine::DrivenProperty::Alpha) object.AddComponent<engine::CanvasGroup>();
    return object.AddComponent<engine::Animator>([&](engine::Animator& a) {
        a.AddState(state, seconds, false, next).Drive(property, std::move(curve));
        if (!next.empty()) a.AddState(next, 1.0f, true);
    });
}

engine::Animator* AddPopUp(Object& object, const std::string& state, float seconds,
                           engine::DrivenProperty property, engine::Curve curve) {
    // The hook sits on a closing state of no length, not on the animated one: the refused
    // upgrade's message restarts its state while it shows, and leaving the animated state
    // that way must not switch the message off under the player's eyes.
    constexpr const char* kClosing = "Done";
    // No `next` is passed, because AddAnimation would turn it into a looping state one second
    // long. The link to the closing state is set by hand instead, on the only state there is so
    // far.
    engine::Animator* animator = AddAnimation(object, state, seconds, property, std::move(curve));
    animator->states.front().next = kClosing;
    // Has zero length and names itself as the next state, so the animator has nowhere else to go
    // once it gets here.
    animator->AddState(kClosing, 0.0f, false, kClosing);
    animator->AddStateHook(kClosing, std::make_unique<TurnOffOnComplete>());
    return animator;
}

// Makes only the empty container. The caller adds the slots and places them with SlotPosition,
// using the same horizontal step so that they fit the width.
Object* SlotRow(const char* name, Object* parent, glm::vec2 position, glm::vec2 step) {
    return ui::Element(name, parent,
                       Place::Centre(position, step * static_cast<float>(kAvatarSlots)));
}

glm::vec2 SlotPosition(int i, glm::vec2 step) {
    // Centres the row on zero: with six slots the middle lies at index 2.5. For a step of 220,
    // slot 0 is at -550, slots 2 and 3 are at -110 and 110, and slot 5 is at 550.
    return step * (static_cast<float>(i) - 0.5f * static_cast<float>(kAvatarSlots - 1));
}

void BuildEventSystem() {
    engine::Object::Create("EventSystem")->AddComponent<engine::UiInputDispatcher>();
}

// Returns the offer panel's parts instead of storing them in the UIManager, because the caller has
// to hand them to BuildPlayerOffers later.
OfferPanel BuildQuestHud() {
    // The button sprite is sliced, so every button shares one picture.
    PictureNamed("RoundedButton", 96);

    // This name and those of the panels and buttons under it form the paths in HudPaths.h.
    // Renaming one here breaks the lookup there.
    Object* canvas = engine::Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>([](engine::Canvas& c) {
        c.renderMode = engine::RenderMode::ScreenSpace;
        c.scaleMode = engine::ScaleMode::ScaleWithScreenSize;
        // The positions and sizes given to the builders are in units of this 1920 by 1080
        // reference, and the canvas scales them to the real screen.
        c.referenceResolution = {1920.0f, 1080.0f};
        c.matchWidthOrHeight = 0.5f;
    });
    // During the scene build no hook runs, so the HUD's references can be filled in as the
    // parts are made. Later siblings draw over earlier ones: the result screens come after
    // the play HUD, the flashes last.
    UIManager& fields = *canvas->AddComponent<UIManager>();
    BuildHudBar(canvas, fields);
    BuildControls(canvas, fields);
    BuildInstructions(canvas, fields);
    const OfferPanel offer = BuildOfferPanel(canvas);
    BuildResultPanels(canvas, fields);
    BuildFlashes(canvas, fields);
    // Made after the flashes, so it draws over them. Only the panel is created here; BuildTutorial
    // adds the window and steps, and it needs the controls and bars to exist first.
    fields.tutorialPanel = ui::Panel("Tutorial", canvas);
    fields.yes = PictureNamed("Yes", 64);
    fields.no = PictureNamed("No", 64);
    fields.coinPrefab = FlyingCoinPrefab();
    fields.bossDinosaurs = BossPictures();
    AddTranslations(*canvas, QuestHudTexts());
    return offer;
}

}  // namespace game::scene

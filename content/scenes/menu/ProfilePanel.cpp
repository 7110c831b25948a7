/*
 * Builds two views of the player's profile, a button in the menu's corner and a full panel, both
 * fed by one ProfileManager. BuildProfileCorner puts that component on the corner button;
 * BuildProfile finds it again by the path "Menu/Profile" and adds its own widgets to the same
 * manager. The corner therefore has to be built first, and under a canvas child named "Menu".
 * Avatar pictures, names, level numbers and bars exist in both views and are appended to lists,
 * while the lifetime numbers and the progress text belong to the panel alone.
 */
#include <array>
#include <string>

#include "content/art/Portraits.h"
#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/menu/MenuParts.h"
#include "content/scenes/menu/MenuWidgets.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/ProfileManager.h"

namespace game::scene {
namespace {

using engine::Object;
using engine::Ref;
using menu::kWhite;
using ui::Place;

constexpr int kAvatarCount = 8;
constexpr int kAvatarColumns = 4;
constexpr float kAvatarButton = 150.0f;
constexpr float kAvatarStep = 180.0f;
// The panel shows the chosen avatar larger than the corner's native size.
constexpr float kPanelAvatarScale = 1.45f;
constexpr glm::vec4 kBarGold{1.0f, 0.78f, 0.2f, 1.0f};

// Returns the image it was given, so it can wrap a creation call. Without it, a picture laid over
// a button could take the click meant for that button.
engine::Image* Quiet(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

// The level number on a star, with the bar of the progress within the level beside it.
void LevelRow(Object* parent, glm::vec2 star, float starSide, glm::vec2 bar, glm::vec2 barSize,
              ProfileManager& profile) {
    engine::Image* badge =
        Quiet(ui::ImageAt("Star", parent, Place::Centre(star, glm::vec2(starSide)), kWhite,
                          PictureNamed("XpStar", 128)));
    // The number scales with the star and is cut to a whole size: a side of 76 gives 27, a side of
    // 96 gives 34.
    engine::Text* level = ui::TextAt("Value", &badge->object(), Place::Fill(), "0",
                                     static_cast<int>(starSide * 0.36f));
    engine::Image* fill = Quiet(ui::BarAt("Bar", parent, Place::Centre(bar, barSize), kBarGold));
    // BarAt returns one image, which goes to the manager; the image on the "Bar" object is fetched
    // by name to be made quiet too. The name has to match the one passed to BarAt.
    Quiet(parent->Find("Bar")->GetComponent<engine::Image>());
    // Appended, not assigned, because this runs once for the corner and once for the panel. Both
    // lists grow together, so equal indices belong to the same view.
    profile.playerLevelTxt.emplace_back(level);
    profile.progressBar.emplace_back(fill);
}

// A lifetime number over its heading, on a tile of its own.
void Stat(Object* row, const char* name, float x, const char* heading,
          Ref<engine::Text> ProfileManager::*value, ProfileManager& profile) {
    engine::Image* tile =
        Quiet(ui::ImageAt(name, row, Place::Centre({x, 0.0f}, {256.0f, 170.0f}),
                          {0.0f, 0.0f, 0.0f, 0.3f}, PictureNamed("RoundedButton")));
    tile->type = engine::ImageType::Sliced;
    Object* object = &tile->object();
    // The member pointer picks which text field of the manager this tile fills, so one function
    // serves every row of the table in BuildProfile.
    profile.*value =
        ui::TextAt("Value", object, Place::Centre({0.0f, 30.0f}, {230.0f, 80.0f}), "0", 64);
    engine::Text* label =
        ui::TextAt("Label", object, Place::Centre({0.0f, -45.0f}, {236.0f, 60.0f}), heading, 28);
    label->color = {1.0f, 0.84f, 0.36f, 1.0f};
}

}  // namespace

void BuildProfileCorner(Object* hub) {
    // The click is given a path and not an object, since the panel is built later: BuildProfile
    // needs the manager made here.
    engine::Button* corner =
        ui::ButtonAt("Profile", hub, Place::At(ui::kTopLeft, {320.0f, -108.0f}, {580.0f, 170.0f}),
                     "", menu::ShowAt("Canvas/Profile"));
    auto* back = corner->object().GetComponent<engine::Image>();
    back->sprite = ui::Pill();
    back->color = {0.0f, 0.0f, 0.0f, 0.55f};
    Object* object = &corner->object();
    auto* profile = object->AddComponent<ProfileManager>(
        [](ProfileManager& p) { p.playerNames = GameData::Get().playerNames; });
    profile->profileImg.emplace_back(Quiet(ui::ImageAt(
        "Avatar", object,
        Place::At({0.0f, 0.5f}, {92.0f, 0.0f}, glm::vec2(static_cast<float>(kAvatarSize))),
        kWhite)));
    engine::Text* name = menu::LeftText(
        "Name", object, Place::At({0.0f, 0.5f}, {382.0f, 36.0f}, {370.0f, 70.0f}), "", 44);
    // A long name stays on one line instead of running down into the level row.
    name->wrap = false;
    profile->nameTxt.emplace_back(name);
    LevelRow(object, {-68.0f, -40.0f}, 76.0f, {132.0f, -40.0f}, {290.0f, 30.0f}, *profile);
}

void BuildProfile(Object* canvas) {
    Object* panel = ui::Panel("Profile", canvas);
    ui::Card(panel, {0.0f, 0.0f}, {1500.0f, 900.0f});
    ui::TextAt("Title", panel, Place::Centre({0.0f, 370.0f}, {900.0f, 90.0f}), "PROFILE", 60);
    Object* corner = canvas->Find("Menu/Profile");
    ProfileManager* profile = corner ? corner->GetComponent<ProfileManager>() : nullptr;
    // Without the corner's manager there is nothing to bind to, so the panel keeps just its card
    // and title.
    if (!profile) return;

    Object* me = ui::Element("Me", panel, Place::Centre({-420.0f, 0.0f}, {560.0f, 560.0f}));
    Object* frame = ui::Element("Frame", me, Place::Centre({0.0f, 130.0f}, {160.0f, 160.0f}));
    // The scale sits on the frame, so the avatar inside keeps its 160 units and shows at 232.
    frame->transform().SetLocalScale(glm::vec3(kPanelAvatarScale, kPanelAvatarScale, 1.0f));
    profile->profileImg.emplace_back(
        Quiet(ui::ImageAt("Avatar", frame, Place::Centre({0.0f, 0.0f}, {160.0f, 160.0f}), kWhite)));
    engine::Text* name =
        ui::TextAt("Name", me, Place::Centre({0.0f, -55.0f}, {540.0f, 80.0f}), "", 56);
    name->wrap = false;
    profile->nameTxt.emplace_back(name);
    Object* level = ui::Element("Level", me, Place::Centre({0.0f, -160.0f}, {540.0f, 100.0f}));
    engine::Text* heading =
        ui::TextAt("Label", level, Place::Centre({-180.0f, 0.0f}, {180.0f, 70.0f}), "LEVEL", 34);
    heading->color = {1.0f, 0.84f, 0.36f, 1.0f};
    LevelRow(level, {-50.0f, 0.0f}, 96.0f, {150.0f, 0.0f}, {230.0f, 40.0f}, *profile);
    // "Bar" is made by the LevelRow call above, so this has to come after it.
    profile->progressTxt = ui::TextAt("Progress", level->Find("Bar"), Place::Fill(), "0/100", 28);

    Object* grid = ui::Element("Avatars", panel, Place::Centre({330.0f, 80.0f}, {760.0f, 460.0f}));
    ui::TextAt("Title", grid, Place::Centre({0.0f, 185.0f}, {720.0f, 70.0f}), "CHOOSE YOUR AVATAR",
               40);
    const std::vector<RosterEntry>& roster = GameData::Get().roster;
    // The click handlers hold this Ref and test it at each click, because they live on the panel's
    // buttons while the manager lives on the corner.
    const Ref<ProfileManager> target(profile);
    // A roster shorter than the grid gives fewer buttons, so the roster index below stays in
    // range.
    for (int n = 0; n < kAvatarCount && n < static_cast<int>(roster.size()); ++n) {
        const int row = n / kAvatarColumns, column = n % kAvatarColumns;
        // Columns are centred on the grid, rows go downwards. Avatar 5 is row 1, column 1, so x is
        // (1 - 1.5) * 180 = -90 and y is 50 - 180 = -130.
        const glm::vec2 at{(static_cast<float>(column) - 1.5f) * kAvatarStep,
                           50.0f - static_cast<float>(row) * kAvatarStep};
        engine::Button* button =
            ui::ButtonAt("Avatar" + std::to_string(n), grid,
                         Place::Centre(at, glm::vec2(kAvatarButton)), "", [target, n] {
                             if (target) target->SetAvatar(n);
                         });
        auto* image = button->object().GetComponent<engine::Image>();
        image->sprite = AvatarPortrait(roster[static_cast<std::size_t>(n)]);
        image->type = engine::ImageType::Simple;
        image->color = kWhite;
        // Pushed in roster order, so the button at index n is the one that calls SetAvatar(n).
        profile->avatarsSprites.emplace_back(button);
    }
    // The ring needs a button as its parent, so an empty roster leaves the highlighter unset. At
    // 178 units it reaches 14 past each side of a 150 unit button.
    if (!profile->avatarsSprites.empty()) {
        engine::Image* ring =
            Quiet(ui::ImageAt("Highlighter", &profile->avatarsSprites[0]->object(),
                              Place::Centre({0.0f, 0.0f}, {178.0f, 178.0f}), kWhite,
                              PictureNamed("AvatarRing", 256)));
        profile->highlighter = ring->object().GetComponent<engine::RectTransform>();
    }

    struct Number {
        const char* name;
        const char* heading;
        Ref<engine::Text> ProfileManager::*text;
    };
    const std::array<Number, 5> numbers = {{
        {"Wins", "Quests won", &ProfileManager::winsTxt},
        {"WinStreak", "Win streak", &ProfileManager::winStreakTxt},
        {"Kills", "Kills", &ProfileManager::killsTxt},
        {"Purchases", "Dinosaurs bought", &ProfileManager::storePurchasesTxt},
        {"Upgrades", "Upgrades", &ProfileManager::upgradesTxt},
    }};
    Object* stats = ui::Element("Stats", panel, Place::Centre({0.0f, -320.0f}, {1420.0f, 180.0f}));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // Offsets run from -552 to 552 in steps of 276, leaving 20 units between tiles 256 wide.
        // The 2.0 is the middle index of five, so it and the step must change with the table's
        // size.
        Stat(stats, numbers[i].name, (static_cast<float>(i) - 2.0f) * 276.0f, numbers[i].heading,
             numbers[i].text, *profile);
    }
    ui::WithKey(menu::IconButton("Close", panel, Place::Centre({710.0f, 410.0f}, {110.0f, 110.0f}),
                                 "", "No", menu::kVideoRed, menu::Hide(panel)),
                engine::KeyCode::Escape);
}

}  // namespace game::scene

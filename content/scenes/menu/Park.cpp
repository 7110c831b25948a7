/*
 * Builds the dino park: a roster grid on the left, a card with stats and actions on the right, and
 * arrows that step through the dinosaurs. BuildPark makes the controls first, filling fields of
 * Menu_UI_Manager on the way, and adds PlayerSelection near the end with the grid, the models and
 * the card's animator. Button actions therefore find PlayerSelection through its static `ins` when
 * clicked. The park is hidden by disabling its canvas while its objects stay active. The functions
 * at the end start a quest, open the park and go back to the hub.
 */
#include <memory>
#include <string>

#include "content/art/Portraits.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/menu/MenuParts.h"
#include "content/scenes/menu/MenuWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateHook.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/Album.h"
#include "game/menu/DailyTaskManager.h"
#include "game/menu/DoSliderAnimationOnStart.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/Player.h"
#include "game/menu/PlayerSelection.h"
#include "game/menu/StatGauge.h"

namespace game::scene {
namespace {

using engine::Object;
using engine::Ref;
using menu::kWhite;
using ui::Place;

// Columns times step gives the grid's width: 3 * 172 = 516, which has to fit the card's 580.
constexpr int kColumns = 3;
constexpr float kTile = 160.0f;
// Measured from centre to centre, so tiles of 160 stand 12 apart.
constexpr float kTileStep = 172.0f;
// Every bar reads against the highest level any dinosaur can reach, so bars of different
// dinosaurs compare at a glance.
constexpr float kHighestLevel = 150.0f;
constexpr glm::vec4 kFactorGreen{0.5f, 1.0f, 0.4f, 1.0f};

// The park's roster list plays its scroll as the park appears.
class PlayListOnAppear : public engine::StateHook {
public:
    // The hook keeps a Ref to the list and tests it on entering the state, so it does nothing once
    // the list is gone.
    explicit PlayListOnAppear(Ref<DoSliderAnimationOnStart> list) : list_(list) {}
    void OnStateEnter(engine::Animator&, const std::string&) override {
        if (list_) list_->ActiveScrollBarFunction();
    }

private:
    Ref<DoSliderAnimationOnStart> list_;
};

// Makes a click action that calls `operation` on the current `T::ins`. The instance is read at
// click time, because BuildInfo wires its buttons before BuildPark adds PlayerSelection; with no
// instance the click does nothing.
template <class T>
std::function<void()> OnPark(void (T::*operation)()) {
    return [operation] {
        if (T::ins) (T::ins.get()->*operation)();
    };
}

// Makes the action of the arrows, which moves the shown dinosaur by `by` places and wraps round at
// both ends.
std::function<void()> Step(int by) {
    return [by] {
        PlayerSelection* park = PlayerSelection::ins.get();
        // An empty button list has to stop here, as the remainder by a count of zero below would
        // be undefined.
        if (!park || park->playerBtn.empty()) return;
        const int count = static_cast<int>(park->playerBtn.size());
        // The remainder of a negative number is negative in C++, hence the added count: with 8
        // dinosaurs, stepping back from 0 gives -1, then 7, and the last remainder keeps 7.
        // Stepping on from 7 gives 8 % 8 = 0.
        park->ShowPlayer(((park->activePlayer + by) % count + count) % count);
    };
}

// Makes one roster button with its highlight, portrait and lock, and puts the entry's data on it
// as a Player and an Album. `number` is the entry's index from 0 and serves both as `playerID` and
// as the end of the object's name, which menu_paths::Tile relies on.
Object* BuildTile(Object* grid, int number, const RosterEntry& entry, glm::vec2 at) {
    engine::Button* tile = ui::ButtonAt("Dino" + std::to_string(number), grid,
                                        Place::Centre(at, glm::vec2(kTile)), "", [] {});
    Object* object = &tile->object();
    object->GetComponent<engine::Image>()->color = {0.16f, 0.26f, 0.38f, 1.0f};
    // The highlight fills the whole 160 tile while the portrait is 136, so a rim of 12 is left for
    // it to show round the picture.
    engine::Image* glow = ui::ImageAt("Highlighter", object, Place::Fill(),
                                      {1.0f, 0.86f, 0.25f, 1.0f}, PictureNamed("RoundedButton"));
    glow->type = engine::ImageType::Sliced;
    glow->raycastTarget = false;
    // Tiles start without a highlight; the child is switched on only while its dinosaur is on
    // show.
    glow->object().SetActive(false);
    auto portrait = RosterPortrait(entry);
    engine::Image* picture =
        ui::ImageAt("Portrait", object, Place::Centre({0.0f, 0.0f}, glm::vec2(kTile - 24.0f)),
                    kWhite, portrait);
    picture->raycastTarget = false;
    // The lock is a dark, partly transparent film of the portrait's size with the padlock as its
    // child, so switching the film off removes both.
    engine::Image* lock =
        ui::ImageAt("Lock", object, Place::Centre({0.0f, 0.0f}, glm::vec2(kTile - 24.0f)),
                    {0.02f, 0.04f, 0.08f, 0.55f}, PictureNamed("RoundedButton"));
    lock->type = engine::ImageType::Sliced;
    lock->raycastTarget = false;
    ui::ImageAt("Icon", &lock->object(), Place::Centre({0.0f, 0.0f}, {72.0f, 72.0f}), kWhite,
                PictureNamed("LockIcon", 64))
        ->raycastTarget = false;
    object->AddComponent<Player>([&](Player& p) {
        p.name = entry.name;
        p.playerID = number;
        p.price_Coins = entry.price_Coins;
        p.price_Ads = entry.price_Ads;
        p.price_upgrade = entry.price_upgrade;
        p.minSpecs = entry.minSpecs;
        p.maxSpecs = entry.maxSpecs;
    });
    object->AddComponent<Album>([&](Album& a) {
        // The album shares the portrait already made for the tile, so the picture is not made a
        // second time.
        a.playerSprite = portrait;
        a.name = entry.name;
        a.period = entry.period;
        a.when = entry.when;
        a.where = entry.where;
        a.length = entry.length;
        a.height = entry.height;
        a.weight = entry.weight;
        a.diet = entry.diet;
        a.posture = entry.posture;
    });
    return object;
}

// Makes the card with the roster and returns the grid inside it, not the card, because
// PlayerSelection needs the grid as its button container.
Object* BuildList(Object* park) {
    engine::Image* card =
        ui::ImageAt("List", park, Place::At({0.0f, 0.5f}, {330.0f, -40.0f}, {580.0f, 860.0f}),
                    kWhite, PictureNamed("PanelCard", 128));
    card->type = engine::ImageType::Sliced;
    Object* list = &card->object();
    ui::TextAt("Title", list, Place::At(ui::kTop, {0.0f, -60.0f}, {500.0f, 70.0f}), "DINOSAURS",
               44);
    const auto& roster = RegisteredGameData().roster;
    // Rounds up so that a part-filled row counts: 10 entries give (10 + 2) / 3 = 4 rows, and 9
    // give 3. An empty roster gives 0 rows and no tiles.
    const int rows = (static_cast<int>(roster.size()) + kColumns - 1) / kColumns;
    // The centre moves down by half the grid's height, which keeps the top edge 110 below the
    // card's top for any number of rows. With 4 rows the height is 688 and the centre is at -110 -
    // 344 = -454.
    Object* grid = ui::Element("Grid", list,
                               Place::At(ui::kTop, {0.0f, -110.0f - rows * kTileStep * 0.5f},
                                         {kColumns * kTileStep, rows * kTileStep}));
    for (std::size_t i = 0; i < roster.size(); ++i) {
        const int row = static_cast<int>(i) / kColumns, column = static_cast<int>(i) % kColumns;
        // Positions are taken from the grid's centre with y pointing up. The three columns fall at
        // -172, 0 and 172; with 4 rows the first is at 1.5 * 172 = 258 and the last at -258.
        const glm::vec2 at{(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kTileStep,
                           ((rows - 1) * 0.5f - static_cast<float>(row)) * kTileStep};
        BuildTile(grid, static_cast<int>(i), roster[i], at);
    }
    auto* scroll = list->AddComponent<engine::ScrollRect>(
        [&](engine::ScrollRect& s) { s.content = grid->GetComponent<engine::RectTransform>(); });
    list->AddComponent<DoSliderAnimationOnStart>([&](DoSliderAnimationOnStart& d) {
        d.ScrollRect = scroll;
        // The park's animator plays it as the park appears; the list is never switched off.
        d.ActiveOnEnable = false;
        d.DelayTime = 0.4f;
    });
    return grid;
}

// Makes one stat line of icon, bar, percentage and upgrade amount, and returns the gauge that
// drives the first three. The upgrade amount goes straight to the manager instead.
StatGauge* StatRow(Object* info, const char* name, const char* icon, float y,
                   Menu_UI_Manager& menu) {
    Object* row = ui::Element(name, info, Place::Centre({0.0f, y}, {520.0f, 78.0f}));
    engine::Image* image =
        ui::ImageAt("Icon", row, Place::At({0.0f, 0.5f}, {36.0f, 0.0f}, {68.0f, 68.0f}), kWhite,
                    PictureNamed(icon, 64));
    image->raycastTarget = false;
    engine::Slider* slider =
        menu::SliderAt("Bar", row, Place::At({0.0f, 0.5f}, {250.0f, 0.0f}, {340.0f, 44.0f}),
                       ui::kButtonColor, false);
    // On this scale a value of 75 fills half the bar.
    slider->maxValue = kHighestLevel;
    engine::Text* percent = ui::TextAt("Value", &slider->object(), Place::Fill(), "40%", 30);
    engine::Text* factor = ui::TextAt(
        "Factor", row, Place::At({1.0f, 0.5f}, {-50.0f, 0.0f}, {100.0f, 60.0f}), "+10", 34);
    factor->color = kFactorGreen;
    // The list grows by one text per call, so its order is the order of the StatRow calls in
    // BuildInfo: health, damage, attack speed, range. Moving a call changes which index belongs to
    // which stat.
    menu.upgradeFectorTxt.emplace_back(factor);
    return row->AddComponent<StatGauge>([&](StatGauge& s) {
        s.Icon = image;
        s.Slider = slider;
        s.SliderPercentageValue = percent;
    });
}

// Fills the info card and hands its parts to the manager: name, gauges, upgrade button, the two
// button groups and the price texts.
Object* BuildInfo(Object* park, Menu_UI_Manager& menu) {
    engine::Image* card =
        ui::ImageAt("Info", park, Place::At({1.0f, 0.5f}, {-330.0f, -40.0f}, {580.0f, 860.0f}),
                    kWhite, PictureNamed("PanelCard", 128));
    card->type = engine::ImageType::Sliced;
    Object* info = &card->object();
    menu.playerNameTxt =
        ui::TextAt("Name", info, Place::Centre({0.0f, 350.0f}, {520.0f, 90.0f}), "", 56);
    menu.HealthStatGauge = StatRow(info, "Health", "HealthIcon", 240.0f, menu);
    // Names and icons cross over here: this row uses AttackIcon, while `AttackStatGauge` on the
    // next line belongs to the AttackSpeed row.
    menu.DamageStatGauge = StatRow(info, "Damage", "AttackIcon", 150.0f, menu);
    menu.AttackStatGauge = StatRow(info, "AttackSpeed", "StaminaIcon", 60.0f, menu);
    menu.RangeStatGauge = StatRow(info, "Range", "RangeIcon", -30.0f, menu);

    engine::Button* upgrade = menu::IconButton(
        "Upgrade", info, Place::Centre({0.0f, -160.0f}, {480.0f, 120.0f}), "UPGRADE", "UpgradeIcon",
        menu::kPlayGreen, OnPark(&PlayerSelection::UpgradePlayer));
    ui::WithKey(upgrade, engine::KeyCode::U);
    menu.upgradeBtn = &upgrade->object();

    // Buy and PlayButton take the same rectangle at -320, so only one of them can be shown at a
    // time. The hint sits at -320 + 150 = -170, over the Upgrade button at -160, so that button
    // has to be hidden while Buy shows.
    Object* buy = ui::Element("Buy", info, Place::Centre({0.0f, -320.0f}, {520.0f, 130.0f}));
    ui::TextAt("Hint", buy, Place::Centre({0.0f, 150.0f}, {500.0f, 120.0f}),
               "Unlock it with coins or videos", 36)
        ->color = {1.0f, 0.86f, 0.36f, 1.0f};
    engine::Button* coins =
        menu::IconButton("Coins", buy, Place::Centre({-130.0f, 0.0f}, {250.0f, 120.0f}), "0",
                         "Coin", ui::kButtonColor, OnPark(&PlayerSelection::BuyUsing_Coins));
    ui::WithKey(coins, engine::KeyCode::B);
    engine::Button* video =
        menu::IconButton("Video", buy, Place::Centre({130.0f, 0.0f}, {250.0f, 120.0f}), "0/0",
                         "VideoMark", menu::kVideoRed, OnPark(&PlayerSelection::BuyUsing_Ads));
    ui::WithKey(video, engine::KeyCode::V);
    menu.buyButtons = buy;
    // The labels of the two buy buttons double as the price texts, so "0" and "0/0" above only
    // hold the place. The lookup relies on the button's text child being named Label.
    menu.priceTxt = coins->object().Find("Label")->GetComponent<engine::Text>();
    menu.adsTxt = video->object().Find("Label")->GetComponent<engine::Text>();

    Object* play =
        ui::Element("PlayButton", info, Place::Centre({0.0f, -320.0f}, {520.0f, 130.0f}));
    ui::WithKey(
        menu::IconButton("Select", play, Place::Centre({-130.0f, 0.0f}, {250.0f, 120.0f}), "SELECT",
                         "Yes", menu::kCalmBlue, OnPark(&PlayerSelection::SelectPlayer)),
        engine::KeyCode::S);
    ui::WithKey(menu::IconButton("Play", play, Place::Centre({130.0f, 0.0f}, {250.0f, 120.0f}),
                                 "PLAY", "PlayIcon", menu::kPlayGreen, PlayFromMenu),
                engine::KeyCode::Return);
    menu.playButton = play;
    return info;
}

}  // namespace

// Builds the park's object tree and leaves it hidden. The order matters: the list and the info
// card must exist before the path lookups below, and the grid and the pulse animator before
// PlayerSelection receives them.
PlayerSelection& BuildPark(Menu_UI_Manager& menu, const std::vector<Object*>& models) {
    Object* park = Object::Create("Park");
    park->AddComponent<engine::Canvas>([](engine::Canvas& c) { c.sortOrder = 1; });
    ui::WithKey(
        menu::IconButton("Back", park, Place::At(ui::kTopLeft, {110.0f, -80.0f}, {120.0f, 120.0f}),
                         "", "BackIcon", menu::kMuted, ClosePark),
        engine::KeyCode::Escape);
    ui::TextAt("Title", park, Place::At(ui::kTop, {0.0f, -80.0f}, {700.0f, 110.0f}), "DINO PARK",
               72)
        ->color = {1.0f, 0.86f, 0.3f, 1.0f};
    menu::CoinPill(park, Place::At(ui::kTopRight, {-250.0f, -80.0f}, {400.0f, 100.0f}));
    Object* grid = BuildList(park);
    BuildInfo(park, menu);
    ui::WithKey(menu::IconButton("Previous", park,
                                 Place::At(ui::kBottom, {-190.0f, 110.0f}, {120.0f, 120.0f}), "",
                                 "BackIcon", menu::kCalmBlue, Step(-1)),
                engine::KeyCode::LeftArrow);
    ui::WithKey(
        menu::IconButton("Next", park, Place::At(ui::kBottom, {190.0f, 110.0f}, {120.0f, 120.0f}),
                         "", "NextIcon", menu::kCalmBlue, Step(1)),
        engine::KeyCode::RightArrow);

    // The animator starts in Idle, so building the park does not run the list's scroll. Entering
    // Appear fires the hook, and after its 0.3 the state passes on to Shown.
    auto* animator = park->AddComponent<engine::Animator>([](engine::Animator& a) {
        a.AddState("Idle", 1.0f, true);
        a.AddState("Appear", 0.3f, false, "Shown");
        a.AddState("Shown", 1.0f, true);
        a.entryState = "Idle";
    });
    // BuildList returned the grid, so the card that holds the scroll component is fetched by its
    // path; renaming Park or List breaks this.
    Object* list = engine::Engine::Current().Find("Park/List");
    animator->AddStateHook("Appear", std::make_unique<PlayListOnAppear>(
                                         list->GetComponent<DoSliderAnimationOnStart>()));
    Object* info = engine::Engine::Current().Find("Park/Info");
    // The Upgrade state swells the info card by 6 percent and brings it back. Its curve starts and
    // ends at scale 1, so the card does not jump when the state begins or returns to Idle.
    auto* pulse = info->AddComponent<engine::Animator>([](engine::Animator& a) {
        a.AddState("Idle", 1.0f, true);
        a.AddState("Upgrade", 0.35f, false, "Idle")
            .Drive(engine::DrivenProperty::Scale,
                   engine::Curve{
                       {{0.0f, glm::vec3(1.0f)}, {0.4f, glm::vec3(1.06f)}, {1.0f, glm::vec3(1.0f)}},
                       engine::Ease::InOut});
    });
    auto* selection = park->AddComponent<PlayerSelection>([&](PlayerSelection& s) {
        s.btnContainer = grid;
        s.selectionAnim = pulse;
        // The models keep their order, so that index i in `playerGo` matches tile Dino i and its
        // `playerID`.
        for (Object* model : models) s.playerGo.emplace_back(model);
    });
    // Only the canvas is disabled: the park object stays active, and with it the list and the
    // PlayerSelection just added.
    park->GetComponent<engine::Canvas>()->SetEnabled(false);
    return *selection;
}

// Selects through PlayerSelection first and then switches on the loading screen, so the choice is
// made before the menu is left. Without a PlayerSelection the loading screen still opens.
void PlayFromMenu() {
    if (PlayerSelection::ins) PlayerSelection::ins->SelectPlayer();
    if (Object* loading = engine::Engine::Current().Find("LoadingCanvas/Loading")) {
        loading->SetActive(true);
    }
}

// The daily task manager opens the park for the hub too, so there is one way in.
void OpenPark() {
    // With no task manager the call does nothing; the park is not opened by another route.
    if (DailyTaskManager::ins) DailyTaskManager::ins->OpenPark();
}

// Returns to the hub in order: the selection is reset, the interstitial is asked for, the park's
// canvas is hidden and the hub is switched on. Each step checks its own target, so a missing one
// does not keep the player from the hub.
void ClosePark() {
    if (PlayerSelection::ins) PlayerSelection::ins->ResetOnBack();
    if (Menu_UI_Manager::ins) Menu_UI_Manager::ins->ShowInterstitial();
    if (Object* park = engine::Engine::Current().Find("Park")) {
        // Disables the canvas as BuildPark does, rather than deactivating the object, so the
        // park's components remain in place for the next visit.
        if (auto* canvas = park->GetComponent<engine::Canvas>()) canvas->SetEnabled(false);
    }
    if (Object* hub = engine::Engine::Current().Find("Canvas/Menu")) hub->SetActive(true);
}

}  // namespace game::scene

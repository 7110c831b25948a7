/*
 * Builds the menu's canvas: the hub with its map, day and night choice and buttons, and the album,
 * language, settings and reward panels. BuildMenuCanvas creates the Menu_UI_Manager first and
 * passes it to the builders that need it, which store their texts, images and buttons in its
 * fields. Click handlers hold a Ref to their target and test it at the moment of the click.
 * Buttons mostly open panels through paths such as Canvas/Settings, so object names are part of
 * the wiring. Creation order matters too, as later siblings draw over earlier ones and several
 * lists are matched by index.
 */
#include <array>
#include <string>
#include <string_view>

#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/menu/MenuParts.h"
#include "content/scenes/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/RewardPanel.h"
#include "game/menu/EnvSettings.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/NotifyMark.h"
#include "game/menu/Settings.h"
#include "game/save/GlobalData.h"
#include "game/text/LanguageUpdater.h"

namespace game::scene {
namespace {

using engine::Object;
using engine::Ref;
using menu::kWhite;
using ui::Place;

// The order here is the order of the route's markers and of mapData, and the first place is also
// the picture the map starts with.
constexpr std::array<const char*, 5> kPlaces = {"PlaceBeach", "PlaceForest", "PlaceLakes",
                                                "PlaceRocks", "PlaceVolcano"};
constexpr float kMarkerStep = 116.0f;

// The link the settings panel's privacy control opens.
constexpr std::string_view kPrivacyUrl = "https://dino-island.example/privacy";

// Each language named as its speakers name it; the buttons are never translated.
constexpr std::array<const char*, kLanguageCount> kLanguageButtons = {
    "English", "العربية",    "Português", "中文",     "日本語",           "한국어",   "Čeština",
    "हिन्दी",   "Nederlands", "Español",   "Français", "Bahasa Indonesia", "Italiano", "فارسی",
    "Română",  "Svenska",    "ไทย",       "Magyar",   "Deutsch"};

// Turns a member function and its object into a click handler. The object is held as a Ref and
// tested on each call, so an empty Ref makes the click do nothing. Both arguments must agree on T,
// because it is deduced from each of them.
template <class T>
std::function<void()> OnMenu(void (T::*operation)(), T* target) {
    return [ref = Ref<T>(target), operation] {
        if (ref) (ref.get()->*operation)();
    };
}

// The day and night choices show which one the island will take.
void BuildDayNight(Object* hub, Menu_UI_Manager& menu) {
    Object* choice = ui::Element("DayNight", hub,
                                 Place::At(ui::kBottomLeft, {250.0f, 110.0f}, {340.0f, 150.0f}));
    std::array<Object*, 2> rings{};
    // The index is the value handed to SetDayNight, 1 for day and 0 for night, and matches the
    // test of IsDayTime against 1. It is not the position in the list, where day comes first.
    struct Option {
        const char* name;
        const char* label;
        const char* icon;
        int index;
        float x;
    };
    const Option options[] = {{"Day", "DAY", "SunIcon", 1, -85.0f},
                              {"Night", "NIGHT", "MoonIcon", 0, 85.0f}};
    // The rings get a loop of their own before the buttons, so that they lie behind them. At 164
    // against 140 they show 12 on each side, and rings[0] belongs to day because day is the first
    // option.
    for (std::size_t i = 0; i < 2; ++i) {
        const Option& option = options[i];
        engine::Image* ring =
            ui::ImageAt("Chosen", choice, Place::Centre({option.x, 0.0f}, {164.0f, 164.0f}),
                        {1.0f, 0.9f, 0.3f, 1.0f}, PictureNamed("RoundedButton"));
        ring->type = engine::ImageType::Sliced;
        ring->raycastTarget = false;
        rings[i] = &ring->object();
    }
    // Brings the rings and the island's lighting in line with the saved choice. The handlers
    // outlive this function, so the rings are captured as Refs by value and not through the local
    // array.
    const auto chosen = [ringDay = Ref<Object>(rings[0]), ringNight = Ref<Object>(rings[1])] {
        const bool day = GlobalData::IsDayTime() == 1;
        if (ringDay) ringDay->SetActive(day);
        if (ringNight) ringNight->SetActive(!day);
        // The result of Find is used without a test, so an object named Environment has to exist
        // whenever a choice is clicked.
        for (EnvSettings* env : engine::Engine::Current()
                                    .Find("Environment")
                                    ->GetComponentsInChildren<EnvSettings>()) {
            // The look switches its own light on; the other one is the menu's to switch off.
            if (env->dLight) env->dLight->object().SetActive(false);
            if (env->dLight_Night) env->dLight_Night->object().SetActive(false);
            // This comes after both lights are off; the other way round, the light it had just
            // switched on would go dark again.
            env->SetSettings();
        }
    };
    for (const Option& option : options) {
        menu::IconButton(option.name, choice, Place::Centre({option.x, 0.0f}, {140.0f, 140.0f}),
                         option.label, option.icon, menu::kCalmBlue,
                         [target = Ref<Menu_UI_Manager>(&menu), index = option.index, chosen] {
                             // The choice is passed on before chosen runs, since chosen takes no
                             // argument and reads the time of day back from GlobalData. The index
                             // is copied into the handler because the options array ends with this
                             // function.
                             if (target) target->SetDayNight(index);
                             chosen();
                         });
    }
    // Only the rings are set while building. The environment is left alone until the first click.
    const bool day = GlobalData::IsDayTime() == 1;
    rings[0]->SetActive(day);
    rings[1]->SetActive(!day);
}

void BuildMap(Object* hub, Menu_UI_Manager& menu) {
    Object* map =
        ui::Element("Map", hub, Place::At({0.0f, 0.5f}, {390.0f, 20.0f}, {680.0f, 640.0f}));
    ui::Card(map, {0.0f, 0.0f}, {680.0f, 640.0f});
    ui::TextAt("Title", map, Place::Centre({0.0f, 255.0f}, {560.0f, 80.0f}), "ISLAND MAP", 48);
    engine::Image* place =
        ui::ImageAt("Location", map, Place::Centre({0.0f, 75.0f}, {256.0f, 256.0f}), kWhite,
                    PictureNamed(kPlaces[0], 256));
    place->raycastTarget = false;
    engine::Text* progress =
        ui::TextAt("Progress", map, Place::Centre({0.0f, -100.0f}, {300.0f, 64.0f}), "(0/10)", 44);
    Object* route = ui::Element("Route", map, Place::Centre({0.0f, -215.0f}, {640.0f, 120.0f}));
    menu.mapProgressTxt = progress;
    menu.locationIcon = place;
    menu.lockMarker = PictureNamed("MapLock", 96);
    menu.unlockMarker = PictureNamed("MapPin", 96);
    menu.completedColor = {0.55f, 0.95f, 0.45f, 1.0f};
    for (int i = 0; i < static_cast<int>(kPlaces.size()); ++i) {
        // The markers stand at -203, -87, 29, 145 and 261. The quarter step of 29 to the right
        // makes room for the path in front of the first marker, so the row runs from about -287 to
        // 309 inside a route 640 wide.
        const float x = (static_cast<float>(i) - 2.0f) * kMarkerStep + kMarkerStep * 0.25f;
        Map entry;
        // Each path leads to its own marker from the left. It is about 52 long while the gap
        // between two markers is 116 - 96 = 20, so its ends reach under the marker made next and
        // over the one before.
        engine::Image* path = ui::ImageAt(
            "Path" + std::to_string(i), route,
            Place::Centre({x - kMarkerStep * 0.5f, -10.0f}, {kMarkerStep * 0.45f, 12.0f}),
            {0.0f, 0.0f, 0.0f, 1.0f}, ui::Pill());
        path->type = engine::ImageType::Sliced;
        path->raycastTarget = false;
        engine::Image* marker = ui::ImageAt("Marker" + std::to_string(i), route,
                                            Place::Centre({x, 0.0f}, {96.0f, 96.0f}), kWhite,
                                            PictureNamed("MapLock", 96));
        marker->raycastTarget = false;
        entry.dotedLine = path;
        entry.marker = marker;
        entry.locationSprite = PictureNamed(kPlaces[static_cast<std::size_t>(i)], 256);
        // Entries are added in route order, so the position in mapData is the number of the place.
        menu.mapData.push_back(entry);
    }
}

void BuildHub(Object* canvas, Menu_UI_Manager& menu) {
    Object* hub = ui::Element("Menu", canvas, Place::Fill());
    // The title keeps to the top's middle, between the profile's corner and the coin pill.
    ui::TextAt("Title", hub, Place::At(ui::kTop, {0.0f, -72.0f}, {560.0f, 100.0f}), "DINO ISLAND",
               64)
        ->color = {1.0f, 0.86f, 0.3f, 1.0f};
    BuildProfileCorner(hub);
    Object* coins =
        menu::CoinPill(hub, Place::At(ui::kTopRight, {-420.0f, -80.0f}, {400.0f, 100.0f}));
    menu::IconButton("FreeCoins", coins, Place::At({1.0f, 0.5f}, {-8.0f, 0.0f}, {100.0f, 100.0f}),
                     "", "PlusIcon", menu::kPlayGreen,
                     OnMenu(&Menu_UI_Manager::ShowRewardedAd, &menu));
    // The panels opened from here don't exist yet when the hub is built, which is why they are
    // given as paths and not as pointers.
    ui::WithKey(menu::IconButton("SettingsButton", hub,
                                 Place::At(ui::kTopRight, {-110.0f, -80.0f}, {120.0f, 120.0f}), "",
                                 "SettingsIcon", menu::kMuted, menu::ShowAt("Canvas/Settings")),
                engine::KeyCode::O);
    BuildMap(hub, menu);
    BuildDayNight(hub, menu);
    BuildCrossPromoTile(hub);

    engine::Button* play = menu::IconButton(
        "Play", hub, Place::At(ui::kBottomRight, {-300.0f, 130.0f}, {500.0f, 170.0f}), "PLAY",
        "PlayIcon", menu::kPlayGreen, PlayFromMenu);
    ui::WithKey(play, engine::KeyCode::Return);
    engine::Button* park = menu::IconButton(
        "Park", hub, Place::At(ui::kBottomRight, {-300.0f, 335.0f}, {500.0f, 140.0f}), "DINO PARK",
        "ParkIcon", ui::kButtonColor, OpenPark);
    ui::WithKey(park, engine::KeyCode::P);
    // The badge is a child of the park button, so it moves and hides with it. It starts hidden,
    // with its type already set to park.
    engine::Image* badge = ui::ImageAt("Badge", &park->object(),
                                       Place::At(ui::kTopRight, {-6.0f, -6.0f}, {72.0f, 72.0f}),
                                       kWhite, PictureNamed("NoticeBadge", 64));
    badge->raycastTarget = false;
    badge->object().AddComponent<NotifyMark>(
        [](NotifyMark& mark) { mark.type = NotifyMark::NotificationType::park; });
    badge->object().SetActive(false);
    ui::WithKey(menu::IconButton(
                    "Album", hub, Place::At(ui::kBottomRight, {-300.0f, 505.0f}, {500.0f, 130.0f}),
                    "ALBUM", "AlbumIcon", menu::kCalmBlue, menu::ShowAt("Canvas/Album")),
                engine::KeyCode::A);
    BuildTasksButton(hub);
    BuildDailyButton(hub);
}

// The album shows the facts of the selected dinosaur, each under its heading.
Object* BuildAlbum(Object* canvas, Menu_UI_Manager& menu) {
    Object* album = ui::Panel("Album", canvas);
    ui::Card(album, {0.0f, 0.0f}, {1480.0f, 900.0f});
    ui::TextAt("Title", album, Place::Centre({0.0f, 370.0f}, {900.0f, 90.0f}), "ALBUM", 60);
    engine::Image* frame =
        ui::ImageAt("Frame", album, Place::Centre({-430.0f, 40.0f}, {420.0f, 420.0f}),
                    {0.0f, 0.0f, 0.0f, 0.35f}, PictureNamed("RoundedButton"));
    frame->type = engine::ImageType::Sliced;
    frame->raycastTarget = false;
    engine::Image* picture = ui::ImageAt("Picture", &frame->object(),
                                         Place::Centre({0.0f, 0.0f}, {256.0f, 256.0f}), kWhite);
    picture->raycastTarget = false;
    menu.albumImage = picture;
    menu.nameTxt =
        ui::TextAt("Name", album, Place::Centre({-430.0f, -250.0f}, {520.0f, 80.0f}), "", 52);
    struct Fact {
        const char* name;
        const char* heading;
        // A pointer to a member names the manager's field that each row fills, so a further fact
        // is one more row here and no extra code below.
        Ref<engine::Text> Menu_UI_Manager::*text;
    };
    const Fact facts[] = {
        {"Period", "Period", &Menu_UI_Manager::periodTxt},
        {"When", "When", &Menu_UI_Manager::whenTxt},
        {"Where", "Where", &Menu_UI_Manager::whereTxt},
        {"Length", "Length", &Menu_UI_Manager::lengthTxt},
        {"Height", "Height", &Menu_UI_Manager::heightTxt},
        {"Weight", "Weight", &Menu_UI_Manager::weightTxt},
        {"Diet", "Diet", &Menu_UI_Manager::dietTxt},
        {"Posture", "Posture", &Menu_UI_Manager::postureTxt},
    };
    Object* table = ui::Element("Facts", album, Place::Centre({250.0f, -10.0f}, {860.0f, 680.0f}));
    for (std::size_t i = 0; i < std::size(facts); ++i) {
        // Rows run from y = 300 down to 300 - 85 × 7 = -295. Each is 74 high, which leaves 11
        // between them; a ninth at -380 would fall outside the table, whose lower edge is at -340.
        const float y = 300.0f - 85.0f * static_cast<float>(i);
        engine::Text* value = menu::LeftText(facts[i].name, table,
                                             Place::Centre({130.0f, y}, {600.0f, 74.0f}), "", 30);
        // The heading hangs off its value, so the two move and hide together. The value's left
        // edge is at 130 - 300 = -170 and the heading is centred 125 further left, so it ends 5
        // short of the value.
        engine::Text* heading = menu::LeftText(
            "Heading", &value->object(), Place::At({0.0f, 0.5f}, {-125.0f, 0.0f}, {240.0f, 60.0f}),
            facts[i].heading, 30);
        heading->color = {1.0f, 0.84f, 0.36f, 1.0f};
        // Indexing and member access bind tighter than the pointer-to-member operator, so this
        // reads the row's pointer first and then assigns that field of the manager.
        menu.*facts[i].text = value;
    }
    ui::WithKey(menu::IconButton("Close", album, Place::Centre({690.0f, 400.0f}, {110.0f, 110.0f}),
                                 "", "No", menu::kVideoRed, menu::Hide(album)),
                engine::KeyCode::Escape);
    return album;
}

Object* BuildLanguage(Object* canvas, Menu_UI_Manager& menu) {
    Object* panel = ui::Panel("Language", canvas);
    ui::Card(panel, {0.0f, 0.0f}, {1560.0f, 960.0f});
    ui::TextAt("Title", panel, Place::Centre({0.0f, 400.0f}, {900.0f, 90.0f}), "LANGUAGE", 60);
    Object* grid = ui::Element("Buttons", panel, Place::Centre({0.0f, 20.0f}, {1440.0f, 620.0f}));
    constexpr int kColumns = 4;
    for (int n = 0; n < kLanguageCount; ++n) {
        // Languages fill the grid row by row. Number 5 is row 1, column 1, at x = (1 - 1.5) × 355
        // = -177.5 and y = 260 - 128 = 132. Five rows end at -306, just inside the grid's -310, so
        // more than 20 languages need a new layout.
        const int row = n / kColumns, column = n % kColumns;
        const glm::vec2 at{(static_cast<float>(column) - 1.5f) * 355.0f,
                           260.0f - static_cast<float>(row) * 128.0f};
        // The button gets an empty caption and its visible label is added below, after the tick. A
        // click only passes the number to SetLanguage; the OK button is what calls UpdateLanguage.
        engine::Button* button = ui::ButtonAt(
            std::string(kLanguageNames[static_cast<std::size_t>(n)]), grid,
            Place::Centre(at, {335.0f, 108.0f}), "", [target = Ref<Menu_UI_Manager>(&menu), n] {
                if (target) target->SetLanguage(n);
            });
        Object* object = &button->object();
        object->GetComponent<engine::Image>()->color = menu::kCalmBlue;
        // The tick comes first: the panel finds it as each button's first child.
        engine::Image* tick =
            ui::ImageAt("Tick", object, Place::At({0.0f, 0.5f}, {48.0f, 0.0f}, {64.0f, 64.0f}),
                        kWhite, PictureNamed("Yes", 64));
        tick->raycastTarget = false;
        tick->object().SetActive(false);
        engine::Text* label =
            ui::TextAt("Label", object, Place::At({0.0f, 0.5f}, {196.0f, 0.0f}, {240.0f, 80.0f}),
                       kLanguageButtons[static_cast<std::size_t>(n)], 34);
        // A language's own name is in its own type whatever language is on show: 中文, 日本語
        // and 한국어 share Han forms that differ between the three regions.
        if (n == static_cast<int>(Languages::chinese) ||
            n == static_cast<int>(Languages::japanese) ||
            n == static_cast<int>(Languages::korean)) {
            label->cjkRegion = HanRegionOf(n);
        }
        // Buttons are added in language order, so the position in this list is the number given to
        // SetLanguage.
        menu.languageButtons.emplace_back(object);
    }
    ui::WithKey(
        menu::IconButton("Confirm", panel, Place::Centre({0.0f, -380.0f}, {360.0f, 120.0f}), "OK",
                         "Yes", menu::kPlayGreen, OnMenu(&Menu_UI_Manager::UpdateLanguage, &menu)),
        engine::KeyCode::Return);
    menu.langSelectPanel = panel;
    return panel;
}

Object* BuildSettings(Object* canvas) {
    Object* panel = ui::Panel("Settings", canvas);
    ui::Card(panel, {0.0f, 0.0f}, {1300.0f, 920.0f});
    ui::TextAt("Title", panel, Place::Centre({0.0f, 385.0f}, {900.0f, 90.0f}), "SETTINGS", 60);
    struct Row {
        const char* name;
        const char* label;
        float y;
    };
    // The position in this table decides which slider and percentage go to which setting further
    // down: 0 is music, 1 is sound and 2 is sensitivity. Reordering the rows means changing those
    // lines too.
    const Row rows[] = {{"Music", "Music", 250.0f},
                        {"Sound", "Sound effects", 130.0f},
                        {"Sensitivity", "Sensitivity", 10.0f}};
    std::array<engine::Slider*, 3> sliders{};
    std::array<engine::Text*, 3> percents{};
    for (std::size_t i = 0; i < 3; ++i) {
        Object* row =
            ui::Element(rows[i].name, panel, Place::Centre({0.0f, rows[i].y}, {1160.0f, 110.0f}));
        menu::LeftText("Label", row, Place::At({0.0f, 0.5f}, {170.0f, 0.0f}, {340.0f, 90.0f}),
                       rows[i].label, 36);
        sliders[i] =
            menu::SliderAt("Slider", row, Place::At({0.0f, 0.5f}, {650.0f, 0.0f}, {560.0f, 40.0f}),
                           menu::kPlayGreen, true);
        percents[i] = ui::TextAt(
            "Value", row, Place::At({1.0f, 0.5f}, {-80.0f, 0.0f}, {150.0f, 80.0f}), "50%", 40);
    }
    Object* quality =
        ui::Element("Quality", panel, Place::Centre({0.0f, -120.0f}, {1160.0f, 120.0f}));
    menu::LeftText("Label", quality, Place::At({0.0f, 0.5f}, {170.0f, 0.0f}, {340.0f, 90.0f}),
                   "Graphics", 36);
    const char* levels[] = {"LOW", "MEDIUM", "HIGH"};
    const char* levelNames[] = {"Low", "Medium", "High"};
    std::vector<Object*> marks;
    std::vector<engine::Button*> levelButtons;
    for (int level = 0; level < 3; ++level) {
        // The action is empty for now, because Settings needs the marks that sit on these buttons
        // and so can't exist before them. The real listener is added once the component is there.
        engine::Button* button = ui::ButtonAt(
            levelNames[level], quality,
            Place::At({0.0f, 0.5f}, {480.0f + 245.0f * static_cast<float>(level), 0.0f},
                      {230.0f, 108.0f}),
            levels[level], [] {});
        button->object().GetComponent<engine::Image>()->color = menu::kMuted;
        engine::Image* mark = ui::ImageAt("Selected", &button->object(),
                                          Place::At(ui::kTopRight, {-4.0f, -4.0f}, {52.0f, 52.0f}),
                                          kWhite, PictureNamed("Yes", 64));
        mark->raycastTarget = false;
        marks.push_back(&mark->object());
        levelButtons.push_back(button);
    }
    auto* settings = panel->AddComponent<Settings>([&](Settings& s) {
        // Marks are added from low to high, the same numbering that SetQuality receives.
        for (Object* mark : marks) s.graphicImages.emplace_back(mark);
        s.musicSlider = sliders[0];
        s.musicTxt = percents[0];
        s.sfxSlider = sliders[1];
        s.sfxTxt = percents[1];
        s.sensitivitySlider = sliders[2];
        s.sensTxt = percents[2];
    });
    // The listeners keep this Ref by value, so they don't depend on the local pointer once the
    // function has returned.
    const Ref<Settings> target(settings);
    for (int level = 0; level < 3; ++level) {
        levelButtons[static_cast<std::size_t>(level)]->onClick.AddListener([target, level] {
            if (target) target->SetQuality(level);
        });
    }
    // The value that comes with the event is dropped, as the setter takes no argument. The slider
    // itself was given to the component above.
    sliders[0]->onValueChanged.AddListener([target](float) {
        if (target) target->SetMusic();
    });
    sliders[1]->onValueChanged.AddListener([target](float) {
        if (target) target->SetSFX();
    });
    sliders[2]->onValueChanged.AddListener([target](float) {
        if (target) target->SetSensitivity();
    });

    menu::IconButton("LanguageButton", panel, Place::Centre({-300.0f, -290.0f}, {520.0f, 120.0f}),
                     "LANGUAGE", "LanguageIcon", menu::kCalmBlue, menu::ShowAt("Canvas/Language"));
    menu::IconButton("Privacy", panel, Place::Centre({300.0f, -290.0f}, {520.0f, 120.0f}),
                     "PRIVACY POLICY", "PrivacyIcon", menu::kMuted, [] {
                         // This builder isn't given the manager, so the click goes through the
                         // shared instance, and does nothing if there is none at that moment.
                         if (Menu_UI_Manager::ins) Menu_UI_Manager::ins->OpenUrl(kPrivacyUrl);
                     });
    ui::WithKey(menu::IconButton("Close", panel, Place::Centre({600.0f, 410.0f}, {110.0f, 110.0f}),
                                 "", "No", menu::kVideoRed, menu::Hide(panel)),
                engine::KeyCode::Escape);
    return panel;
}

void BuildReward(Object* canvas) {
    // The component stays live, so its instance is there before the pop-up first shows.
    Object* reward = ui::Element("Reward", canvas, Place::Fill());
    // Only this pop-up is handed to the component and hidden by the OK button. The component sits
    // on its parent, so hiding the pop-up doesn't switch the component off.
    Object* popup = ui::Panel("Popup", reward);
    ui::Card(popup, {0.0f, 0.0f}, {860.0f, 640.0f});
    ui::TextAt("Title", popup, Place::Centre({0.0f, 220.0f}, {760.0f, 90.0f}), "FREE COINS!", 60);
    engine::Image* icon =
        ui::ImageAt("Icon", popup, Place::Centre({0.0f, 60.0f}, {160.0f, 160.0f}), kWhite);
    icon->raycastTarget = false;
    engine::Text* amount =
        ui::TextAt("Amount", popup, Place::Centre({0.0f, -90.0f}, {760.0f, 90.0f}), "0", 64);
    auto* panel = reward->AddComponent<RewardPanel>([&](RewardPanel& r) {
        r.rewardPanel = popup;
        r.rewardTxt = amount;
        r.rewardIcon = icon;
        r.defaultSprite = PictureNamed("Coin", 64);
    });
    ui::WithKey(
        ui::ButtonAt("Confirm", popup, Place::Centre({0.0f, -230.0f}, {340.0f, 120.0f}), "OK",
                     [target = Ref<RewardPanel>(panel), off = menu::Hide(popup)] {
                         if (target) target->ConfirmReward();
                         off();
                     }),
        engine::KeyCode::Return);
}

}  // namespace

// The names given here and in the builders must stay as they are: BuildMenu finds the canvas by
// name, and the buttons' paths start with it. The returned manager is a component of the canvas,
// so the reference is good only as long as that object lives.
Menu_UI_Manager& BuildMenuCanvas() {
    Object* canvas = Object::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The manager has to come before the panels, because their builders write into its fields and
    // bind its methods to buttons.
    auto* menu = canvas->AddComponent<Menu_UI_Manager>();
    // Later siblings draw on top: the hub first, the panels it opens over it.
    BuildHub(canvas, *menu);
    BuildAlbum(canvas, *menu);
    BuildProfile(canvas);
    BuildSettings(canvas);
    BuildDailyPanel(canvas);
    // The language panel opens from the settings, so it draws over them.
    BuildLanguage(canvas, *menu);
    BuildTasksPanel(canvas);
    // The reward comes last, so its pop-up draws over the hub and every panel.
    BuildReward(canvas);
    return *menu;
}

}  // namespace game::scene

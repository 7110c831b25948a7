#include "app/MenuPilot.h"

#include <algorithm>
#include <cctype>

#include "app/OnScreen.h"
#include "content/scenes/menu/MenuPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/menu/Player.h"
#include "game/menu/PlayerSelection.h"

namespace app {
namespace {

namespace paths = game::scene::menu_paths;
using on_screen::Shows;

// About half a second between taps: long enough for a panel's animation, as a person waits.
constexpr int kBeatFrames = 30;
// A task panel that keeps offering a claim after this many is not believed any more.
constexpr int kMostTaskClaims = 8;

std::string Below(const char* parent, const char* child) {
    return std::string(parent) + "/" + child;
}

bool ParkOpen() {
    engine::Object* park = engine::Engine::Current().Find(paths::kPark);
    auto* canvas = park ? park->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->enabled() && park->activeInHierarchy();
}

bool SaysClaim(const std::string& label) {
    std::string word = label;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word == "claim";
}

// The entry whose button is lit, as the park shows the one it is showing.
int ShownEntry(int count) {
    for (int i = 0; i < count; ++i) {
        if (Shows(paths::Tile(i) + "/" + paths::kHighlighter)) return i;
    }
    return -1;
}

}  // namespace

void MenuPilot::Arrive() {
    beat_ = 0;
    tasksSeen_ = dailySeen_ = dailyClaimed_ = false;
    tasksClaims_ = 0;
}

bool MenuPilot::HasWork(int coins) const {
    if (!park_) return false;
    ParkState park = *park_;
    park.coins = coins;
    return NextParkStep(park, kCoinReserve).kind != ParkStep::Kind::none;
}

bool MenuPilot::TapNoted(const std::string& path) {
    if (!on_screen::Tap(path)) return false;
    taps_.push_back(path);
    return true;
}

void MenuPilot::Act() {
    // PLAY has been pressed: the loading screen covers everything until the next scene.
    if (Shows(paths::kLoading)) return;
    if (++beat_ < kBeatFrames) return;
    beat_ = 0;
    if (ActOnPanels()) return;
    if (ParkOpen()) return ActInPark();
    if (Shows(paths::kHub)) ActOnHub();
}

// A panel over the hub is answered before anything under it.
bool MenuPilot::ActOnPanels() {
    if (Shows(paths::kReward)) return TapNoted(paths::kRewardConfirm), true;
    if (Shows(paths::kTasks)) {
        if (tasksClaims_ < kMostTaskClaims && SaysClaim(on_screen::TextAt(paths::kTasksAction)) &&
            TapNoted(paths::kTasksAction)) {
            ++tasksClaims_;
        } else {
            TapNoted(paths::kTasksClose);
        }
        return true;
    }
    if (Shows(paths::kDaily)) {
        if (!dailyClaimed_ && TapNoted(paths::kDailyClaim)) {
            dailyClaimed_ = true;
        } else {
            TapNoted(paths::kDailyClose);
        }
        return true;
    }
    return false;
}

bool MenuPilot::ActOnHub() {
    if (!dailySeen_ && Shows(Below(paths::kOpenDaily, paths::kBadge))) {
        dailySeen_ = true;
        return TapNoted(paths::kOpenDaily);
    }
    if (!tasksSeen_ && Shows(Below(paths::kOpenTasks, paths::kBadge))) {
        tasksSeen_ = true;
        return TapNoted(paths::kOpenTasks);
    }
    park_ = ReadPark();
    if (park_) park_->coins = on_screen::Number(on_screen::TextAt(paths::kCoins));
    if (HasWork(park_ ? park_->coins : 0)) return TapNoted(paths::kOpenPark);
    return TapNoted(paths::kPlay);
}

// One step of the plan a beat: first the dinosaur it is about is put on show, then its control
// is pressed. With nothing left to buy it plays with the selected dinosaur on show.
void MenuPilot::ActInPark() {
    park_ = ReadPark();
    if (!park_) return;
    park_->coins = on_screen::Number(on_screen::TextAt(paths::kParkCoins));
    const ParkStep step = NextParkStep(*park_, kCoinReserve);
    const int about = step.kind == ParkStep::Kind::none ? park_->selected : step.entry;
    if (ShownEntry(static_cast<int>(park_->entries.size())) != about) {
        TapNoted(paths::Tile(about));
        return;
    }
    switch (step.kind) {
        case ParkStep::Kind::upgrade:
            TapNoted(paths::kUpgrade);
            break;
        case ParkStep::Kind::buy:
            TapNoted(paths::kBuyWithCoins);
            break;
        case ParkStep::Kind::select:
            TapNoted(paths::kSelect);
            break;
        case ParkStep::Kind::none:
            TapNoted(paths::kParkPlay);
            break;
    }
}

std::optional<ParkState> MenuPilot::ReadPark() const {
    const game::PlayerSelection* selection = game::PlayerSelection::ins.get();
    if (!selection) return std::nullopt;
    ParkState park;
    for (const engine::Ref<game::Player>& ref : selection->playerBtn) {
        const game::Player* entry = ref.get();
        if (!entry) return std::nullopt;
        park.entries.push_back({.owned = entry->IsUnlocked(),
                                .price = entry->price_Coins,
                                .upgradePrice = entry->price_upgrade,
                                .level = entry->health_pref(),
                                .maxLevel = entry->maxSpecs});
    }
    park.selected = selection->SelectedEntry();
    return park;
}

}  // namespace app

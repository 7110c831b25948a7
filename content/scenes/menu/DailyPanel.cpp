/*
 * Builds the daily rewards part of the menu: a hub button with a badge, and the panel it opens
 * with one tile per day. The registered game data drives both sides, since Prizes turns its rows
 * into the calendar's prizes and the same row count decides how many tiles BuildDay makes. The
 * calendar and handler sit on an object beside the panel, while the DailyRewardPanel component
 * sits on the panel itself and receives the tiles, claim button, countdown and wording functions.
 * The button names the panel by path, so the two names must agree.
 */
#include <string>
#include <string_view>
#include <vector>

#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/menu/MenuParts.h"
#include "content/scenes/menu/MenuWidgets.h"
#include "engine/core/Object.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/DailyRewardPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyRewardHandler.h"
#include "game/menu/NotifyMark.h"
#include "game/text/CodeTexts.h"
#include "game/text/DataTexts.h"

namespace game::scene {
namespace {

using engine::Object;
using menu::kWhite;
using ui::Place;

constexpr glm::vec4 kDailyPurple{0.62f, 0.42f, 0.92f, 1.0f};
constexpr glm::vec4 kTileColor{0.22f, 0.4f, 0.58f, 1.0f};
constexpr glm::vec4 kTodayGold{1.0f, 0.84f, 0.25f, 1.0f};
constexpr glm::vec4 kCountdownInk{0.85f, 0.92f, 1.0f, 1.0f};
// Tiles are 196 wide and 208 apart, which leaves 12 between neighbours. A change to the width
// needs the step to follow.
constexpr glm::vec2 kTile{196.0f, 300.0f};
constexpr float kTileStep = 208.0f;

engine::Image* RoundedImage(const std::string& name, Object* parent, const Place& place,
                            glm::vec4 color) {
    engine::Image* image = ui::ImageAt(name, parent, place, color, PictureNamed("RoundedButton"));
    image->type = engine::ImageType::Sliced;
    image->raycastTarget = false;
    return image;
}

// One day of the row: a gold ring when it is today's, the tile with its caption, picture and
// amount, and a tick on the picture's corner once claimed, clear of the caption.
engine::DailyRewardDaySlot BuildDay(Object* row, int day, int dayCount) {
    // Days count from 1 and the row is centred on x = 0. With 7 days, day 1 lands at (0 - 3) × 208
    // = -624, day 4 at 0 and day 7 at 624.
    const float x =
        (static_cast<float>(day - 1) - static_cast<float>(dayCount - 1) * 0.5f) * kTileStep;
    Object* slot = ui::Element("Day" + std::to_string(day), row, Place::Centre({x, 0.0f}, kTile));
    engine::DailyRewardDaySlot parts;
    // The highlight is 22 larger than the tile and is made before it, so the tile covers its
    // middle and an 11 wide border shows. At 109 from the centre it stops 1 short of the next
    // tile's edge at 110.
    engine::Image* today =
        RoundedImage("Today", slot, Place::Centre({0.0f, 0.0f}, kTile + 22.0f), kTodayGold);
    today->object().SetActive(false);
    parts.todayHighlight = &today->object();
    RoundedImage("Tile", slot, Place::Centre({0.0f, 0.0f}, kTile), kTileColor);
    parts.dayName =
        ui::TextAt("Name", slot, Place::Centre({0.0f, 112.0f}, {176.0f, 52.0f}), "", 32);
    engine::Image* picture =
        ui::ImageAt("Picture", slot, Place::Centre({0.0f, 8.0f}, {136.0f, 136.0f}), kWhite);
    picture->raycastTarget = false;
    parts.picture = picture;
    engine::Text* amount =
        ui::TextAt("Amount", slot, Place::Centre({0.0f, -100.0f}, {180.0f, 60.0f}), "", 40);
    // A dinosaur's name runs longer than an amount: it shrinks onto one line.
    amount->wrap = false;
    amount->minFontSize = 16;
    parts.amount = amount;
    engine::Image* tick =
        ui::ImageAt("Claimed", slot, Place::Centre({60.0f, -40.0f}, {72.0f, 72.0f}), kWhite,
                    PictureNamed("Yes", 64));
    tick->raycastTarget = false;
    // Highlight and tick both start hidden, and the slot keeps their objects so that they can be
    // switched later.
    tick->object().SetActive(false);
    parts.claimedTick = &tick->object();
    return parts;
}

// The calendar's prizes come from the data; a dinosaur day's picture is that dinosaur's
// portrait, registered under its name with the rest of the roster.
std::vector<engine::DailyPrize> Prizes() {
    std::vector<engine::DailyPrize> prizes;
    // Prizes keep the order of the data rows, which is also the order of the tiles. An empty table
    // gives no prizes and no tiles.
    for (const DailyPrizeDef& day : RegisteredGameData().dailyRewards) {
        prizes.push_back({day.unit, day.reward, PictureNamed(day.sprite)});
    }
    return prizes;
}

}  // namespace

void BuildDailyButton(Object* hub) {
    // The hub is built before the panel, so the path can only be resolved to the panel once
    // BuildDailyPanel has run.
    engine::Button* daily = menu::IconButton(
        "Daily", hub, Place::At(ui::kBottomRight, {-175.0f, 680.0f}, {240.0f, 130.0f}), "DAILY",
        "GiftIcon", kDailyPurple, menu::ShowAt("Canvas/Daily"));
    ui::WithKey(daily, engine::KeyCode::D);
    engine::Image* badge = ui::ImageAt("Badge", &daily->object(),
                                       Place::At(ui::kTopRight, {-6.0f, -6.0f}, {72.0f, 72.0f}),
                                       kWhite, PictureNamed("NoticeBadge", 64));
    badge->raycastTarget = false;
    badge->object().AddComponent<NotifyMark>(
        [](NotifyMark& mark) { mark.type = NotifyMark::NotificationType::dailyReward; });
    badge->object().SetActive(false);
}

void BuildDailyPanel(Object* canvas) {
    // The calendar and the handler stay live while the panel is hidden: the hub's badge asks
    // the calendar, and prizes are paid only while the handler is active.
    Object* rewards = ui::Element("DailyRewards", canvas, Place::Fill());
    // The list is built once, in this hook, so the game data and its pictures have to be
    // registered before the menu is built.
    rewards->AddComponent<engine::DailyRewardCalendar>(
        [](engine::DailyRewardCalendar& calendar) { calendar.prizes = Prizes(); });
    rewards->AddComponent<DailyRewardHandler>();

    const int dayCount = static_cast<int>(RegisteredGameData().dailyRewards.size());
    Object* panel = ui::Panel("Daily", canvas);
    ui::Card(panel, {0.0f, 0.0f}, {1600.0f, 900.0f});
    ui::TextAt("Title", panel, Place::Centre({0.0f, 360.0f}, {1100.0f, 90.0f}), "DAILY REWARDS",
               60);
    Object* row = ui::Element("Days", panel, Place::Centre({0.0f, 70.0f}, {1500.0f, 340.0f}));
    std::vector<engine::DailyRewardDaySlot> days;
    // Seven tiles take 6 × 208 + 196 = 1444 of the row's 1500. An eighth would need 1652, wider
    // than the 1600 card as well, so a longer calendar needs a new layout.
    for (int day = 1; day <= dayCount; ++day) days.push_back(BuildDay(row, day, dayCount));
    engine::Text* countdown =
        ui::TextAt("Countdown", panel, Place::Centre({0.0f, -160.0f}, {1300.0f, 64.0f}), "", 38);
    countdown->color = kCountdownInk;
    // No click action is given here; the button is handed to the DailyRewardPanel below, along
    // with the group that fades it.
    engine::Button* claim =
        menu::IconButton("Claim", panel, Place::Centre({0.0f, -300.0f}, {440.0f, 130.0f}), "CLAIM",
                         "GiftIcon", menu::kPlayGreen, nullptr);
    ui::WithKey(claim, engine::KeyCode::Return);
    auto* fade = claim->object().AddComponent<engine::CanvasGroup>();
    // The tiles are moved out of the local vector, which must not be read after this call.
    panel->AddComponent<engine::DailyRewardPanel>([&](engine::DailyRewardPanel& p) {
        p.days = std::move(days);
        p.claimButton = claim;
        p.claimFade = fade;
        p.countdown = countdown;
        // The wording functions capture nothing, so they may be kept after this function has
        // returned.
        p.countdownWording = [](std::string_view time) {
            return Say(CodeText::DailyNextReward, {{"time", time}});
        };
        p.dayWording = [](std::string_view day) { return Say(CodeText::DailyDay, {{"day", day}}); };
        p.labelWording = [](std::string_view unit) { return DisplayName(unit); };
    });
    ui::WithKey(menu::IconButton("Close", panel, Place::Centre({740.0f, 390.0f}, {110.0f, 110.0f}),
                                 "", "No", menu::kVideoRed, menu::Hide(panel)),
                engine::KeyCode::Escape);
}

}  // namespace game::scene

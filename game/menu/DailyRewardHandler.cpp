#include "game/menu/DailyRewardHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "game/menu/Menu_UI_Manager.h"
#include "game/menu/NotifyMark.h"
#include "game/menu/Player.h"
#include "game/menu/PlayerSelection.h"
#include "game/save/GlobalData.h"

namespace game {
namespace {

constexpr int kBadgeCheckSeconds = 1;

}  // namespace

int DailyRewardHandler::RosterEntryOfDay(int day) {
    return day == 2 ? 2 : 4;
}

void DailyRewardHandler::OnActivate() {
    claimListener_ = engine::DailyRewardCalendar::PrizeClaimed().AddListener(
        [this](int day) { OnDailyPrizeClaimed(day); });
    // Switched off and on again: the check the deactivation stopped starts again.
    if (badgesFound_) StartRoutine(KeepBadgesCurrent());
}

void DailyRewardHandler::OnDeactivate() {
    engine::DailyRewardCalendar::PrizeClaimed().RemoveListener(claimListener_);
    claimListener_ = 0;
}

void DailyRewardHandler::OnFirstFrame() {
    // Found once the whole scene is built, wherever the badges are.
    for (engine::Object* root : engine::Engine::Current().Roots()) {
        for (NotifyMark* mark : root->GetComponentsInChildren<NotifyMark>(true)) {
            if (mark->type == NotifyMark::NotificationType::dailyReward) badges_.emplace_back(mark);
        }
    }
    badgesFound_ = true;
    StartRoutine(KeepBadgesCurrent());
}

void DailyRewardHandler::OnDailyPrizeClaimed(int day) {
    const engine::DailyRewardCalendar* calendar = engine::DailyRewardCalendar::Instance();
    const engine::DailyPrize* prize = calendar ? calendar->PrizeOfDay(day) : nullptr;
    if (prize && prize->reward != 0) {
        GlobalData::SetCoins(GlobalData::Coins() + prize->reward);
        if (Menu_UI_Manager::ins) Menu_UI_Manager::ins->UpdateCoinsTxt();
    }
    if (prize && prize->reward == 0 && PlayerSelection::ins) {
        PlayerSelection& park = *PlayerSelection::ins;
        const auto entry = static_cast<std::size_t>(RosterEntryOfDay(day));
        if (Player* player =
                entry < park.playerBtn.size() ? park.playerBtn[entry].get() : nullptr) {
            player->Setunlocked(1);
            player->UpdateLockUI();
            // UpdateLockUI set the park's buy and play controls for the prize's entry; the
            // entry on show may be another, and a locked one must not keep PLAY.
            if (Player* shown = park.Shown()) shown->OnPlayerClick(true);
        }
    }
    // The claim is recorded as soon as this event returns, and then nothing waits for a day.
    ShowBadges(false);
    engine::Log::Info("DayIS:" + std::to_string(day));
}

void DailyRewardHandler::ShowBadges(bool claimable) {
    for (const auto& badge : badges_) {
        if (badge) badge->object().SetActive(claimable);
    }
}

engine::Routine DailyRewardHandler::KeepBadgesCurrent() {
    for (;;) {
        const engine::DailyRewardCalendar* calendar = engine::DailyRewardCalendar::Instance();
        ShowBadges(calendar && calendar->ClaimableDayNow() != 0);
        co_await engine::WaitRealtime(kBadgeCheckSeconds);
    }
}

}  // namespace game

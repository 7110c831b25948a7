/*
 * Start-up runs in one go: OnCreate publishes the instance, then Init picks a quest number,
 * instantiates the quest and last the dinosaur, which takes its start position from that quest.
 * During play, dying enemies add their pay to the coin and xp fields and leave currentAllAI.
 * isGameEnded lets a single ending through, win or loss, and that ending writes the saved progress
 * the next scene load starts from. The pause and menu methods only drive ads, time scale, UI and
 * scene loading.
 */
#include "game/quest/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/Ads.h"
#include "game/ads/UserReward.h"
#include "game/analytics/ProgressAnalytics.h"
#include "game/creature/shared.h"
#include "game/hud/UIManager.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/Quest.h"
#include "game/quest/ResourcePaths.h"
#include "game/save/GlobalData.h"

namespace game {

engine::Ref<GameManager> GameManager::ins;

Quest* GameManager::CurrentQuest() {
    return ins ? ins->currentQuest.get() : nullptr;
}

void GameManager::OnCreate() {
    // Set before Init, because the objects instantiated there may already look for the manager
    // through ins.
    if (!ins) ins = this;
    Init();
}

void GameManager::OnFirstFrame() {
    if (Ads::ins) Ads::ins->HideRectBanner();
}

void GameManager::Init() {
    isGameEnded = false;
    GetQuestId();
    // The quest must exist before the player: LoadPlayer reads playerPosition from currentQuest
    // and falls back to the world origin without it.
    LoadQuest();
    LoadPlayer();
}

int GameManager::PlayableQuest(int saved) {
    if (saved < 0) return 0;
    // Examples: -3 plays 0, 49 plays 49, and 50 or more plays 15.
    return saved > kLastQuest ? kLoopFirstQuest : saved;
}

void GameManager::GetQuestId() {
    if (isTestLevel) {
        // A test id is used as given, without the range check.
        questId = testId;
        return;
    }
    const int saved = GlobalData::QuestId();
    questId = PlayableQuest(saved);
    // A damaged or hand-edited save would otherwise load no quest and leave a dead scene. The
    // saved number stays until the game itself writes the next one.
    if (questId != saved) {
        engine::Log::Warning("The saved quest " + std::to_string(saved) + " is not one of 0.." +
                             std::to_string(kLastQuest) + "; quest " + std::to_string(questId) +
                             " plays");
    }
}

void GameManager::LoadQuest() {
    // The quest's own creation runs inside Instantiate and points currentQuest at itself.
    engine::Instantiate(engine::Resources::Load(QuestResourcePath(questId)));
    if (!isTestLevel && ProgressAnalytics::ins) {
        // Reports the running global number, which grows by one per win, while questId goes back
        // to 15 after 49.
        ProgressAnalytics::ins->LevelStart(GlobalData::QuestId_Global());
    }
}

void GameManager::LoadPlayer() {
    int index = isTestPlayer ? testPlayer : GlobalData::PlayerID();
    if (players.empty()) return;
    // The roster index must lie in 0..size-1; with 4 dinosaurs, -1 and 4 both fall back to 0.
    if (index < 0 || index >= static_cast<int>(players.size())) {
        engine::Log::Warning("The saved dinosaur " + std::to_string(index) +
                             " is not in the roster; dinosaur 0 plays");
        index = 0;
    }

    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (currentQuest && currentQuest->playerPosition) {
        position = currentQuest->playerPosition->transform().position();
        rotation = currentQuest->playerPosition->transform().rotation();
    }
    engine::Object* player = engine::Instantiate(players[index], position, rotation);
    if (!player) return;
    currentPlayer = player;
    // The rig must have registered itself by now, otherwise it gets no target here. In an empty
    // group the player is the first member, which keeps the group camera off until an engaged
    // enemy makes two.
    if (SmoothFollow::ins) {
        SmoothFollow::ins->target = player;
        SmoothFollow::ins->ChangeTargetGroup(true, *player, 1.5f, 35.0f);
    }
}

void GameManager::EnableEnemies() {
    // Init does not call this, so starting the enemies and showing the main controls wait for a
    // separate call.
    if (currentQuest) currentQuest->ActivateEnemeies();
    if (UIManager::ins && UIManager::ins->mainControls)
        UIManager::ins->mainControls->SetActive(true);
    if (Ads::ins) Ads::ins->ShowBanner();
}

void GameManager::QuestComplete() {
    // Enemies schedule this call with a delay, so it can arrive twice or after a loss; the first
    // ending wins, and progress and streaks are counted once.
    if (isGameEnded) return;
    isGameEnded = true;

    // From the quest played, so a saved number out of range moves on from where it played.
    const int saved = PlayableQuest(GlobalData::QuestId());
    // Quest 20 leads to 21 and 49 leads to 15; a saved 60 was played as 15, so it leads to 16.
    GlobalData::SetQuestId(saved < kLastQuest ? saved + 1 : kLoopFirstQuest);
    GlobalData::SetQuestId_Global(GlobalData::QuestId_Global() + 1);
    GlobalData::SetWinStreak_Global(GlobalData::WinStreak_Global() + 1);
    GlobalData::SetWinStreak_Local(GlobalData::WinStreak_Local() + 1);
    if (!isTestLevel && ProgressAnalytics::ins) {
        // The global number has already been raised, so this is one more than LevelStart reported
        // for the same run.
        ProgressAnalytics::ins->LevelUp(GlobalData::QuestId_Global());
    }

    silverCoins += 100;
    xp += 10;
    // Gold is drawn first: a seeded run must roll the same pair.
    const int gold = gameCoins + engine::Random::Range(900, 1200);
    // The 100 added above is included: after one ordinary kill worth 50 the base is 150, so the
    // roll gives at least 350. Both totals are locals, so the coin fields do not contain the
    // rolled part.
    const int silver = silverCoins + engine::Random::Range(200, 400);

    if (UIManager::ins) {
        UIManager::ins->SetTextsOnQuestComplete(gold, silver, xp);
        UIManager::ins->PreQuestComplete();
    }
    engine::Prefs::Flush();  // the won quest and its pay are what a player would hate to lose
}

void GameManager::QuestFail() {
    if (isGameEnded) return;
    isGameEnded = true;

    if (!isTestLevel && ProgressAnalytics::ins) {
        ProgressAnalytics::ins->LevelFailed(GlobalData::QuestId_Global());
    }
    // The local streak and the quest numbers are not written here, so a reload plays the same
    // quest again.
    GlobalData::SetWinStreak_Global(0);
    engine::Prefs::Flush();
    if (UIManager::ins) UIManager::ins->PreQuestFail();
}

void GameManager::QuestPause() {
    if (Ads::ins) {
        Ads::ins->ShowInterstitial();
        Ads::ins->ShowRectBanner();
    }
    engine::Time::SetTimeScale(0.0);
    if (UIManager::ins) UIManager::ins->OnQuestPause();
}

void GameManager::QuestResume() {
    if (Ads::ins) Ads::ins->HideRectBanner();
    engine::Time::SetTimeScale(1.0);
    if (UIManager::ins) UIManager::ins->OnQuestResume();
}

void GameManager::Home() {
    // The time scale is left alone: the menu sets it back when it starts.
    if (Ads::ins) Ads::ins->HideRectBanner();
    engine::SceneManager::LoadScene("Menu");
}

void GameManager::Next() {
    if (Ads::ins) Ads::ins->HideRectBanner();
    engine::Time::SetTimeScale(1.0);
    // Reloading the active scene starts a new run from the saved quest number: the following quest
    // after a win, the same one after a loss.
    const std::string scene = engine::SceneManager::activeSceneName();
    engine::SceneManager::LoadScene(scene);
}

void GameManager::DoubleRewardOnQuestComplete() {
    engine::Log::Info("Double Reward On Quest Complete");
    // Only requests the video; nothing is doubled until OnDoubleRewardClaimed is called.
    if (Ads::ins) Ads::ins->ShowRVideo(UserReward::RewardType::doubleCoins);
}

void GameManager::OnDoubleRewardClaimed() {
    if (UIManager::ins) UIManager::ins->OnDoubleReward();
}

void GameManager::RemoveAI(const shared* controller) {
    // A null pointer would match every empty reference in the list and erase those too.
    if (!controller) return;
    std::erase_if(currentAllAI,
                  [controller](const engine::Ref<shared>& ai) { return ai.get() == controller; });
}

}  // namespace game

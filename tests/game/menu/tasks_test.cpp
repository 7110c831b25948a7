// The daily task panel: progress from the saved counters, claiming, the next draw, where its
// GO button leads, and the badge on the hub.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/FlushWatch.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/hud/RewardPanel.h"
#include "game/menu/DailyTaskManager.h"
#include "game/menu/NotifyMark.h"
#include "game/menu/Task.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"
#include "game/text/DataTexts.h"

namespace game {
namespace {

using Type = Tasks::Type;

// The time step of one frame at 60 frames a second, used for every frame these tests run.
constexpr double kFrame = 1.0 / 60.0;
// The action label is white while the task can be claimed and black while it is still open.
constexpr glm::vec4 kWhiteLabel{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBlackLabel{0.0f, 0.0f, 0.0f, 1.0f};

// Builds a task definition. The name matters to the kind task, which uses it to find its counter,
// and the other types leave it empty.
Tasks Def(Type type, int target, int reward = 300, std::string name = {}) {
    Tasks task;
    task.type = type;
    task.targetName = std::move(name);
    task.targetCount = target;
    task.rewardAmount = reward;
    return task;
}

// The menu as the task panel meets it: the hub, the park with its "Appear", the reward pop-up,
// a badge, and the task panel itself, hidden until `Open()`.
class TaskPanel : public ::testing::Test {
protected:
    // Gives every test an empty in-memory store before anything is built. Tests with several cases
    // install another one for each case.
    TaskPanel() {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    }

    engine::Object* Obj(std::string name, engine::Object* parent = nullptr, bool active = true) {
        engine::Object* object = engine::Object::Create(std::move(name), parent);
        object->SetActive(active);
        return object;
    }
    engine::Text* Label(std::string name, engine::Object* parent) {
        return Obj(std::move(name), parent)->AddComponent<engine::Text>();
    }

    // The definitions are moved into the task. With withRewardPanel false the scene has no
    // RewardPanel at all, which is how the claim without a pop-up is tested.
    void Build(std::vector<Tasks> definitions, bool withRewardPanel = true) {
        hub = Obj("Menu");
        // Both badges start hidden, so a visible one was switched on by the code under test. They
        // differ in type: this one follows the daily task, while the park's keeps the default
        // type.
        badge = Obj("Badge", hub, false);
        badge->AddComponent<NotifyMark>(
            [](NotifyMark& m) { m.type = NotifyMark::NotificationType::quest; });
        parkBadge = Obj("ParkBadge", hub, false);
        parkBadge->AddComponent<NotifyMark>();
        park = Obj("Park");
        parkCanvas = park->AddComponent<engine::Canvas>();
        // The park is hidden by its canvas and not by deactivating its object, so tests look at
        // the canvas to tell whether the park is showing.
        parkCanvas->SetEnabled(false);
        parkAnimator = park->AddComponent<engine::Animator>([](engine::Animator& a) {
            a.AddState("Idle", 1.0f, true);
            a.AddState("Appear", 0.3f, false, "Idle");
            a.entryState = "Idle";
        });
        if (withRewardPanel) {
            // This local hides the member label of the same name until the block ends. Below the
            // block, reward means the label on the task panel again.
            engine::Object* reward = Obj("Reward");
            popup = Obj("Popup", reward, false);
            rewardAmount = Label("Amount", popup);
            rewardPanel = reward->AddComponent<RewardPanel>([&](RewardPanel& r) {
                r.rewardPanel = popup;
                r.rewardTxt = rewardAmount;
            });
        }
        // The panel is inactive when the task component is added, so the task and its badge must
        // be able to work before the panel has been opened once.
        panel = Obj("Tasks", nullptr, false);
        engine::Object* action = Obj("Action", panel);
        action->AddComponent<engine::Image>();
        // Neither the task nor the manager is handed this button, so it has to be found below the
        // panel. The Close button is a second one there that must not be taken for it.
        actionButton = action->AddComponent<engine::Button>();
        actionLabel = Label("Label", action);
        engine::Object* close = Obj("Close", panel);
        close->AddComponent<engine::Button>();
        highlight = Obj("Highlight", panel);
        sentence = Label("Sentence", panel);
        progress = Label("Progress", panel);
        reward = Label("Reward", panel);
        task = panel->AddComponent<Task>([&](Task& t) {
            t.taskTxt = sentence;
            t.rewardTxt = reward;
            t.progressTxt = progress;
            t.highlighter = highlight;
            t.claimSprite = claim;
            t.notAvailableSprite = open;
            t.tasks = std::move(definitions);
        });
        manager = Obj("DailyTasks")->AddComponent<DailyTaskManager>([&](DailyTaskManager& m) {
            m.park = park;
            m.dailyTasks = panel;
            m.menu = hub;
        });
        RunFrames(1);
    }

    // Everything built goes, so the next case builds a fresh menu.
    void Clear() {
        // Destroys every root object, not just the panel, since the hub, park, badges and managers
        // would otherwise meet their doubles in the next case. The pointers in the fixture are
        // stale until Build runs again.
        for (engine::Object* root : engine.Roots()) engine::Destroy(root);
        RunFrames(1);
    }
    // Activating the panel is what makes it read the counters again. A test that changes a counter
    // while the panel is open has to hide it first for the new number to show.
    void Open() { panel->SetActive(true); }
    void Press() { actionButton->onClick.Invoke(); }
    const std::shared_ptr<const engine::Sprite>& ButtonSprite() const {
        return actionButton->object().GetComponent<engine::Image>()->sprite;
    }
    // Checks everything that tells an open task from a claimable one: flag, label, colour and
    // sprite. A panel that switched just some of them would fail.
    void ExpectOpen(const std::string& shown, const std::string& what) {
        EXPECT_EQ(progress->text, shown) << what;
        EXPECT_FALSE(task->isCompleted) << what;
        EXPECT_EQ(actionLabel->text, "GO for it") << what;
        EXPECT_EQ(actionLabel->color, kBlackLabel) << what;
        EXPECT_EQ(ButtonSprite(), open) << what;
    }
    // The count is shown as it is, without a cap at the target, so a call may well expect "7/5".
    void ExpectClaimable(const std::string& shown, const std::string& what) {
        EXPECT_EQ(progress->text, shown) << what;
        EXPECT_TRUE(task->isCompleted) << what;
        EXPECT_EQ(actionLabel->text, "Claim") << what;
        EXPECT_EQ(actionLabel->color, kWhiteLabel) << what;
        EXPECT_EQ(ButtonSprite(), claim) << what;
    }
    void RunFrames(int count) { engine.RunFrames(count, kFrame); }

    engine::Engine engine;
    // Sprites are compared by pointer, so the button has to hold this very object and not another
    // sprite with the same name.
    std::shared_ptr<const engine::Sprite> claim = engine::Sprite::Make("Claim", 64, 64);
    std::shared_ptr<const engine::Sprite> open = engine::Sprite::Make("Open", 64, 64);
    engine::Object* hub = nullptr;
    engine::Object* badge = nullptr;
    engine::Object* parkBadge = nullptr;
    engine::Object* park = nullptr;
    engine::Canvas* parkCanvas = nullptr;
    engine::Animator* parkAnimator = nullptr;
    engine::Object* popup = nullptr;
    engine::Text* rewardAmount = nullptr;
    RewardPanel* rewardPanel = nullptr;
    engine::Object* panel = nullptr;
    engine::Button* actionButton = nullptr;
    engine::Text* actionLabel = nullptr;
    engine::Object* highlight = nullptr;
    engine::Text* sentence = nullptr;
    engine::Text* progress = nullptr;
    engine::Text* reward = nullptr;
    Task* task = nullptr;
    DailyTaskManager* manager = nullptr;
};

// Each type is taken one step short of its target, then to the target, then through a claim. The
// sentences are compared letter for letter, trailing space included.
TEST_F(TaskPanel, EachTypeReadsItsOwnCounterAndSaysWhatToDo) {
    struct Case {
        Tasks definition;
        std::function<void(int)> count;
        const char* sentence;
    };
    const Case cases[] = {
        {Def(Type::killAny, 5), GlobalData::SetKillCount_Local, "Kill Any 5 Dinosaurs"},
        {Def(Type::killByName, 3, 300, "Raptor"),
         [](int n) { engine::Prefs::SetInt("RaptorKilled", n); }, "Kill 3 Raptor"},
        {Def(Type::winStreak, 4), GlobalData::SetWinStreak_Local,
         "Complete 4 Quests without lossing "},
        {Def(Type::earnCoins, 1000), GlobalData::SetQuestCoins,
         "Earn 1000 Coins by completing quests"},
        {Def(Type::softPurchase_any, 1), GlobalData::SetSoftPurchase_Any,
         "Purchase any player in dino park"},
        {Def(Type::softPurchase_upgrade, 2), GlobalData::SetSoftPurchase_Upgrade,
         "Upgrade any player in dino park"},
    };
    for (const Case& c : cases) {
        const std::string what = c.sentence;
        const int target = c.definition.targetCount;
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        // Every other counter is full, so only the task's own can explain what shows.
        for (const Case& other : cases) {
            // 5000 is above every target here, so a task that read a wrong counter would show as
            // claimable at once.
            if (&other != &c) other.count(5000);
        }
        c.count(target - 1);
        Build({c.definition});
        Open();
        EXPECT_EQ(sentence->text, c.sentence) << what;
        EXPECT_EQ(reward->text, "300") << what;
        ExpectOpen(std::to_string(target - 1) + "/" + std::to_string(target), what);
        EXPECT_FALSE(badge->activeSelf()) << what;

        c.count(target);
        // Asked while the panel still shows the old count: the answer must come from the saved
        // counter, not from what was last drawn. Hiding and reopening then brings the texts up to
        // date.
        EXPECT_TRUE(task->IsClaimable()) << what;
        panel->SetActive(false);
        Open();
        ExpectClaimable(std::to_string(target) + "/" + std::to_string(target), what);
        Press();
        EXPECT_EQ(task->GetTargetProgress(), 0) << what << ": the claim takes its target off";
        Clear();
    }
}

// Follows one task through both meanings of its button. At 4 of 5 it leads back to the hub without
// showing the park, and at 5 of 5 it claims.
TEST_F(TaskPanel, AnOpenTaskGoesBackToTheMenuAndAFinishedOneIsClaimedThroughTheRewardPopUp) {
    GlobalData::SetKillCount_Local(4);
    GlobalData::SetCoins(100);
    Build({Def(Type::killAny, 5, 250)});
    Open();
    ExpectOpen("4/5", "4 of 5");
    Press();
    EXPECT_FALSE(panel->activeSelf()) << "GO closes the task panel";
    EXPECT_TRUE(hub->activeSelf()) << "over the menu, where quests start";
    EXPECT_FALSE(parkCanvas->enabled());

    GlobalData::SetKillCount_Local(5);
    Open();
    ExpectClaimable("5/5", "5 of 5");
    EXPECT_TRUE(highlight->activeSelf());
    Press();
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(rewardAmount->text, "250");
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_EQ(GlobalData::KillCount_Local(), 0);
    // With one definition in the list the draw can only give 0, so the panel must show the same
    // task again, now at "0/5".
    EXPECT_EQ(Task::currentTask(), 0) << "the only definition is drawn again";
    ExpectOpen("0/5", "the next task");
    // Claiming takes the five kills off right away, but the 250 coins wait for the confirmation,
    // which brings 100 to 350.
    EXPECT_EQ(GlobalData::Coins(), 100) << "paid only once confirmed";
    rewardPanel->ConfirmReward();
    EXPECT_EQ(GlobalData::Coins(), 350);
}

// A claim subtracts the target instead of resetting the counter: 12 kills less 5 leave 7, 1200
// coins less 1000 leave 200, and 4 raptors less 3 leave 1.
TEST_F(TaskPanel, ProgressBeyondTheTargetCarriesOver) {
    struct Case {
        Tasks definition;
        std::function<void(int)> count;
        std::function<int()> counter;
        int before, after;
    };
    const Case cases[] = {
        {Def(Type::killAny, 5), GlobalData::SetKillCount_Local, GlobalData::KillCount_Local, 12, 7},
        {Def(Type::earnCoins, 1000), GlobalData::SetQuestCoins, GlobalData::QuestCoins, 1200, 200},
        {Def(Type::killByName, 3, 300, "Raptor"),
         [](int n) { GlobalData::SetKillByName("Raptor", n); },
         [] { return engine::Prefs::GetInt("RaptorKilled", -1); }, 4, 1},
    };
    for (const Case& c : cases) {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        c.count(c.before);
        Build({c.definition});
        Open();
        Press();
        EXPECT_EQ(c.counter(), c.after) << c.before;
        // Drawn again, the same task is at once claimable once more when enough is left.
        EXPECT_EQ(task->isCompleted, c.after >= c.definition.targetCount) << c.before;
        EXPECT_EQ(progress->text,
                  std::to_string(c.after) + "/" + std::to_string(c.definition.targetCount));
        Clear();
    }
}

// The single definition is drawn again with 7 kills left, so the button must still read "Claim"
// straight after a claim.
TEST_F(TaskPanel, TwelveKillsClaimedLeaveSevenAndTheSameTaskAtOnceClaimable) {
    GlobalData::SetKillCount_Local(12);
    Build({Def(Type::killAny, 5)});
    Open();
    Press();
    EXPECT_EQ(GlobalData::KillCount_Local(), 7);
    ExpectClaimable("7/5", "drawn again");
}

TEST_F(TaskPanel, AKindTaskShowsTheKindsOwnNameAndCountsItsInternalName) {
    Translation velociraptor;
    // Every language gets the same name first, then Japanese gets its own, so picking the wrong
    // language would show.
    velociraptor.fill("Velociraptor");
    velociraptor[static_cast<std::size_t>(Languages::japanese)] = "ヴェロキラプトル";
    SetDataTexts({{"Raptor", velociraptor}});
    GlobalData::SetLanguageID(static_cast<int>(Languages::English));
    engine::Prefs::SetInt("RaptorKilled", 2);
    // A general kill count of 50 would complete the task, so "2/3" proves that the kind's own
    // counter is read, under its internal name.
    GlobalData::SetKillCount_Local(50);
    Build({Def(Type::killByName, 3, 300, "Raptor")});
    Open();
    EXPECT_EQ(sentence->text, "Kill 3 Velociraptor");
    ExpectOpen("2/3", "RaptorKilled");
    // The texts outlive this test's menu. Leaving them set would turn "Raptor" into "Velociraptor"
    // in other tests that expect the internal name.
    SetDataTexts({});
}

TEST_F(TaskPanel, TheNextTaskIsDrawnFromTheWholeListTheSameOneIncluded) {
    // A claim costs at most 3 kills, so 90 claims use at most 270 of the 1000 and every press in
    // the loop is a claim.
    GlobalData::SetKillCount_Local(1000);
    Build({Def(Type::killAny, 1), Def(Type::killAny, 2), Def(Type::killAny, 3)});
    Open();
    std::vector<int> drawn(3, 0);
    for (int claim = 0; claim < 90; ++claim) {
        Press();
        const int index = Task::currentTask();
        // These stop the test at once, because the index is used to address drawn two steps later.
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++drawn[static_cast<std::size_t>(index)];
        // Definition n has a target of n + 1, so the sentence shows whether the panel displays the
        // definition that was drawn and saved.
        EXPECT_EQ(sentence->text, "Kill Any " + std::to_string(index + 1) + " Dinosaurs");
    }
    // If the three are drawn evenly, the chance of missing one in 90 draws is about 4 in 10^16, so
    // a zero means that a definition is left out.
    for (int index = 0; index < 3; ++index) EXPECT_GT(drawn[index], 0) << index;
}

TEST_F(TaskPanel, GoOnAParkTaskShowsTheParkWithItsAppearance) {
    // Both park tasks have nothing counted yet, so the button acts as GO. It must hide the hub and
    // the panel and enable the park's canvas.
    for (Type type : {Type::softPurchase_upgrade, Type::softPurchase_any}) {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        Build({Def(type, 1)});
        Open();
        RunFrames(1);
        Press();
        EXPECT_FALSE(hub->activeSelf());
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(parkCanvas->enabled());
        // Checked without a frame after the press, since "Appear" lasts 0.3 s and then returns to
        // "Idle".
        EXPECT_EQ(parkAnimator->currentStateName(), "Appear");
        Clear();
    }
}

TEST_F(TaskPanel, ASavedTaskOutsideTheListReadsAsTheFirstAndIsKeptUntilAClaim) {
    // The list has two definitions, so 2 is the first index past the end, and 7 and -1 lie further
    // out on either side.
    for (int saved : {2, 7, -1}) {
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        Task::SetcurrentTask(saved);
        // Completes the first definition and leaves the kill task at 0 of 9, so both the panel and
        // the badge are claimable only if they fall back to the first.
        GlobalData::SetWinStreak_Local(1);
        Build({Def(Type::winStreak, 1), Def(Type::killAny, 9)});
        Open();
        EXPECT_EQ(sentence->text, "Complete 1 Quests without lossing ") << saved;
        ExpectClaimable("1/1", std::to_string(saved));
        EXPECT_TRUE(badge->activeSelf()) << saved;
        EXPECT_EQ(Task::currentTask(), saved) << "nothing is written before a claim";
        Press();
        EXPECT_EQ(GlobalData::WinStreak_Local(), 0) << saved;
        // The claim writes a newly drawn index, which must lie inside the list again.
        EXPECT_GE(Task::currentTask(), 0);
        EXPECT_LT(Task::currentTask(), 2);
        Clear();
    }
}

TEST_F(TaskPanel, ConfirmingTheRewardFlushesTheClaimWithItsCoins) {
    // The callback describes what the store holds, and each flush keeps that description. Reading
    // both numbers in one string shows whether they reached the same flush.
    auto store = std::make_unique<engine::store_test::FlushWatch>([](const engine::PrefsStore&) {
        return "kills " + std::to_string(GlobalData::KillCount_Local()) + ", coins " +
               std::to_string(GlobalData::Coins());
    });
    // The store is moved into Prefs on the next line, so this pointer is the test's remaining way
    // to the recorded flushes.
    auto* watch = store.get();
    engine::Prefs::Install(std::move(store));
    GlobalData::SetKillCount_Local(6);
    Build({Def(Type::killAny, 5, 250)});
    Open();
    Press();
    rewardPanel->ConfirmReward();
    ASSERT_FALSE(watch->flushes.empty());
    // 6 kills less the target of 5 leave 1, and the 250 coins are there as well. A last flush
    // holding just one of the two would mean that the claim and its payment could be saved apart.
    EXPECT_EQ(watch->flushes.back().held, "kills 1, coins 250");
}

// Without a pop-up there is nothing to confirm, so the balance stays at 10. The target is still
// taken: 1500 less 1000 leaves "500/1000".
TEST_F(TaskPanel, AClaimWithoutTheRewardPanelStillTakesTheTargetAndPaysNothing) {
    GlobalData::SetQuestCoins(1500);
    GlobalData::SetCoins(10);
    Build({Def(Type::earnCoins, 1000, 500)}, false);
    Open();
    Press();
    EXPECT_EQ(GlobalData::QuestCoins(), 500);
    EXPECT_EQ(GlobalData::Coins(), 10);
    ExpectOpen("500/1000", "the next task");
}

TEST_F(TaskPanel, TheBadgeShowsWhileTheTaskCanBeClaimedBeforeThePanelEverOpens) {
    GlobalData::SetSoftPurchase_Any(0);
    Build({Def(Type::softPurchase_any, 1)});
    EXPECT_FALSE(badge->activeSelf());
    // A purchase in the park, with the menu open.
    GlobalData::SetSoftPurchase_Any(1);
    // Nothing tells the badge about the purchase, so it has to notice the changed counter by
    // itself within this time, with the panel still closed.
    engine.RunSeconds(1.1, kFrame);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_FALSE(parkBadge->activeSelf()) << "the park's badge is not the task's to drive";
    Open();
    ExpectClaimable("1/1", "the purchase since");
    Press();
    // No frame runs after the claim, so the badge must go out as part of it and not at its next
    // look at the counter.
    EXPECT_FALSE(badge->activeSelf()) << "claimed";
}

}  // namespace
}  // namespace game

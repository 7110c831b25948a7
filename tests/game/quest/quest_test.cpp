/*
 * Sets up small quests through the QuestWorld fixture and checks both the lists the quest builds
 * and what the player sees on the HUD panels. A test fills in `quest` first and then calls
 * Start(), because the lists and slots are built from those settings. Kills and the
 * EnemiesOnComplete and EnemiesOnFail calls then change that state, and the panels are read back
 * by child index. A kind's slot number is its position in uniqueEnemies on each panel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuestWorld.h"

namespace game {
namespace {

using questtest::ChildOf;
using questtest::QuestWorld;
using questtest::SpriteOf;
using questtest::TextOf;
using Names = std::vector<std::string>;

TEST_F(QuestWorld, ChildrenOfOneKindAreCountedTogetherOnTheInstructionsAndCounters) {
    quest.enemies = {{.kind = "Allo"}, {.kind = "Bronto"}, {.kind = "Allo"}};
    Start();

    EXPECT_EQ(q().enemies, (Names{"Allo", "Bronto", "Allo"}));
    // These lists run in parallel: entry 0 is Allo, listed twice and not yet killed, and entry 1
    // is Bronto, listed once.
    EXPECT_EQ(q().uniqueEnemies, (Names{"Allo", "Bronto"}));
    EXPECT_EQ(q().uniqueEnemiesInNumber, (std::vector<int>{2, 1}));
    EXPECT_EQ(q().crosspondingUniqueEnemiesKilled, (std::vector<int>{0, 0}));
    EXPECT_EQ(q().enemiesGo.size(), 3u);
    ASSERT_EQ(q().uniqueEnemiesGo.size(), 2u);
    EXPECT_TRUE(q().uniqueEnemiesGo[0]->IsDormant()) << "the kind's template, not a live enemy";
    EXPECT_EQ(gm().currentAllAI.size(), 3u);
    EXPECT_TRUE(hud().instructionPanel->activeSelf());

    const struct {
        std::size_t slot;
        const char* instruction;
        const char* counter;
        const char* picture;
    } slots[] = {{0, "Allo\n(2x)", "0/2", "AlloPic"}, {1, "Bronto\n(1x)", "0/1", "BrontoPic"}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.slot);
        engine::Object* instruction = ChildOf(*instructions, s.slot);
        engine::Object* counter = ChildOf(*counters, s.slot);
        EXPECT_TRUE(instruction->activeSelf());
        EXPECT_EQ(TextOf(ChildOf(*instruction, 0)), s.instruction);
        EXPECT_EQ(SpriteOf(instruction), s.picture);
        EXPECT_TRUE(counter->activeSelf());
        EXPECT_EQ(counter->transform().localScale(), glm::vec3(1.0f));
        EXPECT_EQ(SpriteOf(ChildOf(*counter, 0)), s.picture);
        EXPECT_EQ(TextOf(ChildOf(*counter, 1)), s.counter);
    }
    // Two kinds fill slots 0 and 1, so the next one must stay hidden.
    EXPECT_FALSE(ChildOf(*instructions, 2)->activeSelf());

    Frames(1);
    Kill(Enemy(0));
    // A kill takes one entry out of the list, not the whole kind: the first Allo goes and the
    // second stays behind Bronto.
    EXPECT_EQ(q().enemies, (Names{"Bronto", "Allo"}));
    EXPECT_EQ(TextOf(ChildOf(*ChildOf(*counters, 0), 1)), "1/2");
    EXPECT_EQ(TextOf(ChildOf(*ChildOf(*counters, 1), 1)), "0/1");
}

TEST_F(QuestWorld, AKindWithoutATemplateLeavesItsSlotsHiddenAndTheOthersInPlace) {
    quest.enemies = {{.kind = "Ceratops"}, {.kind = "Diplo"}};
    quest.kindsWithoutTemplate = {"Ceratops"};
    Start();

    // Only Diplo has a template, so this list has one entry while Diplo's slot is still number 1.
    // The two indexes must not be mixed up.
    ASSERT_EQ(q().uniqueEnemiesGo.size(), 1u);
    EXPECT_FALSE(ChildOf(*instructions, 0)->activeSelf());
    EXPECT_FALSE(ChildOf(*counters, 0)->activeSelf());
    // The text is written even though the slot is hidden.
    EXPECT_EQ(TextOf(ChildOf(*ChildOf(*instructions, 0), 0)), "Ceratops\n(1x)");
    EXPECT_TRUE(ChildOf(*counters, 1)->activeSelf());
    EXPECT_EQ(SpriteOf(ChildOf(*instructions, 1)), "DiploPic");

    q().EnemiesOnComplete();
    EXPECT_FALSE(ChildOf(*completeSlots, 0)->activeSelf());
    EXPECT_TRUE(ChildOf(*completeSlots, 1)->activeSelf());
    EXPECT_EQ(SpriteOf(ChildOf(*completeSlots, 1)), "DiploPic");
}

TEST_F(QuestWorld, ABonusLevelBuildsNoListAndShowsOnlyTheBonusPanel) {
    quest.bonus = true;
    // An enemy is listed on purpose, so the empty lists below come from the bonus flag and not
    // from an empty quest.
    quest.enemies = {{.kind = "Allo"}};
    Start();

    EXPECT_TRUE(q().enemies.empty());
    EXPECT_TRUE(q().uniqueEnemies.empty());
    EXPECT_TRUE(gm().currentAllAI.empty());
    EXPECT_FALSE(hud().instructionPanel->activeSelf());
    EXPECT_TRUE(hud().bonusInstructionPanel->activeSelf());
    // Both calls must cope with empty lists and leave the first slots hidden.
    q().EnemiesOnComplete();
    q().EnemiesOnFail();
    EXPECT_FALSE(ChildOf(*completeSlots, 0)->activeSelf());
    EXPECT_FALSE(ChildOf(*failSlots, 0)->activeSelf());
}

TEST_F(QuestWorld, TheFailurePanelMarksAKindYesOnlyWhenAllOfItWereKilled) {
    quest.enemies = {{.kind = "Allo"}, {.kind = "Allo"}, {.kind = "Bronto"}};
    Start();
    Frames(1);

    // Refreshes the panel at each call, then reads the mark in the first child of slot 0 (Allo)
    // and slot 1 (Bronto).
    auto marks = [this] {
        q().EnemiesOnFail();
        return Names{SpriteOf(ChildOf(*ChildOf(*failSlots, 0), 0)),
                     SpriteOf(ChildOf(*ChildOf(*failSlots, 1), 0))};
    };
    EXPECT_EQ(marks(), (Names{"no", "no"}));
    // This is the only Bronto, so one kill of one turns its mark. Enemy numbers do not shift after
    // a kill: 0 and 1 are still the two Allos.
    Kill(Enemy(2));
    EXPECT_EQ(marks(), (Names{"no", "yes"}));
    Kill(Enemy(0));
    EXPECT_EQ(marks(), (Names{"no", "yes"})) << "one of two is not all";
    Kill(Enemy(1));
    EXPECT_EQ(marks(), (Names{"yes", "yes"}));

    engine::Object* slot = ChildOf(*failSlots, 0);
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(slot->transform().localScale(), glm::vec3(-1.0f));
    EXPECT_EQ(SpriteOf(slot), "AlloPic");
}

TEST_F(QuestWorld, StartingTheQuestActivatesEveryListedEnemyAndShowsTheControls) {
    quest.enemies = {{.kind = "Allo"}, {.kind = "Bronto"}};
    Start();
    Frames(1);
    // The enemies already exist after a frame but wait until EnableEnemies.
    EXPECT_FALSE(Enemy(0).isActive);
    EXPECT_FALSE(hud().mainControls->activeSelf());

    gm().EnableEnemies();
    EXPECT_TRUE(Enemy(0).isActive);
    EXPECT_TRUE(Enemy(1).isActive);
    EXPECT_TRUE(hud().mainControls->activeSelf());
}

}  // namespace
}  // namespace game

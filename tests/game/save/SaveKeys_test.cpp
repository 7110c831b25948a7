/*
 * Pins the exact text of the keys under which progress is stored, since a key that changes no
 * longer finds the value saved under the old one. One table compares each built key with its
 * literal.
 */
#include "game/save/SaveKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace game {
namespace {

TEST(SaveKeys, BuildTheStoredKeysByteExact) {
    // Numbered keys end in the plain decimal number, so Car(0) gives "Car0" and 12 is not padded.
    // Killed works the other way round and puts the name before its suffix.
    const struct {
        std::string built;
        std::string_view expected;
    } cases[] = {
        {SaveKeys::Car(0), "Car0"},
        {SaveKeys::CarVideos_watched(12), "CarVideos_watched12"},
        {SaveKeys::health_pref(3), "health_pref3"},
        {SaveKeys::damage_pref(3), "damage_pref3"},
        {SaveKeys::attackSpeed_pref(3), "attackSpeed_pref3"},
        {SaveKeys::range_pref(3), "range_pref3"},
        {SaveKeys::Health(3), "Health3"},
        {SaveKeys::Damage(3), "Damage3"},
        {SaveKeys::AttackSpeed(3), "AttackSpeed3"},
        {SaveKeys::Range(3), "Range3"},
        {SaveKeys::CutScene(3), "CutScene3"},
        {SaveKeys::Killed("Trex(Clone)"), "Trex(Clone)Killed"},
        // Plain keys of the roster, HUD, profile and daily task: a rename would orphan old saves.
        {std::string(SaveKeys::LoopNum), "LoopNum"},
        {std::string(SaveKeys::LevelNum), "LevelNum"},
        {std::string(SaveKeys::ProfileID), "ProfileID"},
        {std::string(SaveKeys::ProfileName), "ProfileName"},
        {std::string(SaveKeys::currentTask), "currentTask"},
        {std::string(SaveKeys::DefaultProfileName), "Player"},
    };
    // EXPECT lets the loop go on, so one run reports all the keys that differ.
    for (const auto& c : cases) {
        EXPECT_EQ(c.built, c.expected);
    }
}

}  // namespace
}  // namespace game

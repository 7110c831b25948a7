/*
 * Checks how the saved game maps onto preference keys: which key each property uses, what it reads
 * when nothing is stored, and that a write touches that key alone. A table of type-erased
 * properties feeds two parameterized tests, while the stats that depend on the selected dinosaur
 * and the kill counts by name have tests of their own. All of them share the static Prefs store,
 * which the fixture replaces before each test.
 */
#include "game/save/GlobalData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/store/Prefs.h"

namespace game {
namespace {

using engine::Prefs;
using engine::PrefValue;

class SaveTest : public ::testing::Test {
protected:
    // A new in-memory store for each test keeps one test's keys from showing up in the next one's
    // Stored().
    void SetUp() override { Prefs::Install(engine::PrefsStore::OpenInMemory()); }
    static std::vector<engine::PrefEntry> Stored() { return Prefs::Store().List(); }
};

/// One GlobalData property, type-erased so that int and float ones share a table.
struct Property {
    std::string_view key;  // its key on a fresh install (PlayerID 0)
    // A double holds the int defaults and 0.5 exactly, so the tests can compare with ==.
    double freshValue;
    bool isFloat;
    // Plain function pointers are enough here, since the lambdas that fill them capture nothing.
    double (*get)();
    void (*set)(double);
};

// GoogleTest finds this by argument-dependent lookup and prints the key of a failing property
// instead of its raw bytes.
void PrintTo(const Property& property, std::ostream* os) {
    *os << property.key;
}

// The accessors are template arguments, not function arguments, so the lambdas can name them
// without a capture and still convert to function pointers. The getter's return type decides both
// isFloat and the cast made before a write.
template <auto Get, auto Set>
Property MakeProperty(std::string_view key, double freshValue) {
    using T = decltype(Get());
    return {key, freshValue, std::is_same_v<T, float>, [] { return static_cast<double>(Get()); },
            [](double value) { Set(static_cast<T>(value)); }};
}

// Pastes the setter's name from the getter's: Coins gives &GlobalData::Coins and
// &GlobalData::SetCoins. The key is passed separately because it can differ, as "GameCoins" does.
#define PROPERTY(Name, key, freshValue) \
    MakeProperty<&GlobalData::Name, &GlobalData::Set##Name>(key, freshValue)

// Each key also becomes a test name, so keys must be unique and hold only letters, digits and
// underscores. The four stats carry the 0 of the default PlayerID.
const Property kProperties[] = {
    PROPERTY(QuestId, "QuestId", 0),
    PROPERTY(QuestId_Global, "QuestOverAllId", 0),
    PROPERTY(PlayerID, "PlayerID", 0),
    PROPERTY(Coins, "GameCoins", 0),
    PROPERTY(XP, "XP", 0),
    PROPERTY(GameRated, "GameRated", 0),
    PROPERTY(FirstOpen, "FirstOpen", 0),
    PROPERTY(IsDayTime, "IsDayTime", 1),
    PROPERTY(TutorialLevel, "TutorialLevel", 0),
    PROPERTY(FreezAttacks, "FreezAttacks", 2),
    PROPERTY(TotalUpgrades, "PlayerUpgrades", 0),
    PROPERTY(TotalPlayerPurchased, "PlayerPurchases", 0),
    PROPERTY(Health, "Health0", 40),
    PROPERTY(Damage, "Damage0", 40),
    PROPERTY(AttackSpeed, "AttackSpeed0", 40),
    PROPERTY(Range, "Range0", 40),
    PROPERTY(QuestCoins, "QuestCoins", 0),
    PROPERTY(WinStreak_Global, "WinStreak_Global", 0),
    PROPERTY(WinStreak_Local, "WinStreak_Local", 0),
    PROPERTY(KillCount_Global, "KillCount_Global", 0),
    PROPERTY(KillCount_Local, "KillCount_Local", 0),
    PROPERTY(SoftPurchase_Any, "SoftPurchase", 0),
    PROPERTY(SoftPurchase_Upgrade, "SoftPurchase_Upgrade", 0),
    PROPERTY(sfxVolume, "sfxVolume", 0.5),
    PROPERTY(musicVolume, "musicVolume", 0.5),
    PROPERTY(sensitivity, "sensitivity", 0.5),
    PROPERTY(qualityLevel, "qualityLevel", 0),
    PROPERTY(LanguageID, "Language", 0),
    PROPERTY(UserConsent, "UserConsent", 0),
};

#undef PROPERTY

class GlobalDataProperty : public SaveTest, public ::testing::WithParamInterface<Property> {};

TEST_P(GlobalDataProperty, FreshInstallReadsTheDefaultAndStoresNothing) {
    EXPECT_EQ(GetParam().get(), GetParam().freshValue);
    // Reading a default must not write it back to the store.
    EXPECT_TRUE(Stored().empty());
}

TEST_P(GlobalDataProperty, WritesOnlyItsKeyUnclampedAndRereadsTheStoreAtEveryGet) {
    const Property& property = GetParam();
    // Out of any sensible range on purpose: a negative count, a volume above 1.
    const PrefValue written = property.isFloat ? PrefValue(7.5f) : PrefValue(std::int32_t{-7});
    // 7.5 and the 0.25 below are exact in a float, so no tolerance is needed.
    property.set(property.isFloat ? 7.5 : -7);

    const auto stored = Stored();
    // Stops here on a wrong count, because the next lines read stored[0].
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].key, property.key);
    EXPECT_EQ(stored[0].value, written);
    EXPECT_EQ(property.get(), property.isFloat ? 7.5 : -7);

    // Changes the value behind GlobalData's back: a getter that kept its own copy would still give
    // 7.5 or -7.
    if (property.isFloat) {
        Prefs::SetFloat(property.key, 0.25f);
    } else {
        Prefs::SetInt(property.key, 11);
    }
    EXPECT_EQ(property.get(), property.isFloat ? 0.25 : 11);
}

INSTANTIATE_TEST_SUITE_P(All, GlobalDataProperty, ::testing::ValuesIn(kProperties),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(SaveTest, AppliedStatsFollowTheSelectedDinosaur) {
    const struct {
        std::string_view prefix;
        int (*get)();
        void (*set)(int);
    } stats[] = {
        {"Health", &GlobalData::Health, &GlobalData::SetHealth},
        {"Damage", &GlobalData::Damage, &GlobalData::SetDamage},
        {"AttackSpeed", &GlobalData::AttackSpeed, &GlobalData::SetAttackSpeed},
        {"Range", &GlobalData::Range, &GlobalData::SetRange},
    };
    for (const auto& stat : stats) {
        SCOPED_TRACE(stat.prefix);
        const std::string key3 = std::string(stat.prefix) + "3";
        const std::string key4 = std::string(stat.prefix) + "4";

        GlobalData::SetPlayerID(3);
        stat.set(55);
        // The fallback of -1 tells a missing key from a stored value.
        EXPECT_EQ(Prefs::GetInt(key3, -1), 55);

        // Dinosaur 4 has nothing stored, so it reads 40 and not the 55 of dinosaur 3, and the read
        // leaves no key behind.
        GlobalData::SetPlayerID(4);
        EXPECT_EQ(stat.get(), 40);
        EXPECT_FALSE(Prefs::HasKey(key4));

        GlobalData::SetPlayerID(3);
        EXPECT_EQ(stat.get(), 55);
    }
}

TEST_F(SaveTest, KillByNameStartsFromZeroAndAddsSignedCounts) {
    EXPECT_EQ(GlobalData::GetKillByName("Trex"), 0);
    EXPECT_TRUE(Stored().empty());

    // The setter adds to the stored count instead of replacing it: 0 + 7 - 5 leaves 2.
    GlobalData::SetKillByName("Trex", 7);
    GlobalData::SetKillByName("Trex", -5);  // a claimed task takes its target back
    EXPECT_EQ(Prefs::GetInt("TrexKilled", -1), 2);
    EXPECT_EQ(GlobalData::GetKillByName("Trex"), 2);
}

TEST_F(SaveTest, KillByNameCountsEachNameUnderItsOwnKey) {
    GlobalData::SetKillByName("Trex", 1);
    // The "(Clone)" part stays in the key, so this name is counted apart from any plain "Raptor".
    GlobalData::SetKillByName("Raptor(Clone)", 1);
    GlobalData::SetKillByName("Raptor(Clone)", 1);

    EXPECT_EQ(Stored().size(), 2u);
    EXPECT_EQ(Prefs::GetInt("TrexKilled", -1), 1);
    EXPECT_EQ(Prefs::GetInt("Raptor(Clone)Killed", -1), 2);
    EXPECT_EQ(GlobalData::GetKillByName("Raptor(Clone)"), 2);
}

}  // namespace
}  // namespace game

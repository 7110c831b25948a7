// What every store promises, checked on the file store and on the in-memory one alike.

#include "engine/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace engine::store_test {
namespace {

using ::testing::IsEmpty;

// Runs the same checks on a file store and on an in-memory one, with kFile choosing at compile
// time what Reopen does. Tests act on store_, then hand a check to NowAndAfterReopen, which runs
// it on the live store and again after Reopen. For a file the second run shows what reached the
// disk; in memory it repeats on the same store.
struct FileBacked {
    static constexpr bool kFile = true;
};
struct MemoryBacked {
    static constexpr bool kFile = false;
};

template <class Backing>
class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }
    // Closes the store before looking at the log, so that an error logged by the closing itself
    // also fails the test.
    void TearDown() override {
        store_.reset();
        EXPECT_THAT(log_.Errors(), IsEmpty());
    }

    /// The file store reads everything back from disk; the memory store has nothing to reopen.
    void Reopen() {
        if constexpr (Backing::kFile) {
            // Assignment alone would open the new store before destroying the old one, leaving two
            // on the same file at once.
            store_.reset();
            store_ = PrefsStore::OpenFile(dir_ / "prefs.sqlite");
            ASSERT_EQ(store_->Path(), dir_ / "prefs.sqlite");
        } else if (!store_) {
            // Made once, by SetUp; later calls keep it, since a new memory store would start
            // empty.
            store_ = PrefsStore::OpenInMemory();
        }
    }

    /// Each check runs on the live store and again after a reopen.
    template <class Check>
    void NowAndAfterReopen(Check check) {
        {
            SCOPED_TRACE("before reopen");
            check(*store_);
        }
        Reopen();
        SCOPED_TRACE("after reopen");
        check(*store_);
    }

    // Members are destroyed in reverse order: the store goes before its directory, and the log
    // capture outlasts both.
    LogCapture log_;
    TempDir dir_;
    std::unique_ptr<PrefsStore> store_;
};

using Backings = ::testing::Types<FileBacked, MemoryBacked>;
TYPED_TEST_SUITE(PrefsStoreTest, Backings);

// Defaults no case stores, one per kind, in variant order.
const PrefValue kDefaults[] = {std::int32_t{-777}, 77.25f, std::string("<default>")};

// kind is an index into the variant: 0 int, 1 float, otherwise string. A read that finds no value
// of that kind is recognised by getting the kDefaults entry back.
PrefValue ReadAs(const PrefsStore& store, std::string_view key, std::size_t kind) {
    switch (kind) {
        case 0:
            return store.GetInt(key, std::get<0>(kDefaults[0]));
        case 1:
            return store.GetFloat(key, std::get<1>(kDefaults[1]));
        default:
            return store.GetString(key, std::get<2>(kDefaults[2]));
    }
}

// Keys must be distinct, as the size of List is compared with this table. The explicit length 3
// keeps the bytes after the inner nul.
const std::vector<PrefEntry> kRoundTrips = {
    {"int.zero", 0},
    {"int.negative", -42},
    {"int.min", std::numeric_limits<std::int32_t>::min()},
    {"int.max", std::numeric_limits<std::int32_t>::max()},
    {"float.tenth", 0.1f},
    {"float.negative-zero", -0.0f},
    {"float.smallest", std::numeric_limits<float>::denorm_min()},
    {"float.max", std::numeric_limits<float>::max()},
    {"float.minus-infinity", -std::numeric_limits<float>::infinity()},
    {"float.nan", std::numeric_limits<float>::quiet_NaN()},
    {"string.empty", ""},
    {"string.unicode", "恐竜 🦖 ديناصور ไดโนเสาร์"},
    {"string.inner-nul", std::string("a\0b", 3)},
    {"'); DROP TABLE prefs; --", "it's \"quoted\"; --"},
    {"", "under the empty key"},
    {"ключ", 7},
};

TYPED_TEST(PrefsStoreTest, EachKindReadsBackExactlyAndOnlyAsItsKind) {
    for (const auto& entry : kRoundTrips) Set(*this->store_, entry);
    this->NowAndAfterReopen([](const PrefsStore& store) {
        for (const auto& entry : kRoundTrips) {
            SCOPED_TRACE(entry.key);
            EXPECT_TRUE(store.HasKey(entry.key));
            for (std::size_t kind = 0; kind < std::size(kDefaults); ++kind) {
                // For "int.zero", kind 0 expects the stored 0, kind 1 expects 77.25 and kind 2
                // "<default>": nothing is converted between kinds.
                const PrefValue& expected =
                    kind == entry.value.index() ? entry.value : kDefaults[kind];
                EXPECT_TRUE(Same(ReadAs(store, entry.key, kind), expected))
                    << "read as kind " << kind;
            }
        }
        auto sorted = kRoundTrips;
        // List is expected in std::string order, which compares unsigned bytes: the empty key
        // comes first and the Cyrillic one last.
        std::ranges::sort(sorted, {}, &PrefEntry::key);
        const auto listed = store.List();
        ASSERT_EQ(listed.size(), sorted.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            EXPECT_EQ(listed[i].key, sorted[i].key);
            EXPECT_TRUE(Same(listed[i].value, sorted[i].value)) << sorted[i].key;
        }
    });
}

TYPED_TEST(PrefsStoreTest, AbsentKeyYieldsTheDefaultAndStoresNothing) {
    // The reads go first, so that a default stored by one of them would show in HasKey or List
    // below.
    for (std::size_t kind = 0; kind < std::size(kDefaults); ++kind) {
        EXPECT_TRUE(Same(ReadAs(*this->store_, "missing", kind), kDefaults[kind]));
    }
    this->NowAndAfterReopen([](const PrefsStore& store) {
        EXPECT_FALSE(store.HasKey("missing"));
        EXPECT_THAT(store.List(), IsEmpty());
    });
}

TYPED_TEST(PrefsStoreTest, WriteReplacesBothValueAndKind) {
    // Each write changes the kind of the one before. After "Rex", a read as int must give -777 and
    // not the earlier 3.
    const PrefEntry writes[] = {{"dino", 3}, {"dino", "Rex"}, {"dino", 2.5f}, {"dino", -1}};
    for (const auto& write : writes) {
        Set(*this->store_, write);
        this->NowAndAfterReopen([&](const PrefsStore& store) {
            for (std::size_t kind = 0; kind < std::size(kDefaults); ++kind) {
                const PrefValue& expected =
                    kind == write.value.index() ? write.value : kDefaults[kind];
                EXPECT_TRUE(Same(ReadAs(store, "dino", kind), expected)) << "read as kind " << kind;
            }
            EXPECT_EQ(store.List().size(), 1u);
        });
    }
}

TYPED_TEST(PrefsStoreTest, DeleteAllEmptiesTheStoreForGood) {
    // No flush separates these writes from DeleteAll, so one still waiting must not reappear after
    // the reopen.
    for (const auto& entry : kRoundTrips) Set(*this->store_, entry);
    this->store_->DeleteAll();
    this->NowAndAfterReopen([](const PrefsStore& store) {
        EXPECT_THAT(store.List(), IsEmpty());
        EXPECT_FALSE(store.HasKey("int.max"));
    });
    this->store_->SetInt("coins", 5);
    this->NowAndAfterReopen(
        [](const PrefsStore& store) { EXPECT_EQ(store.GetInt("coins", 0), 5); });
}

}  // namespace
}  // namespace engine::store_test

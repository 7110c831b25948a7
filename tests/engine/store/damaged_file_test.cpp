// A file that is not a whole store of ours goes aside, and the game goes on with a fresh one.

#include "engine/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <regex>

namespace engine::store_test {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Spoils a real store file in one way per case, reopens it, and checks that the bad file moves
// aside with its bytes intact while an empty store opens at the old path. WriteStore makes the
// file, an entry of kDamages spoils it, and DamagedFile runs the same checks on each result, then
// opens the path once more to see that the new file lasts. Two further tests cover a write-ahead
// log lying beside the bad file and two bad files in a row. The store must be closed before it is
// damaged, or part of its data would still be in the log.
constexpr std::size_t kPage = 4096;

/// A real store with a few pages of data, closed so that everything is in the main file.
void WriteStore(const fs::path& path) {
    auto store = PrefsStore::OpenFile(path);
    for (int i = 0; i < 300; ++i) {
        // 300 values of 60 bytes make 18000 bytes, more than the four pages (16384 bytes) asserted
        // below.
        store->SetString("entry." + std::to_string(i), std::string(60, char('a' + i % 26)));
    }
    store.reset();
    ASSERT_FALSE(fs::exists(WithSuffix(path, "-wal")))
        << "the closing checkpoint left a log behind";
    // The patches below reach into the third and fourth pages, at offsets 8192 and 12288, so both
    // must exist.
    ASSERT_GT(fs::file_size(path), 4 * kPage);
}

// Rewrites the whole file with `change` applied to each byte of the range. A range past the end
// makes at() throw, so a patch cannot miss the file unnoticed.
void Patch(const fs::path& path, std::size_t offset, std::size_t length,
           const std::function<char(char)>& change) {
    std::string bytes = ReadFile(path);
    for (std::size_t i = offset; i < offset + length; ++i) bytes.at(i) = change(bytes.at(i));
    WriteFile(path, bytes);
}

// Opens without the store's own code. sqlite3_open creates a missing file, which the cases that
// remove the store first rely on.
void Sql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
    static const std::regex name(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z(-\d+)?)");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The whole name must match, so a log moved along, ending in "Z-wal", is not counted,
        // while a numbered copy ending in "Z-1" is.
        if (std::regex_match(entry.path().filename().string(), name)) found.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting gives the callers stable indices.
    std::ranges::sort(found);
    return found;
}

// `apply` gets the path of a whole, closed store and may replace it with something that is not a
// regular file.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
};

const Damage kDamages[] = {
    {"zero-length file", [](const fs::path& p) { fs::resize_file(p, 0); }},
    {"truncated mid-page",
     [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2 + 100); }},
    {"bad header", [](const fs::path& p) { Patch(p, 0, 16, [](char) { return 'X'; }); }},
    {"zeroed page", [](const fs::path& p) { Patch(p, 2 * kPage, kPage, [](char) { return 0; }); }},
    {"flipped bytes in a page",
     [](const fs::path& p) { Patch(p, 3 * kPage, 16, [](char c) { return char(~c); }); }},
    // Reads never look at the free-page count, so only the check at open sees this.
    {"flipped bytes in the header's free-page count",
     [](const fs::path& p) { Patch(p, 36, 4, [](char c) { return char(~c); }); }},
    {"not a database", [](const fs::path& p) { WriteFile(p, "this is not a database\n"); }},
    {"another application's database",
     [](const fs::path& p) {
         // Without the removal, the SQL would run inside the store's own database instead of a new
         // one.
         fs::remove(p);
         // Its own "meta" table happens to look like ours: only the marker tells.
         Sql(p,
             "CREATE TABLE meta (key TEXT PRIMARY KEY, value);"
             "INSERT INTO meta VALUES ('schema', 1);"
             "CREATE TABLE scores (name TEXT, score INTEGER);"
             "INSERT INTO scores VALUES ('a', 1);");
     }},
    {"emptied database",
     [](const fs::path& p) {
         // Setting the version writes a header, so this is a valid database with no tables, unlike
         // the zero-length file.
         fs::remove(p);
         Sql(p, "PRAGMA user_version = 1;");
     }},
    {"marker without the schema row", [](const fs::path& p) { Sql(p, "DELETE FROM meta;"); }},
    // Not a file at all: a first run must not take these for a missing store and replace them.
    {"dangling link",
     [](const fs::path& p) {
         // The link's target is never made, so a check that follows links reports that nothing is
         // there.
         fs::remove(p);
         fs::create_symlink(WithSuffix(p, ".gone"), p);
     }},
    {"directory",
     [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, GoesAsideWithItsBytesAndOneErrorLine) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    WriteStore(path);
    GetParam().apply(path);
    const std::string damagedBytes = ReadFile(path);
    {
        LogCapture log;
        auto store = PrefsStore::OpenFile(path);
        EXPECT_EQ(store->Path(), path);
        EXPECT_THAT(store->List(), IsEmpty());

        const auto aside = AsideFiles(dir.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damagedBytes);
        const auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], AllOf(HasSubstr(path.string()), HasSubstr(aside[0].string())));
        // No flush follows: the store's destructor at the end of this scope must make the write
        // durable.
        store->SetInt("coins", 9);
    }
    // The second open must find a sound file: the value is there, nothing more goes aside and no
    // error is logged.
    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("coins", 0), 9);
    EXPECT_EQ(AsideFiles(dir.path()).size(), 1u);
    EXPECT_THAT(log.Errors(), IsEmpty());
}

// Test names may hold only letters, digits and underscores, so "truncated mid-page" becomes
// "TruncatedMidPage". An apostrophe is dropped without starting a word.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    bool wordStart = true;
    for (char c : std::string_view(info.param.name)) {
        if (std::isalnum(c)) name += wordStart ? char(std::toupper(c)) : c;
        wordStart = c == ' ' || c == '-';
    }
    return name;
});

TEST(DamagedFileWithLog, TheLogGoesAlongAndIsNotAppliedToTheFreshFile) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    const fs::path wal = WithSuffix(path, "-wal");
    std::string walBytes;
    {
        // The huge checkpoint limit keeps the commits in the log instead of moving them into the
        // main file.
        auto store = PrefsStore::OpenFile(path, {.vfs = {}, .checkpointPages = 1 << 30});
        for (int i = 0; i < 50; ++i) {
            store->SetInt("score." + std::to_string(i), i);
            ASSERT_TRUE(store->Flush(kFlushWait));  // a commit of its own, as a slow game makes
        }
        walBytes = ReadFile(wal);  // as a crash would leave it
    }
    // Each commit appends at least one whole page and a frame header, so 50 commits exceed 50
    // pages.
    ASSERT_GT(walBytes.size(), 50 * kPage);
    WriteFile(path, "this is not a database\n");
    // The close above ended the log, so its saved bytes are put back beside the junk file.
    WriteFile(wal, walBytes);

    LogCapture log;
    auto store = PrefsStore::OpenFile(path);
    EXPECT_THAT(store->List(), IsEmpty());
    EXPECT_EQ(log.Errors().size(), 1u);
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The log takes the aside file's name plus "-wal", so SQLite would still see the two as a
    // pair.
    EXPECT_EQ(ReadFile(WithSuffix(aside[0], "-wal")), walBytes);
    store->SetInt("coins", 1);
    store.reset();
    EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
    // Only "coins" may be listed; a replayed log would bring back the "score." keys.
    EXPECT_EQ(PrefsStore::OpenFile(path)->List().size(), 1u);
}

TEST(DamagedFileTwice, EachCopyKeepsItsOwnName) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    LogCapture log;
    for (const char* junk : {"first junk", "second junk"}) {
        WriteFile(path, junk);
        // The returned store is a temporary, closed before the next round overwrites the file.
        // Both rounds can fall within one second, where the time in the name is the same.
        PrefsStore::OpenFile(path);
    }
    const auto aside = AsideFiles(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    // Compared as a sorted set, since which copy gets which name does not matter here.
    std::ranges::sort(contents);
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk", "second junk"}));
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace engine::store_test

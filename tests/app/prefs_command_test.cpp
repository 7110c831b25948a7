// The developers' "prefs" subcommand: what it prints, and what its exit code says.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the real entry point in-process against a temporary root made afresh for each test, so
// stored values cannot leak from one test to the next.
class PrefsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string of
        // our own.
        std::string pattern = (fs::temp_directory_path() / "dino-prefs-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
    }
    void TearDown() override {
        fs::remove_all(root_);
        engine::Log::SetEcho(true);
    }

    // Both streams are emptied first, so what a test reads afterwards comes from the latest run
    // alone.
    int Run(std::vector<std::string> args, const fs::path& data) {
        args.push_back("--data-dir");
        args.push_back(data.string());
        out_.str("");
        err_.str("");
        return app::Main(args, out_, err_);
    }

    fs::path root_;
    std::ostringstream out_, err_;
};

TEST_F(PrefsCommand, GetTellsAStoredValueFromTheDefaultTheGameReads) {
    const fs::path data = root_ / "data";
    ASSERT_EQ(Run({"prefs", "set", "QuestId", "int", "3"}, data), 0);
    struct Case {
        const char* key;
        int code;
        const char* printed;
    };
    // One key is stored and the others fall back to defaults. Health4 has a default while plain
    // Health is no key at all, so a numbered name counts with its number.
    const Case cases[] = {
        {"QuestId", 0, "3\n"},
        {"GameCoins", 0, "0 (default, not stored)\n"},
        {"FreezAttacks", 0, "2 (default, not stored)\n"},
        {"sfxVolume", 0, "0.5 (default, not stored)\n"},
        {"Health4", 0, "40 (default, not stored)\n"},
        {"ProfileName", 0, "Player (default, not stored)\n"},
        {"Car7", 0, "0 (default, not stored)\n"},
        {"NoSuchKey", 1, ""},
        {"Health", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Run({"prefs", "get", c.key}, data), c.code);
        EXPECT_EQ(out_.str(), c.printed);
        if (c.code != 0) {
            EXPECT_THAT(err_.str(), HasSubstr("no key"));
        }
    }
}

TEST_F(PrefsCommand, ListAndGetShowControlBytesEscaped) {
    const fs::path data = root_ / "data";
    // The backslash in the value is doubled on output, which keeps a typed \x07 distinct from an
    // escaped control byte.
    ASSERT_EQ(Run({"prefs", "set", "bad\x1b[2Jkey", "string", "a\\b\x07\n"}, data), 0);
    ASSERT_EQ(Run({"prefs", "list"}, data), 0);
    EXPECT_EQ(out_.str(), "bad\\x1b[2Jkey\tstring\ta\\\\b\\x07\\x0a\n");
    ASSERT_EQ(Run({"prefs", "get", "bad\x1b[2Jkey"}, data), 0);
    EXPECT_EQ(out_.str(), "a\\\\b\\x07\\x0a\n");
}

TEST_F(PrefsCommand, AWriteThatDoesNotLandFailsTheCommand) {
    // A plain file where the data directory should be: the store cannot be made there.
    std::ofstream(root_ / "blocker") << "a plain file";
    // A path below a plain file cannot be created by any user, root included, which permission
    // bits would not ensure.
    const fs::path data = root_ / "blocker" / "data";
    EXPECT_EQ(Run({"prefs", "set", "QuestId", "int", "3"}, data), 1);
    EXPECT_THAT(err_.str(), HasSubstr("not saved"));
    EXPECT_EQ(Run({"prefs", "reset"}, data), 1);
    EXPECT_EQ(out_.str(), "");

    // The same command succeeds once the file is gone, so the path was what made it fail.
    fs::remove(root_ / "blocker");
    EXPECT_EQ(Run({"prefs", "set", "QuestId", "int", "3"}, data), 0);
    EXPECT_EQ(err_.str(), "");
}

}  // namespace

// The static front and where the game's data lives.

#include "engine/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine::store_test {
namespace {

// Prefs forwards to one process-wide store that Install replaces, null bringing back an in-memory
// one. The test begins and ends with Install(nullptr), so that it neither inherits another test's
// store nor leaves its own behind.
TEST(Prefs, ServesFromAnInMemoryStoreUntilOneIsInstalled) {
    Prefs::Install(nullptr);
    EXPECT_EQ(Prefs::GetInt("coins"), 0);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.0f);
    EXPECT_EQ(Prefs::GetString("name"), "");
    Prefs::SetInt("coins", 4);
    EXPECT_TRUE(Prefs::HasKey("coins"));
    EXPECT_TRUE(Prefs::Store().Path().empty());

    auto installed = PrefsStore::OpenInMemory();
    installed->SetString("name", "Rex");
    // Taken before the move, which leaves installed null; Prefs owns the store from then on.
    PrefsStore* expected = installed.get();
    Prefs::Install(std::move(installed));
    EXPECT_EQ(&Prefs::Store(), expected);
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Prefs::GetString("name", "?"), "Rex");
    Prefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(expected->GetFloat("volume", 0.0f), 0.5f);
    Prefs::Install(nullptr);
}

/// Sets or unsets an environment variable for its lifetime.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied, because a later setenv may change the text that getenv points to.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null unsets the variable, while an empty string sets it to empty; the last two cases
        // below differ in just this.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsOverrideThenXdgThenHome) {
    struct Case {
        const char* override;
        const char* xdg;
        const char* expected;
    };
    // A relative XDG_DATA_HOME is passed over like an empty or unset one. The override is used as
    // it stands, while the fallbacks gain a dino-island directory.
    const Case cases[] = {
        {"/srv/dino", "/xdg", "/srv/dino"},
        {"", "/xdg", "/xdg/dino-island"},
        {"", "relative/xdg", "/home/rex/.local/share/dino-island"},
        {"", "", "/home/rex/.local/share/dino-island"},
        {"", nullptr, "/home/rex/.local/share/dino-island"},
    };
    ScopedEnv home("HOME", "/home/rex");
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataDirectory(c.override), std::filesystem::path(c.expected))
            << "override '" << c.override << "', XDG_DATA_HOME " << (c.xdg ? c.xdg : "unset");
    }
}

}  // namespace
}  // namespace engine::store_test

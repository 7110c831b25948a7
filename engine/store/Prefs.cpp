/*
 * Keeps one process-wide store and forwards the static calls to it, creating an in-memory store on
 * first use if none is installed. Installing a store also ties the engine's save moments to a
 * flush. Separately, the saved-data directory is worked out from the override, the environment or
 * the user database.
 */
#include "engine/store/Prefs.h"

#include "engine/core/SaveMoments.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Installed() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

}  // namespace

void Prefs::Install(std::unique_ptr<PrefsStore> store) {
    // Destroys the store held before, so a reference from Store() must not be kept across this
    // call; values set in the old store are not carried over.
    Installed() = std::move(store);
    // The engine's save moments (an app pause, a scene change) flush with the short budget.
    SaveMoments::Install([] { Prefs::Flush(); });
}

PrefsStore& Prefs::Store() {
    auto& store = Installed();
    if (!store) store = PrefsStore::OpenInMemory();
    return *store;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, std::int32_t value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

bool Prefs::Flush(std::chrono::milliseconds budget) {
    return Store().Flush(budget);
}
PrefsBacklog Prefs::Backlog() {
    return Store().Backlog();
}

std::filesystem::path DataDirectory(const std::filesystem::path& override) {
    // Used as given, without the app's folder appended.
    if (!override.empty()) return override;
    constexpr const char* kAppDir = "dino-island";
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) {
        std::filesystem::path base(xdg);
        // An empty value is not absolute either, so it too falls through to the home directory.
        if (base.is_absolute()) return base / kAppDir;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = getpwuid(getuid());
        home = user ? user->pw_dir : nullptr;
    }
    // With no home from either source, the result is relative to the working directory:
    // ./.local/share/dino-island.
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / kAppDir;
}

}  // namespace engine

/*
 * Runs the prefs subcommand against the engine's preference store. The second word picks the verb,
 * and each verb also demands its exact number of words, so a missing or extra word falls through
 * to the usage line. Results go to out and complaints to err. The exit code is 0 on success, 1 for
 * an absent key or a change that did not reach the file, and 2 for words that make no sense.
 */
#include <ostream>

#include "app/App.h"
#include "app/console/PrefsText.h"
#include "game/save/GlobalData.h"

namespace app {
namespace {

/// Makes a change durable before the command reports; false, with the reason on `err`, when
/// the file did not take it.
bool Saved(engine::PrefsStore& store, std::string_view what, std::ostream& err) {
    if (store.Flush(engine::Prefs::kQuitFlush)) return true;
    // Asked only after a failed flush: the store's own error text comes first, then an unreadable
    // file, and otherwise the time limit is given as the reason.
    const engine::PrefsBacklog backlog = store.Backlog();
    const std::string why = !backlog.error.empty() ? backlog.error
                            : backlog.unread       ? "the file cannot be read"
                                                   : "the file did not take it in time";
    err << "dino-island: " << what << " is not saved in " << store.Path().string() << " (" << why
        << ")\n";
    return false;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    engine::PrefsStore& store = engine::Prefs::Store();
    const std::string verb = words.size() > 1 ? words[1] : "";
    if (verb == "list" && words.size() == 2) {
        for (const auto& entry : store.List()) {
            out << Printable(entry.key) << "\t" << TypeName(entry.value) << "\t"
                << Printable(FormatValue(entry.value)) << "\n";
        }
        return 0;
    }
    if (verb == "get" && words.size() == 3) {
        if (auto value = FindValue(store, words[2])) {
            out << Printable(FormatValue(*value)) << "\n";
            return 0;
        }
        // A tester must tell a fresh value from a missing one, and see what the game reads.
        if (auto fallback = game::GlobalData::DefaultOf(words[2])) {
            out << Printable(FormatValue(*fallback)) << " (default, not stored)\n";
            return 0;
        }
        err << "dino-island: no key \"" << Printable(words[2]) << "\" in " << store.Path().string()
            << "\n";
        return 1;
    }
    if (verb == "set" && words.size() == 5) {
        std::string error;
        auto value = ParseValue(words[3], words[4], error);
        if (!value) {
            err << "dino-island: prefs set " << words[2] << ": " << error << "\n";
            return 2;
        }
        // Reached only once the value has parsed, so a bad type or value leaves the store as it
        // was.
        StoreValue(store, words[2], *value);
        return Saved(store, "prefs set " + words[2], err) ? 0 : 1;
    }
    if (verb == "reset" && words.size() == 2) {
        // Counted before DeleteAll empties the list, for the report below.
        std::size_t count = store.List().size();
        store.DeleteAll();
        if (!Saved(store, "prefs reset", err)) return 1;
        out << "removed " << count << " keys from " << store.Path().string() << "\n";
        return 0;
    }
    err << "dino-island: usage: dino-island prefs list | get KEY | set KEY int|float|string VALUE "
           "| reset\n";
    return 2;
}

}  // namespace app

#include <ostream>

#include "app/App.h"
#include "app/console/PrefsText.h"

namespace app {

int RunPrefsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
    engine::PrefsStore& store = engine::Prefs::Store();
    const std::string verb = words.size() > 1 ? words[1] : "";
    if (verb == "list" && words.size() == 2) {
        for (const auto& entry : store.List()) {
            out << entry.key << "\t" << TypeName(entry.value) << "\t" << FormatValue(entry.value)
                << "\n";
        }
        return 0;
    }
    if (verb == "get" && words.size() == 3) {
        auto value = FindValue(store, words[2]);
        if (!value) {
            err << "dino-island: no key \"" << words[2] << "\" in " << store.Path().string()
                << "\n";
            return 1;
        }
        out << FormatValue(*value) << "\n";
        return 0;
    }
    if (verb == "set" && words.size() == 5) {
        std::string error;
        auto value = ParseValue(words[3], words[4], error);
        if (!value) {
            err << "dino-island: prefs set " << words[2] << ": " << error << "\n";
            return 2;
        }
        StoreValue(store, words[2], *value);
        return 0;
    }
    if (verb == "reset" && words.size() == 2) {
        std::size_t count = store.List().size();
        store.DeleteAll();
        out << "removed " << count << " keys from " << store.Path().string() << "\n";
        return 0;
    }
    err << "dino-island: usage: dino-island prefs list | get KEY | set KEY int|float|string VALUE "
           "| reset\n";
    return 2;
}

}  // namespace app

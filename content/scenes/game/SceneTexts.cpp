/*
 * Attaches translations to texts that are already built: each entry's path finds the object below
 * the root, and its key finds the translation.
 */
#include "content/scenes/game/SceneTexts.h"

#include <string>

#include "content/prefabs/GamePrefabs.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/text/LanguageUpdater.h"

namespace game::scene {

void AddTranslations(engine::Object& root, std::span<const TranslatedText> texts) {
    const GameData& data = RegisteredGameData();
    for (const TranslatedText& entry : texts) {
        engine::Object* object = root.Find(entry.path);
        // The object must exist and carry a Text; otherwise the entry is logged and the rest still
        // get their turn.
        if (!object || !object->GetComponent<engine::Text>()) {
            engine::Log::Error(root.name + ": no text at \"" + std::string(entry.path) +
                               "\" to translate");
            continue;
        }
        // Hand-made test data may carry no translations; the shipped data is checked to.
        const Translation* translation = data.FindTranslation(entry.key);
        if (!translation) continue;
        object->AddComponent<LanguageUpdater>([translation](LanguageUpdater& updater) {
            // The loop index serves as both the language's number and its place in the
            // translation, so the two orders must agree.
            for (int n = 0; n < kLanguageCount; ++n) {
                updater.languages.push_back({n, (*translation)[static_cast<std::size_t>(n)]});
            }
        });
    }
}

}  // namespace game::scene

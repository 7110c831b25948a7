#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
enum class CjkRegion : std::uint8_t;
}  // namespace engine

namespace game {

/// The region whose type Han characters take for language number `language`: Japanese and
/// Korean their own, every other language the Chinese forms.
engine::CjkRegion HanRegionOf(int language);

/// One language's wording of a text.
struct LanguageText {
    int langauge = 0;  // the language number the entry is written for
    std::string translation;
};

/// Writes the saved language's wording into a text each time the text is switched on.
class LanguageUpdater : public engine::Component {
public:
    /// One entry per language, by language number: entry n is used for language n.
    std::vector<LanguageText> languages;
    /// The text to write; when not set, the text on the same object, found on activation.
    engine::Ref<engine::Text> txt;

    void OnActivate() override;
    /// An empty entry, or a saved language with no entry, leaves the scene's own text standing.
    void UpdateText();
};

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::text {

/// Embedding levels of one paragraph, one per character, by the Unicode bidirectional
/// algorithm: even runs left to right, odd right to left. The paragraph takes the direction of
/// its first strong letter (left to right when it has none); spaces at its end go back to its
/// level.
struct BidiParagraph {
    std::uint8_t baseLevel = 0;
    std::vector<std::uint8_t> levels;
};

BidiParagraph ResolveBidi(std::u32string_view paragraph);

/// The order in which to draw runs of the given levels from left to right: from the highest
/// level down to the lowest odd one, every stretch at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& runLevels);

/// Where a line may break, one flag a character: true when a line may start at it. Words are
/// kept whole (Thai ones found by dictionary, as Thai writes no spaces), CJK breaks between
/// characters, a line starts after its spaces, and closing marks never start a line.
std::vector<bool> LineBreakOpportunities(std::u32string_view paragraph);

}  // namespace engine::text

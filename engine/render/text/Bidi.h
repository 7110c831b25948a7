#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::text {

/// Embedding levels of one paragraph, one per character: even runs left to right, odd right to
/// left. The paragraph takes the direction of its first strong letter (left to right when it
/// has none). Within right-to-left text, numbers and Latin words stay left to right, and the
/// spaces and punctuation between two runs of one direction go with them. Explicit embedding
/// controls are not read: the game's texts do not use them.
struct BidiParagraph {
    std::uint8_t baseLevel = 0;
    std::vector<std::uint8_t> levels;
};

BidiParagraph ResolveBidi(std::u32string_view paragraph);

/// The order in which to draw runs of the given levels from left to right: from the highest
/// level down to the lowest odd one, every stretch at that level or above is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& runLevels);

}  // namespace engine::text

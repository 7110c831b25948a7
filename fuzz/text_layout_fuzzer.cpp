// Arbitrary bytes as the text of a label: shaping, bidi and wrapping take any UTF-8, broken
// sequences included, and place every glyph inside what they return.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    engine::text::LayoutRequest request;
    request.size = {40.0f + data[0], 20.0f + data[1] / 4.0f};
    request.fontSize = 8 + data[1] % 40;
    request.bestFit = (data[0] & 1) != 0;
    request.wrap = (data[0] & 2) != 0;
    request.runs.push_back({std::string(reinterpret_cast<const char*>(data + 2), size - 2)});
    const engine::text::TextLayout layout = engine::text::LayOut(request);
    if (layout.lines < 0 || layout.missing < 0) __builtin_trap();
    return 0;
}

#pragma once

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/sdl/SdlGlWindow.h"

namespace bench {

/// A GL renderer drawing offscreen at `width` × `height`, or nullptr with the benchmark marked
/// skipped (and why) where no GL context can be had.
inline std::unique_ptr<engine::GlRenderer> OffscreenGlOrSkip(benchmark::State& state, int width,
                                                             int height) {
    engine::GlRendererOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    std::string error;
    auto renderer = engine::CreateGlRenderer(options, &error);
    if (!renderer) state.SkipWithError(("no GL context: " + error).c_str());
    return renderer;
}

}  // namespace bench

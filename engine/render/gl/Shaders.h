#pragma once

#include <string>
#include <vector>

namespace engine::gl {

/// A built-in program's two stages, without their version line.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

/// Every program the renderer draws with: the materials' shaders by their names, and the
/// renderer's own ("Hidden/...").
const std::vector<ShaderSource>& BuiltInShaders();

/// The stage with the version line and precisions of desktop GLSL 3.30 or of GLSL ES 3.00.
std::string WithHeader(const std::string& body, bool es);

}  // namespace engine::gl

#pragma once

#include <cstdint>

namespace engine {

class Engine;

/// Draws the current state of the world at the end of each frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(Engine& engine) = 0;
};

/// The headless renderer: draws nothing and counts the frames it was asked to draw.
class NullRenderer final : public Renderer {
public:
    void Render(Engine&) override { ++framesRendered_; }
    std::uint64_t framesRendered() const { return framesRendered_; }

private:
    std::uint64_t framesRendered_ = 0;
};

}  // namespace engine

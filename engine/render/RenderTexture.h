#pragma once

#include <cstdint>

#include "engine/render/Resource.h"

namespace engine {

/// A picture the renderer draws into instead of the screen: a camera's target, or a step of a
/// chain of full-screen passes. It holds only its shape; each renderer keeps the GPU storage,
/// made on first use and dropped once the texture is gone.
class RenderTexture {
public:
    RenderTexture(int width, int height, bool depth = true);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Whether it has a depth attachment, so a camera can draw geometry into it.
    bool hasDepth() const { return depth_; }
    /// Changes the size; the contents are lost.
    void Resize(int width, int height);

    ResourceStamp stamp;

private:
    int width_;
    int height_;
    bool depth_;
};

}  // namespace engine

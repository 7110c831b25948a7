#pragma once

namespace engine {

class Engine;

/// What draws the world at the end of each frame (step 8), once every hook has run. The engine
/// owns one if it is given one; the renderers are the ones there are. An engine with none draws
/// nothing, which is all a test of objects and hooks needs.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void Render(Engine& engine) = 0;
};

}  // namespace engine

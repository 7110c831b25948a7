#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace app {

/// The frame-time readout in the window's corner: milliseconds per frame and frames per second,
/// averaged over a quarter of a second of real time so the numbers can be read.
class FrameTimeOverlay : public engine::Component {
public:
    static constexpr double kAveragingSeconds = 0.25;

    engine::Ref<engine::Text> text;

    /// Its own canvas over everything else, kept across scene loads and hidden until shown.
    static FrameTimeOverlay* Create();
    /// "16.7 ms  60 fps".
    static std::string Format(double secondsPerFrame);

    void OnFrame() override;

private:
    double seconds_ = 0.0;
    int frames_ = 0;
};

}  // namespace app

#pragma once

namespace engine {

/// The drawable surface. Headless it is a fixed 1920 × 1080 pixels at 160 dpi (density 1); the
/// window client sets the real values when its window appears or changes.
class Screen {
public:
    static constexpr int kHeadlessWidth = 1920;
    static constexpr int kHeadlessHeight = 1080;
    static constexpr float kHeadlessDpi = 160.0f;
    /// The dpi at which one density-independent pixel is one pixel.
    static constexpr float kBaselineDpi = 160.0f;

    /// Pixels.
    static int width();
    static int height();
    /// Dots per inch.
    static float dpi();
    /// Pixels per density-independent pixel: dpi / 160.
    static float density();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include "engine/ui/RectTransform.h"

namespace engine {

enum class RenderMode {
    /// Covers the screen, drawn over the world.
    ScreenSpace,
    /// A rect placed in the world by its object's transform, like a health bar above a character.
    WorldSpace,
};

enum class ScaleMode {
    /// One UI unit is `scaleFactor` screen pixels.
    ConstantPixelSize,
    /// The UI is laid out at `referenceResolution` and scaled to the screen.
    ScaleWithScreenSize,
    /// One UI unit is `scaleFactor` density-independent pixels: the same size in the hand on a
    /// phone as on a desktop screen.
    ConstantPhysicalSize,
};

/// The root of a UI tree, and its own rect. A screen-space canvas sizes and places itself from
/// the screen size it is given: screen points are pixels from the lower-left corner (y up), and
/// the world below the canvas is the screen. A canvas inside another canvas's tree is an
/// ordinary rect of that tree.
class Canvas : public RectTransform {
public:
    Canvas();

    RenderMode renderMode = RenderMode::ScreenSpace;
    /// Among canvases, a higher order draws on top and takes the pointer first.
    int sortOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 scales by the width's ratio, 1 by the height's, and between blends the two
    /// geometrically, so a screen twice as wide and half as high keeps scale 1 at 0.5.
    float matchWidthOrHeight = 0.5f;

    /// The screen in pixels, and its pixels per density-independent pixel. Everything below
    /// stays on its anchors when they change.
    void SetScreenSize(float width, float height, float density = 1.0f);
    glm::vec2 screenSize() const { return screenSize_; }
    float density() const { return density_; }
    /// Screen pixels per UI unit.
    float effectiveScale() const;
    /// Applies the fields and the screen size to a screen-space root canvas's rect and
    /// transform; any other canvas is left to its transform.
    void Refresh();
    /// No enabled canvas above it.
    bool IsRootCanvas() const;

    void OnActivate() override { Refresh(); }

private:
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    float density_ = 1.0f;
};

}  // namespace engine

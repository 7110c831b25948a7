#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType {
    /// The sprite stretched over the rect.
    Simple,
    /// The sprite's borders kept at their size, its middle stretched.
    Sliced,
    /// Only the part `fillAmount` names is drawn.
    Filled,
};

enum class FillMethod {
    /// Drawn whole, whatever the amount.
    None,
    /// From the left edge.
    Horizontal,
    /// A sweep clockwise from the top, like a cooldown dial.
    Radial360,
};

/// A sprite (or, with none, a flat rect) in the image's colour.
class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;

    /// The filled part, 0..1.
    float fillAmount() const { return fillAmount_; }
    /// Clamps to 0..1; NaN reads as empty.
    void SetFillAmount(float amount);
    /// Sizes the rect to the sprite's native size, whatever its anchors, keeping the pivot in
    /// place. Nothing happens without a sprite or a rect.
    void SetNativeSize();

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

/// A line of text on a canvas.
class Text : public Component {
public:
    std::string text;
};

}  // namespace engine

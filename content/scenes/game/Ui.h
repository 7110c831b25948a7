#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {
class Button;
class Component;
class Image;
class Object;
struct Sprite;
class Text;
}  // namespace engine

namespace game::ui {

/// Where an element sits in its parent: a point anchor with an offset and a size, or stretched
/// over the whole parent with `Fill()`.
struct Place {
    glm::vec2 anchor{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    bool fill = false;

    static Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return {anchor, position, size, false};
    }
    static Place Centre(glm::vec2 position, glm::vec2 size) {
        return {{0.5f, 0.5f}, position, size, false};
    }
    static Place Fill() { return {{0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, true}; }
};

inline constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
inline constexpr glm::vec2 kTop{0.5f, 1.0f};
inline constexpr glm::vec2 kTopRight{1.0f, 1.0f};
inline constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr glm::vec2 kBottom{0.5f, 0.0f};
inline constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

inline constexpr glm::vec4 kPanelColor{0.08f, 0.16f, 0.22f, 0.92f};
inline constexpr glm::vec4 kButtonColor{0.98f, 0.66f, 0.12f, 1.0f};
inline constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
/// Text this big or bigger is drawn in the display face.
inline constexpr int kDisplaySize = 40;

/// An empty rect, placed after its parent, so the anchors are measured against its final rect.
engine::Object* Element(const std::string& name, engine::Object* parent, const Place& place);
engine::Image* AddImage(engine::Object& object, glm::vec4 color,
                        std::shared_ptr<const engine::Sprite> sprite = nullptr);
/// A rect with an image.
engine::Image* ImageAt(const std::string& name, engine::Object* parent, const Place& place,
                       glm::vec4 color, std::shared_ptr<const engine::Sprite> sprite = nullptr);
/// A horizontal fill bar over a dim track; returns the fill.
engine::Image* BarAt(const std::string& name, engine::Object* parent, const Place& place,
                     glm::vec4 color);
engine::Text* TextAt(const std::string& name, engine::Object* parent, const Place& place,
                     const std::string& text, int fontSize);
/// A rounded button with a centred label (omitted when empty) that runs `onClick`.
engine::Button* ButtonAt(const std::string& name, engine::Object* parent, const Place& place,
                         const std::string& label, std::function<void()> onClick);
/// Lets `key` click the button too, as Escape does the pause button; returns the button.
engine::Button* WithKey(engine::Button* button, engine::KeyCode key);
/// Puts the icon named `icon` on `button`, as its last child "Icon": centred on a button without
/// a label, beside the label on a wide button, above it on a square one (the label moves aside).
engine::Image* ButtonIcon(engine::Component& button, const char* icon);
/// A full-screen panel, dimming what lies behind it, switched off until shown.
engine::Object* Panel(const std::string& name, engine::Object* parent);
/// A rounded card behind a panel's contents; make it first, so it draws under them.
engine::Image* Card(engine::Object* panel, glm::vec2 position, glm::vec2 size);
/// The rounded sprite of bars and pills, sliced to any length.
std::shared_ptr<const engine::Sprite> Pill();

}  // namespace game::ui

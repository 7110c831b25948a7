#include "content/scenes/game/Ui.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game::ui {

engine::Object* Element(const std::string& name, engine::Object* parent, const Place& place) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>([&place](engine::RectTransform& r) {
        if (place.fill) {
            r.anchorMin = {0.0f, 0.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.sizeDelta = {0.0f, 0.0f};
        } else {
            r.anchorMin = r.anchorMax = place.anchor;
            r.sizeDelta = place.size;
        }
    });
    rect->SetAnchoredPosition(place.fill ? glm::vec2(0.0f) : place.position);
    return object;
}

engine::Image* AddImage(engine::Object& object, glm::vec4 color,
                        std::shared_ptr<const engine::Sprite> sprite) {
    return object.AddComponent<engine::Image>([&](engine::Image& i) {
        i.color = color;
        i.sprite = std::move(sprite);
        if (i.sprite) i.type = engine::ImageType::Sliced;
    });
}

engine::Image* ImageAt(const std::string& name, engine::Object* parent, const Place& place,
                       glm::vec4 color, std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* image = AddImage(*Element(name, parent, place), color, std::move(sprite));
    image->type = engine::ImageType::Simple;
    return image;
}

engine::Image* BarAt(const std::string& name, engine::Object* parent, const Place& place,
                     glm::vec4 color) {
    engine::Image* track = ImageAt(name, parent, place, {0.0f, 0.0f, 0.0f, 0.55f});
    engine::Image* fill = ImageAt("Fill", &track->object(), Place::Fill(), color);
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    return fill;
}

engine::Text* TextAt(const std::string& name, engine::Object* parent, const Place& place,
                     const std::string& text, int fontSize) {
    engine::Object* object = Element(name, parent, place);
    return object->AddComponent<engine::Text>([&](engine::Text& t) {
        t.text = text;
        t.fontSize = fontSize;
        t.alignment = engine::TextAnchor::MiddleCenter;
        t.color = kTextColor;
        t.raycastTarget = false;
    });
}

engine::Button* ButtonAt(const std::string& name, engine::Object* parent, const Place& place,
                         const std::string& label, std::function<void()> onClick) {
    engine::Object* object = Element(name, parent, place);
    AddImage(*object, kButtonColor, engine::Sprites::Find("RoundedButton"));
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        TextAt("Label", object, Place::Fill(), label, static_cast<int>(place.size.y * 0.4f));
    }
    return button;
}

engine::Button* WithKey(engine::Button* button, engine::KeyCode key) {
    button->object().AddComponent<engine::KeyShortcut>()->key = key;
    return button;
}

engine::Image* ButtonIcon(engine::Component& button, const char* icon) {
    engine::Object& object = button.object();
    const glm::vec2 size = object.GetComponent<engine::RectTransform>()->sizeDelta;
    engine::Text* label = nullptr;
    for (engine::Transform* child : object.transform().children()) {
        if (child->object().name == "Label") label = child->object().GetComponent<engine::Text>();
    }
    Place place = Place::Centre({0.0f, 0.0f}, glm::vec2(std::min(size.x, size.y) * 0.62f));
    if (label) {
        auto* text = label->object().GetComponent<engine::RectTransform>();
        if (size.x > size.y * 1.6f) {
            // The icon leads and the label centres in the room left beside it.
            const float side = size.y * 0.62f;
            const float lead = size.y * 0.2f + side;
            place = Place::Centre({-size.x * 0.5f + size.y * 0.2f + side * 0.5f, 0.0f},
                                  glm::vec2(side));
            text->anchorMin = text->anchorMax = {0.5f, 0.5f};
            text->sizeDelta = {size.x - lead - size.y * 0.1f, size.y};
            text->SetAnchoredPosition({lead * 0.5f, 0.0f});
        } else {
            const float side = size.y * 0.5f;
            place = Place::Centre({0.0f, size.y * 0.12f}, glm::vec2(side));
            text->anchorMin = text->anchorMax = {0.5f, 0.0f};
            text->sizeDelta = {size.x, size.y * 0.3f};
            text->SetAnchoredPosition({0.0f, size.y * 0.17f});
            label->fontSize = static_cast<int>(size.y * 0.2f);
        }
    }
    engine::Image* image = ImageAt("Icon", &object, place, kTextColor, engine::Sprites::Find(icon));
    image->raycastTarget = false;
    return image;
}

engine::Object* Panel(const std::string& name, engine::Object* parent) {
    engine::Object* panel = Element(name, parent, Place::Fill());
    AddImage(*panel, {0.0f, 0.0f, 0.0f, 0.6f});
    panel->SetActive(false);
    return panel;
}

}  // namespace game::ui

/*
 * Builds the UI from small layers: Element makes an object with a placed rect, AddImage and TextAt
 * put a graphic on one, and bars, buttons, panels and cards are put together from those. The
 * makers return the new part so the caller can adjust it further. Image type depends on order:
 * AddImage picks Sliced when it has a sprite, ImageAt sets it back to Simple, and whoever wants
 * slices sets them after that call. ButtonIcon rearranges a finished button and finds its text by
 * the child name "Label", so it has to run after ButtonAt.
 */
#include "content/scenes/game/Ui.h"

#include <algorithm>

#include "content/prefabs/GamePrefabs.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace game::ui {

engine::Object* Element(const std::string& name, engine::Object* parent, const Place& place) {
    engine::Object* object = engine::Object::Create(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>([&place](engine::RectTransform& r) {
        // Anchors on opposite corners with no extra size make the rect match its parent; the
        // anchor, position and size in `place` are ignored.
        if (place.fill) {
            r.anchorMin = {0.0f, 0.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.sizeDelta = {0.0f, 0.0f};
        } else {
            // With both anchors on one point, sizeDelta is the element's actual size, which
            // ButtonIcon relies on.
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
        // Tests the member, since the parameter has just been moved from. Without a sprite the
        // type keeps its default.
        if (i.sprite) i.type = engine::ImageType::Sliced;
    });
}

engine::Image* ImageAt(const std::string& name, engine::Object* parent, const Place& place,
                       glm::vec4 color, std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* image = AddImage(*Element(name, parent, place), color, std::move(sprite));
    // Undoes the Sliced that AddImage chose, so a picture or icon is drawn whole.
    image->type = engine::ImageType::Simple;
    return image;
}

engine::Image* BarAt(const std::string& name, engine::Object* parent, const Place& place,
                     glm::vec4 color) {
    engine::Image* track = ImageAt(name, parent, place, {0.0f, 0.0f, 0.0f, 0.55f}, Pill());
    track->type = engine::ImageType::Sliced;
    // The fill is a child stretched over the track, so the track can be reached from the returned
    // image as its parent.
    engine::Image* fill = ImageAt("Fill", &track->object(), Place::Fill(), color, Pill());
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
        // Keeps a label from taking the click meant for the button under it.
        t.raycastTarget = false;
        // Big text is a title, a button or a number: the display face. A translation longer
        // than the English shrinks to its rect, and a dark edge keeps every line readable
        // over the island.
        t.font = fontSize >= kDisplaySize ? "Display" : "Body";
        t.bestFit = true;
        // Half the asked size, but not under 12: size 40 may shrink to 20, while size 20 stops at
        // 12 instead of 10.
        t.minFontSize = std::max(12, fontSize / 2);
        t.effectColor = {0.04f, 0.05f, 0.1f, 0.75f};
        // The edge grows with the text within limits: size 40 gives 2.4, size 20 is raised from
        // 1.2 to 1.5, and size 100 is held at 4.
        t.effectDistance = glm::vec2(std::clamp(static_cast<float>(fontSize) * 0.06f, 1.5f, 4.0f));
        t.outline = true;
    });
}

engine::Button* ButtonAt(const std::string& name, engine::Object* parent, const Place& place,
                         const std::string& label, std::function<void()> onClick) {
    engine::Object* object = Element(name, parent, place);
    AddImage(*object, kButtonColor, engine::Sprites::Find("RoundedButton"));
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(onClick));
    if (!label.empty()) {
        // A button stretched over its parent has no size of its own to take the label's from;
        // best fit brings the largest label down to the rect it gets.
        constexpr int kFilledLabelSize = 44;
        // Two fifths of the height: a button 100 high gets size 40, just enough for the display
        // face, and one 80 high gets 32 in the body face.
        const int size = place.fill ? kFilledLabelSize : static_cast<int>(place.size.y * 0.4f);
        TextAt("Label", object, Place::Fill(), label, size);
    }
    return button;
}

engine::Button* WithKey(engine::Button* button, engine::KeyCode key) {
    button->object().AddComponent<engine::KeyShortcut>()->key = key;
    return button;
}

engine::Image* ButtonIcon(engine::Component& button, const char* icon) {
    engine::Object& object = button.object();
    // Every measure below comes from sizeDelta, so the button needs a place with a size of its
    // own; one made with Fill() reads as zero here.
    const glm::vec2 size = object.GetComponent<engine::RectTransform>()->sizeDelta;
    engine::Text* label = nullptr;
    for (engine::Transform* child : object.transform().children()) {
        if (child->object().name == "Label") label = child->object().GetComponent<engine::Text>();
    }
    // Used as it stands when there is no label: centred, at 62% of the shorter side.
    Place place = Place::Centre({0.0f, 0.0f}, glm::vec2(std::min(size.x, size.y) * 0.62f));
    if (label) {
        auto* text = label->object().GetComponent<engine::RectTransform>();
        // A 340 by 100 button counts as wide, since 340 is over 160. Its icon is 62 across,
        // centred at -119, and ends at -88. The label is 248 wide, centred at 41, so it runs from
        // -83 to 165, leaving 5 on either side of it.
        if (size.x > size.y * 1.6f) {
            // The icon leads and the label centres in the room left beside it.
            const float side = size.y * 0.62f;
            const float lead = size.y * 0.2f + side;
            place = Place::Centre({-size.x * 0.5f + size.y * 0.2f + side * 0.5f, 0.0f},
                                  glm::vec2(side));
            // The label was stretched over the button; a point anchor makes the sizeDelta set next
            // its real size.
            text->anchorMin = text->anchorMax = {0.5f, 0.5f};
            text->sizeDelta = {size.x - lead - size.y * 0.1f, size.y};
            text->SetAnchoredPosition({lead * 0.5f, 0.0f});
        } else {
            // On a 200 by 200 button the icon is 100 across and raised by 24, so its lower edge is
            // 74 above the button's bottom. The label, 60 high and centred at 34, ends at 64, just
            // below it.
            const float side = size.y * 0.5f;
            place = Place::Centre({0.0f, size.y * 0.12f}, glm::vec2(side));
            text->anchorMin = text->anchorMax = {0.5f, 0.0f};
            text->sizeDelta = {size.x, size.y * 0.3f};
            text->SetAnchoredPosition({0.0f, size.y * 0.17f});
            label->fontSize = static_cast<int>(size.y * 0.2f);
        }
    }
    engine::Image* image = ImageAt("Icon", &object, place, kTextColor, engine::Sprites::Find(icon));
    // Clicks on the icon must reach the button beneath.
    image->raycastTarget = false;
    return image;
}

engine::Object* Panel(const std::string& name, engine::Object* parent) {
    engine::Object* panel = Element(name, parent, Place::Fill());
    AddImage(*panel, {0.02f, 0.04f, 0.08f, 0.62f});
    // Contents can still be added under the panel while it is off; they show once it is switched
    // on.
    panel->SetActive(false);
    return panel;
}

engine::Image* Card(engine::Object* panel, glm::vec2 position, glm::vec2 size) {
    // A white tint leaves the picture's own colours unchanged.
    engine::Image* card = ImageAt("Card", panel, Place::Centre(position, size), glm::vec4(1.0f),
                                  PictureNamed("PanelCard", 128));
    card->type = engine::ImageType::Sliced;
    card->raycastTarget = false;
    return card;
}

std::shared_ptr<const engine::Sprite> Pill() {
    return PictureNamed("Pill", 64);
}

}  // namespace game::ui

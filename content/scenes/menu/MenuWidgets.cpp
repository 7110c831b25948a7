/*
 * Builds composite controls from the plain elements of the ui helpers, and the click actions that
 * show or hide objects. The tile button, coin pill and slider work out the sizes of their parts
 * from the Place they get, so a caller changes only that. Builders return the component or object
 * that the caller goes on to wire. Icons and fills are taken out of raycasts, so that they do not
 * catch the pointer in place of the control they decorate.
 */
#include "content/scenes/menu/MenuWidgets.h"

#include <algorithm>

#include "content/prefabs/GamePrefabs.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/menu/CoinCurrencyComponent.h"

namespace game::scene::menu {

using engine::Object;
using ui::Place;

engine::Button* IconButton(const std::string& name, Object* parent, const Place& place,
                           const std::string& label, const char* icon, glm::vec4 color,
                           std::function<void()> onClick) {
    engine::Button* button = ui::ButtonAt(name, parent, place, label, std::move(onClick));
    button->object().GetComponent<engine::Image>()->color = color;
    // A null icon gives a button with text alone.
    if (icon) ui::ButtonIcon(*button, icon);
    // A label is one line: a longer word in another language shrinks rather than breaks.
    if (Object* text = button->object().Find("Label")) {
        auto* label = text->GetComponent<engine::Text>();
        label->wrap = false;
        // A label may shrink to a third of its size but not below 12: 60 can go down to 20, while
        // 30 stops at 12 rather than 10.
        label->minFontSize = std::max(12, label->fontSize / 3);
    }
    return button;
}

engine::Button* TileButton(const std::string& name, Object* parent, const Place& place,
                           const std::string& label, const char* icon, glm::vec4 color,
                           std::function<void()> onClick) {
    // The button's own text is passed empty, because the label goes into a separate text placed
    // below the icon.
    engine::Button* button = ui::ButtonAt(name, parent, place, "", std::move(onClick));
    Object* object = &button->object();
    object->GetComponent<engine::Image>()->color = color;
    const glm::vec2 size = place.size;
    // In a tile 100 high the icon is 50 square and centred 17 above the middle, so its lower edge
    // is 8 below the middle. The label is 37 high and centred 28 below, so it starts at 9.5 below.
    // Both scale with the height, so they stay clear of each other.
    const float side = size.y * 0.5f;
    ui::ImageAt("Icon", object, Place::Centre({0.0f, size.y * 0.17f}, glm::vec2(side)), kWhite,
                PictureNamed(icon))
        ->raycastTarget = false;
    engine::Text* text = ui::TextAt(
        "Label", object, Place::Centre({0.0f, -size.y * 0.28f}, {size.x - 16.0f, size.y * 0.37f}),
        label, static_cast<int>(size.y * 0.31f));
    text->wrap = false;
    text->minFontSize = 14;
    return button;
}

Object* CoinPill(Object* parent, const Place& place) {
    engine::Image* pill =
        ui::ImageAt("Coins", parent, place, {0.0f, 0.0f, 0.0f, 0.55f}, ui::Pill());
    pill->type = engine::ImageType::Sliced;
    pill->raycastTarget = false;
    Object* coins = &pill->object();
    // In a pill of 400 by 100 the icon spans 5 to 105 from the left edge. The number's box is 400
    // - 160 = 240 wide and centred at 110 + 120 = 230, so it runs from 110 to 350. The pill must
    // be wider than 1.6 times its height, or the box has no width left.
    const float height = place.size.y;
    ui::ImageAt("Icon", coins, Place::At({0.0f, 0.5f}, {height * 0.55f, 0.0f}, glm::vec2(height)),
                kWhite, PictureNamed("Coin", 64))
        ->raycastTarget = false;
    engine::Text* text = ui::TextAt(
        "Text", coins,
        Place::At({0.0f, 0.5f}, {height * 1.1f + (place.size.x - height * 1.6f) * 0.5f, 0.0f},
                  {place.size.x - height * 1.6f, height * 0.8f}),
        "0", static_cast<int>(height * 0.5f));
    // The counter component sits on the pill and is handed the text through its setup callback;
    // "0" is just the text's starting content.
    coins->AddComponent<CoinCurrencyComponent>(
        [text](CoinCurrencyComponent& c) { c.currencyText = text; });
    return coins;
}

engine::Slider* SliderAt(const std::string& name, Object* parent, const Place& place,
                         glm::vec4 color, bool draggable) {
    Object* root = ui::Element(name, parent, place);
    engine::Image* track = ui::AddImage(*root, {0.0f, 0.0f, 0.0f, 0.5f}, ui::Pill());
    // A slider that only displays a value lets the pointer pass through its track, in step with
    // `interactable` below.
    track->raycastTarget = draggable;
    Object* area = ui::Element("Fill Area", root, Place::Fill());
    engine::Image* fill = ui::ImageAt("Fill", area, Place::Fill(), color, ui::Pill());
    fill->type = engine::ImageType::Sliced;
    fill->raycastTarget = false;
    engine::RectTransform* handle = nullptr;
    if (draggable) {
        Object* handleArea = ui::Element("Handle Area", root, Place::Fill());
        // The knob is larger than the track is high and sticks out evenly: a track 40 high gets a
        // knob of 64, 12 over at the top and at the bottom.
        const float side = place.size.y * 1.6f;
        engine::Image* knob =
            ui::ImageAt("Handle", handleArea, Place::Centre({0.0f, 0.0f}, glm::vec2(side)), kWhite,
                        PictureNamed("StickKnob", 64));
        knob->raycastTarget = false;
        handle = knob->object().GetComponent<engine::RectTransform>();
    }
    auto* fillRect = fill->object().GetComponent<engine::RectTransform>();
    return root->AddComponent<engine::Slider>([&](engine::Slider& s) {
        s.fillRect = fillRect;
        // Without dragging there is no knob, so `handleRect` is left as the slider was made.
        if (handle) s.handleRect = handle;
        s.interactable = draggable;
    });
}

engine::Text* LeftText(const std::string& name, Object* parent, const Place& place,
                       const std::string& text, int fontSize) {
    engine::Text* label = ui::TextAt(name, parent, place, text, fontSize);
    label->alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

std::function<void()> Hide(Object* object) {
    // The action keeps a Ref and tests it at each click, so a button may outlive the object it
    // hides.
    return [target = engine::Ref<Object>(object)] {
        if (target) target->SetActive(false);
    };
}

std::function<void()> Show(Object* object) {
    return [target = engine::Ref<Object>(object)] {
        if (target) target->SetActive(true);
    };
}

std::function<void()> ShowAt(std::string path) {
    // The lookup runs at each click and not when the button is made; a path that finds nothing is
    // ignored.
    return [path = std::move(path)] {
        if (Object* object = engine::Engine::Current().Find(path)) object->SetActive(true);
    };
}

}  // namespace game::scene::menu

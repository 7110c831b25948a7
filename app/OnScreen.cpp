/*
 * Looks each object up by path afresh on every call and keeps no pointers, so a path that matches
 * nothing gives null, false or an empty string.
 */
#include "app/OnScreen.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace app::on_screen {

engine::Object* Showing(const std::string& path) {
    engine::Object* object = engine::Engine::Current().Find(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

bool Shows(const std::string& path) {
    return Showing(path) != nullptr;
}

bool Tap(const std::string& path) {
    engine::Object* object = engine::Engine::Current().Find(path);
    auto* control = object ? object->GetComponent<engine::Selectable>() : nullptr;
    // A missing object or one without a Selectable gives false before Click is reached.
    return control && engine::UiInput::Click(*control);
}

int Number(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && (*begin < '0' || *begin > '9') && *begin != '-') ++begin;
    // With no digits, or a number too large for int, from_chars leaves value untouched and the
    // result is 0.
    std::from_chars(begin, end, value);
    return value;
}

std::string TextAt(const std::string& path) {
    engine::Object* object = engine::Engine::Current().Find(path);
    auto* text = object ? object->GetComponentInChildren<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace app::on_screen

#include <charconv>
#include <cmath>
#include <ostream>

#include "app/PrefsText.h"
#include "app/console/Console.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

using Args = Command::Args;

// The console's engine runs at a steady 60 frames a second.
constexpr double kFrame = 1.0 / 60.0;

engine::Engine& TheEngine() { return engine::Engine::Current(); }

std::string CheckNumber(const std::string& text, bool whole) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 ||
        (whole && value != std::floor(value))) {
        return "\"" + text + "\" is not " + (whole ? "a whole number" : "a number") + ", 0 or more";
    }
    return {};
}

double Number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string CheckEquals(const Args& args) {
    return args[1] == "==" ? "" : "expected \"==\" after " + args[0] + ", got \"" + args[1] + "\"";
}

engine::Object* FindObject(const std::string& path) { return TheEngine().Find(path); }

template <class T>
T* FindComponent(const std::string& path, std::string_view kind, std::string& error) {
    engine::Object* object = FindObject(path);
    if (!object) {
        error = "no object at \"" + path + "\"";
        return nullptr;
    }
    T* component = object->GetComponent<T>();
    if (!component) error = "\"" + path + "\" has no " + std::string(kind);
    return component;
}

void RunFrames(int frames) { TheEngine().RunFrames(frames, kFrame); }

Outcome PrefsSet(const Args& a, std::ostream&) {
    std::string error;
    auto value = ParseValue(a[1], a[2], error);
    StoreValue(engine::Prefs::Store(), a[0], *value);
    return Outcome::Ok();
}

Outcome PrefsGet(const Args& a, std::ostream& out) {
    auto value = FindValue(engine::Prefs::Store(), a[0]);
    out << a[0] << " = " << (value ? FormatValue(*value) + " (" + std::string(TypeName(*value)) + ")"
                                   : std::string("(absent)"))
        << "\n";
    return Outcome::Ok();
}

Outcome ExpectPrefs(const Args& a, std::ostream&) {
    const std::string& expected = a[2];
    auto value = FindValue(engine::Prefs::Store(), a[0]);
    if (!value) return Outcome::ExpectFailed("expected " + a[0] + " == " + expected + ", got (absent)");
    bool same = false;
    std::string error;
    if (auto wanted = ParseValue(TypeName(*value), expected, error)) {
        if (const auto* f = std::get_if<float>(&*value)) {
            same = std::abs(*f - std::get<float>(*wanted)) <= 1e-5f * std::max(1.0f, std::abs(*f));
        } else {
            same = *wanted == *value;
        }
    }
    if (same) return Outcome::Ok();
    return Outcome::ExpectFailed("expected " + a[0] + " == " + expected + ", got " +
                                 FormatValue(*value) + " (" + std::string(TypeName(*value)) + ")");
}

Outcome ExpectActive(const Args& a, std::ostream&) {
    engine::Object* object = FindObject(a[0]);
    if (!object) return Outcome::ExpectFailed("expected \"" + a[0] + "\" " + a[1] + ", but there is no such object");
    bool active = object->activeInHierarchy();
    if (active == (a[1] == "true")) return Outcome::Ok();
    return Outcome::ExpectFailed("expected \"" + a[0] + "\" active " + a[1] + ", got " +
                                 (active ? "true" : "false"));
}

Outcome ExpectText(const Args& a, std::ostream&) {
    std::string error;
    auto* text = FindComponent<engine::Text>(a[0], "Text", error);
    if (!text) return Outcome::ExpectFailed("expected text \"" + a[2] + "\", but " + error);
    if (text->text == a[2]) return Outcome::Ok();
    return Outcome::ExpectFailed("expected text of \"" + a[0] + "\" == \"" + a[2] + "\", got \"" +
                                 text->text + "\"");
}

std::vector<Command> MakeCommands() {
    return {
        {"prefs set", "KEY int|float|string VALUE", 3, 3,
         [](const Args& a) {
             std::string error;
             return ParseValue(a[1], a[2], error) ? std::string() : error;
         },
         PrefsSet},
        {"prefs get", "KEY", 1, 1, nullptr, PrefsGet},
        {"scene", "NAME", 1, 1,
         [](const Args& a) {
             return engine::SceneManager::IsRegistered(a[0]) ? ""
                                                              : "unknown scene \"" + a[0] + "\"";
         },
         [](const Args& a, std::ostream&) {
             // A load is applied at the end of a frame: run that frame, so the next line
             // sees the new scene.
             engine::SceneManager::LoadScene(a[0]);
             RunFrames(1);
             return Outcome::Ok();
         }},
        {"run", "SECONDS", 1, 1, [](const Args& a) { return CheckNumber(a[0], false); },
         [](const Args& a, std::ostream&) {
             RunFrames(static_cast<int>(std::ceil(Number(a[0]) / kFrame - 1e-9)));
             return Outcome::Ok();
         }},
        {"frames", "N", 1, 1, [](const Args& a) { return CheckNumber(a[0], true); },
         [](const Args& a, std::ostream&) {
             RunFrames(static_cast<int>(Number(a[0])));
             return Outcome::Ok();
         }},
        {"expect prefs", "KEY == VALUE", 3, 3, CheckEquals, ExpectPrefs},
        {"expect active", "PATH true|false", 2, 2,
         [](const Args& a) {
             return a[1] == "true" || a[1] == "false" ? "" : "expected true or false, got \"" + a[1] + "\"";
         },
         ExpectActive},
        {"expect text", "PATH == \"TEXT\"", 3, 3, CheckEquals, ExpectText},
        {"log", "TEXT...", 0, 64, nullptr,
         [](const Args& a, std::ostream& out) {
             for (std::size_t i = 0; i < a.size(); ++i) out << (i ? " " : "") << a[i];
             out << "\n";
             return Outcome::Ok();
         }},
    };
}

}  // namespace

const std::vector<Command>& ConsoleCommands() {
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

}  // namespace app

/*
 * Holds the script console's general commands: prefs, scenes, time, input, taps and slides, checks
 * on the UI, dumps, pausing, screenshots and recordings. Each command is one row of a table with a
 * name, a usage text, argument limits, an optional check and the function that runs it. RunScript
 * calls the check while it reads the script, before any step runs, so the run functions use parsed
 * arguments without testing them again. A failed expectation and an error come back as different
 * outcomes, which end the script with different exit codes. ConsoleCommands joins this table with
 * those of the other groups once and hands out the same list from then on.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <utility>

#include "app/console/Console.h"
#include "app/console/ConsoleSupport.h"
#include "app/console/PrefsText.h"
#include "app/console/Screenshots.h"
#include "content/Content.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace app {
namespace {

using Args = Command::Args;

// The console's engine runs at a steady 60 frames a second.
constexpr double kFrame = 1.0 / 60.0;

engine::Engine& TheEngine() {
    return engine::Engine::Current();
}

// Text that ParseFloat refuses becomes 0 here instead of an error, so a command that needs a real
// number has to refuse bad text in its check.
double Number(const std::string& text) {
    return ParseFloat(text).value_or(0.0);
}

// Both "run" and "frames" come through here, so a script's time advances in fixed steps of kFrame
// and does not depend on how long a frame really takes.
void RunFrames(int frames) {
    TheEngine().RunFrames(frames, kFrame);
}

// The value is used without a test because the row's check has already put the same two words
// through ParseValue. Loosening that check would leave an empty result to be dereferenced here.
Outcome PrefsSet(const Args& a, std::ostream&) {
    std::string error;
    auto value = ParseValue(a[1], a[2], error);
    StoreValue(engine::Prefs::Store(), a[0], *value);
    return Outcome::Ok();
}

// An absent key is printed as "(absent)" and still counts as success, so a script can look at a
// key without ending there; ExpectPrefs is the command that fails on one.
Outcome PrefsGet(const Args& a, std::ostream& out) {
    auto value = FindValue(engine::Prefs::Store(), a[0]);
    out << a[0] << " = "
        << (value ? FormatValue(*value) + " (" + std::string(TypeName(*value)) + ")"
                  : std::string("(absent)"))
        << "\n";
    return Outcome::Ok();
}

// An absent key fails both forms. With "==" the wanted text is parsed as the type of the stored
// value, so the script names no type, and text that does not parse as that type leaves `same`
// false and fails too.
Outcome ExpectPrefs(const Args& a, std::ostream&) {
    const std::string wanted = a[1] + " " + a[2];
    auto value = FindValue(engine::Prefs::Store(), a[0]);
    if (!value) return Outcome::ExpectFailed("expected " + a[0] + " " + wanted + ", got (absent)");
    bool same = false;
    if (a[1] == "in") {
        auto range = ParseRange(a[2]);
        auto number = ParseFloat(FormatValue(*value));
        // The alternative at index 2 is kept out of ranges even when its text would read as a
        // number, so reordering the variant's types would change what passes here. Both ends of
        // the range count as inside.
        same = value->index() != 2 && number && *number >= range->first && *number <= range->second;
    } else {
        std::string error;
        if (auto expected = ParseValue(TypeName(*value), a[2], error)) {
            if (const auto* f = std::get_if<float>(&*value)) {
                // The tolerance grows with the stored value but does not drop below 1e-5: a stored
                // 250 may differ by 0.0025, a stored 0.5 by 0.00001.
                same = std::abs(*f - std::get<float>(*expected)) <=
                       1e-5f * std::max(1.0f, std::abs(*f));
            } else {
                same = *expected == *value;
            }
        }
    }
    if (same) return Outcome::Ok();
    return Outcome::ExpectFailed("expected " + a[0] + " " + wanted + ", got " +
                                 FormatValue(*value) + " (" + std::string(TypeName(*value)) + ")");
}

// A missing object fails even when "false" is expected, so a mistyped path cannot pass as an
// inactive object. The state compared is the one in the hierarchy, whereas DumpTree marks an
// object by its own flag.
Outcome ExpectActive(const Args& a, std::ostream&) {
    engine::Object* object = FindObject(a[0]);
    if (!object)
        return Outcome::ExpectFailed("expected \"" + a[0] + "\" " + a[1] +
                                     ", but there is no such object");
    bool active = object->activeInHierarchy();
    if (active == (a[1] == "true")) return Outcome::Ok();
    return Outcome::ExpectFailed("expected \"" + a[0] + "\" active " + a[1] + ", got " +
                                 (active ? "true" : "false"));
}

// The "==" form compares the whole text exactly, spaces and case included. The "in" form needs
// text that parses as a number, so a label with other words around its figure fails whatever the
// range.
Outcome ExpectText(const Args& a, std::ostream&) {
    std::string error;
    auto* text = FindComponent<engine::Text>(a[0], "Text", error);
    if (!text) return Outcome::ExpectFailed("expected text \"" + a[2] + "\", but " + error);
    if (a[1] == "in") {
        // Rolled figures, such as a quest's gold, are checked as numbers within their range.
        auto range = ParseRange(a[2]);
        auto number = ParseFloat(text->text);
        if (number && *number >= range->first && *number <= range->second) return Outcome::Ok();
        return Outcome::ExpectFailed("expected text of \"" + a[0] + "\" in " + a[2] + ", got \"" +
                                     text->text + "\"");
    }
    if (text->text == a[2]) return Outcome::Ok();
    return Outcome::ExpectFailed("expected text of \"" + a[0] + "\" == \"" + a[2] + "\", got \"" +
                                 text->text + "\"");
}

// This expectation has no path before the operator, so a[0] is the "==" and the scene's name is
// a[1], one place earlier than in the other comparisons.
Outcome ExpectScene(const Args& a, std::ostream&) {
    const std::string& active = engine::SceneManager::activeSceneName();
    if (active == a[1]) return Outcome::Ok();
    return Outcome::ExpectFailed("expected scene == \"" + a[1] + "\", got \"" + active + "\"");
}

// "press", "hold" and "release" all feed this one source, which is looked up anew on each call
// instead of being kept.
engine::ScriptedInput& Script() {
    return engine::Input::System().Source<engine::ScriptedInput>();
}

// Lets "press" dereference KeyCodeFromName's result without a test. As in the other checks, an
// empty string means the arguments are accepted.
std::string CheckKey(const Args& a) {
    return engine::KeyCodeFromName(a[0]) ? "" : "unknown key \"" + a[0] + "\"";
}

std::string CheckAxis(const std::string& name) {
    for (std::string_view axis : engine::InputSystem::kAxes) {
        if (axis == name) return {};
    }
    return "unknown axis \"" + name + "\"";
}

// The name is checked first, so its message wins when both words are wrong. The number must use up
// the whole word: "0.5x" stops before the end and is refused, as is "+1", since from_chars takes
// no leading plus. Both -1 and 1 are allowed.
std::string CheckAxisValue(const Args& a) {
    if (std::string problem = CheckAxis(a[0]); !problem.empty()) return problem;
    float value = 0;
    const char* end = a[1].data() + a[1].size();
    auto [ptr, ec] = std::from_chars(a[1].data(), end, value);
    if (ec != std::errc() || ptr != end || value < -1.0f || value > 1.0f) {
        return "\"" + a[1] + "\" is not a number from -1 to 1";
    }
    return {};
}

// "r,g,b,a" with each part from 0 to 1.
bool ParseColor(const std::string& text, glm::vec4& color) {
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = text.find(',', start);
        // The first three parts must end in a comma and the fourth must not, which fixes the count
        // at four: "1,1,1" fails at i = 2 for want of a comma, and "1,1,1,1,1" fails at i = 3 for
        // having one.
        if ((i < 3) == (comma == std::string::npos)) return false;
        std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const char* end = part.data() + part.size();
        // Parses straight into the caller's colour, so a text refused at a later part leaves the
        // earlier ones overwritten. An empty part, a leading space or trailing characters are
        // refused.
        auto [ptr, ec] = std::from_chars(part.data(), end, color[i]);
        if (ec != std::errc() || ptr != end) return false;
        start = comma + 1;
    }
    return true;
}

// Writes the parts in the order ParseColor reads them, so the expected and actual colours line up
// in a failure message.
std::string FormatColor(const glm::vec4& c) {
    return FormatFloat(c.r) + "," + FormatFloat(c.g) + "," + FormatFloat(c.b) + "," +
           FormatFloat(c.a);
}

// A control that cannot be found counts as a failed expectation and not as an Error, so the script
// ends with 1 instead of 2. Slide treats a missing slider the same way.
Outcome Tap(const Args& a, std::ostream&) {
    std::string error;
    auto* control = FindComponent<engine::Selectable>(a[0], "button", error);
    if (!control) return Outcome::ExpectFailed("cannot tap: " + error);
    // Like a finger on a hidden or blocked control, a tap that reaches nothing does nothing.
    engine::UiInput::Click(*control);
    return Outcome::Ok();
}

// Neither this function nor the row's check compares the value with the slider's limits;
// UiInput::Slide is given the number as the script wrote it.
Outcome Slide(const Args& a, std::ostream&) {
    std::string error;
    auto* slider = FindComponent<engine::Slider>(a[0], "Slider", error);
    if (!slider) return Outcome::ExpectFailed("cannot slide: " + error);
    // As with a tap, a drag of a slider no finger could reach does nothing.
    engine::UiInput::Slide(*slider, static_cast<float>(Number(a[1])));
    return Outcome::Ok();
}

Outcome ExpectSlider(const Args& a, std::ostream&) {
    std::string error;
    auto* slider = FindComponent<engine::Slider>(a[0], "Slider", error);
    if (!slider) return Outcome::ExpectFailed("expected slider " + a[2] + ", but " + error);
    const double value = slider->value();
    bool same = false;
    if (a[1] == "in") {
        auto range = ParseRange(a[2]);
        same = value >= range->first && value <= range->second;
    } else {
        // The slack is absolute: a slider at one third matches 0.333, which is about 0.0003 away,
        // but not 0.33, which is about 0.0033 away. The range form above has no slack at its ends.
        same = std::abs(value - Number(a[2])) <= 1e-3;
    }
    if (same) return Outcome::Ok();
    return Outcome::ExpectFailed("expected slider \"" + a[0] + "\" " + a[1] + " " + a[2] +
                                 ", got " + FormatFloat(slider->value()));
}

// Leaves both the "==" and the "in" form to NumberHolds and passes it 1e-3, the same figure
// ExpectSlider uses for "==".
Outcome ExpectFill(const Args& a, std::ostream&) {
    std::string error;
    auto* image = FindComponent<engine::Image>(a[0], "Image", error);
    if (!image) return Outcome::ExpectFailed("expected fill " + a[2] + ", but " + error);
    if (NumberHolds(image->fillAmount(), a[1], a[2], 1e-3)) return Outcome::Ok();
    return Outcome::ExpectFailed("expected fill of \"" + a[0] + "\" " + a[1] + " " + a[2] +
                                 ", got " + FormatFloat(image->fillAmount()));
}

// An image without a sprite goes by the name "(none)", so a script can check for that state by
// expecting "(none)".
Outcome ExpectSprite(const Args& a, std::ostream&) {
    std::string error;
    auto* image = FindComponent<engine::Image>(a[0], "Image", error);
    if (!image) return Outcome::ExpectFailed("expected sprite " + a[2] + ", but " + error);
    std::string actual = image->sprite ? image->sprite->name : "(none)";
    if (actual == a[2]) return Outcome::Ok();
    return Outcome::ExpectFailed("expected sprite of \"" + a[0] + "\" == " + a[2] + ", got " +
                                 actual);
}

Outcome ExpectColor(const Args& a, std::ostream&) {
    std::string error;
    auto* graphic = FindComponent<engine::Graphic>(a[0], "Image or Text", error);
    if (!graphic) return Outcome::ExpectFailed("expected color " + a[2] + ", but " + error);
    glm::vec4 expected;
    // The result can be ignored because the row's check has already parsed this text. Without that
    // check a bad colour would leave `expected` partly unset.
    ParseColor(a[2], expected);
    glm::vec4 difference = glm::abs(graphic->color - expected);
    // The worst of the four channels decides, so a large error in one is not averaged away. A
    // written 0.5 matches a channel of 128/255, about 0.502; the slack covers two steps of 1/255
    // but not three.
    if (std::max({difference.r, difference.g, difference.b, difference.a}) <= 0.01f)
        return Outcome::Ok();
    return Outcome::ExpectFailed("expected color of \"" + a[0] + "\" == " + a[2] + ", got " +
                                 FormatColor(graphic->color));
}

// Prints an object before its children, indented two spaces for each level. "(inactive)" reflects
// the object's own flag, so a child that is off only because its parent is off carries no mark.
void DumpTree(const engine::Object& object, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name
        << (object.activeSelf() ? "" : " (inactive)");
    if (auto* text = object.GetComponent<engine::Text>()) out << " text=\"" << text->text << "\"";
    if (auto* image = object.GetComponent<engine::Image>())
        out << " fill=" << FormatFloat(image->fillAmount());
    out << "\n";
    for (engine::Transform* child : object.transform().children()) {
        // A child that is no longer alive can still be in the list; it is skipped together with
        // everything below it.
        if (child->object().IsAlive()) DumpTree(child->object(), depth + 1, out);
    }
}

// A row gives name, usage, fewest and most arguments, check, and run. A null check means that only
// the argument count is tested before the script starts, so such a command reports its other
// problems when its step is reached.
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
             // Applied between frames at once, so the next line sees the new scene. A load
             // asked for in a frame would wait for its end, and the consent gate's first
             // frame, seeing the consent just stored, would ask for the splash in its place.
             game::PassGateTo(a[0]);
             engine::Engine::Current().LoadSceneNow(a[0]);
             return Outcome::Ok();
         }},
        {"run", "SECONDS", 1, 1, [](const Args& a) { return CheckRunLength(a[0], false); },
         [](const Args& a, std::ostream&) {
             // Rounds up to whole frames, so 0.11 seconds, which is 6.6 frames, runs 7. Taking off
             // 1e-9 first keeps a length of exactly 6 frames from running a seventh when the
             // division lands a hair above 6.
             RunFrames(static_cast<int>(std::ceil(Number(a[0]) / kFrame - 1e-9)));
             return Outcome::Ok();
         }},
        {"frames", "N", 1, 1, [](const Args& a) { return CheckRunLength(a[0], true); },
         [](const Args& a, std::ostream&) {
             RunFrames(static_cast<int>(Number(a[0])));
             return Outcome::Ok();
         }},
        {"expect prefs", "KEY == VALUE | KEY in LOW..HIGH", 3, 3, CheckComparison, ExpectPrefs},
        {"expect active", "PATH true|false", 2, 2,
         [](const Args& a) {
             // ExpectActive takes a word other than "true" to mean false, so without this test a
             // typo such as "ture" would quietly expect an inactive object.
             return a[1] == "true" || a[1] == "false"
                        ? ""
                        : "expected true or false, got \"" + a[1] + "\"";
         },
         ExpectActive},
        {"expect text", "PATH == \"TEXT\" | PATH in LOW..HIGH", 3, 3, CheckComparison, ExpectText},
        {"expect scene", "== NAME", 2, 2,
         [](const Args& a) { return a[0] == "==" ? "" : "expected \"==\" before the scene name"; },
         ExpectScene},
        {"press", "KEY", 1, 1, CheckKey,
         [](const Args& a, std::ostream&) {
             Script().Press(*engine::KeyCodeFromName(a[0]));
             return Outcome::Ok();
         }},
        {"hold", "AXIS VALUE", 2, 2, CheckAxisValue,
         [](const Args& a, std::ostream&) {
             Script().HoldAxis(a[0], static_cast<float>(Number(a[1])));
             return Outcome::Ok();
         }},
        {"release", "AXIS", 1, 1, [](const Args& a) { return CheckAxis(a[0]); },
         [](const Args& a, std::ostream&) {
             Script().ReleaseAxis(a[0]);
             return Outcome::Ok();
         }},
        {"tap", "PATH", 1, 1, nullptr, Tap},
        {"slide", "PATH VALUE", 2, 2,
         [](const Args& a) { return ParseFloat(a[1]) ? "" : "\"" + a[1] + "\" is not a number"; },
         Slide},
        {"expect slider", "PATH == VALUE | PATH in LOW..HIGH", 3, 3,
         [](const Args& a) {
             std::string problem = CheckComparison(a);
             // The shared check also serves comparisons with plain text, so "==" needs this extra
             // test. Otherwise Number would turn a word such as "half" into 0, and a slider at 0
             // would pass.
             if (problem.empty() && a[1] == "==" && !ParseFloat(a[2]))
                 problem = "\"" + a[2] + "\" is not a number";
             return problem;
         },
         ExpectSlider},
        {"expect fill", "PATH == VALUE | PATH in LOW..HIGH", 3, 3,
         [](const Args& a) { return CheckNumberComparison(a, false); }, ExpectFill},
        {"expect sprite", "PATH == NAME", 3, 3, CheckEquals, ExpectSprite},
        {"expect color", "PATH == r,g,b,a", 3, 3,
         [](const Args& a) {
             std::string problem = CheckEquals(a);
             glm::vec4 color;
             if (problem.empty() && !ParseColor(a[2], color)) {
                 problem = "\"" + a[2] + "\" is not a colour r,g,b,a";
             }
             return problem;
         },
         ExpectColor},
        {"dump", "PATH", 1, 1, nullptr,
         [](const Args& a, std::ostream& out) {
             engine::Object* object = FindObject(a[0]);
             if (!object)
                 return Outcome::ExpectFailed("cannot dump: no object at \"" + a[0] + "\"");
             DumpTree(*object, 0, out);
             return Outcome::Ok();
         }},
        {"app pause", "", 0, 0, nullptr,
         [](const Args&, std::ostream&) {
             engine::Application::Pause();
             return Outcome::Ok();
         }},
        {"app resume", "", 0, 0, nullptr,
         [](const Args&, std::ostream&) {
             engine::Application::Resume();
             return Outcome::Ok();
         }},
        {"screenshot", "FILE", 1, 1, nullptr, ConsoleScreenshot},
        {"record start", "", 0, 0, nullptr,
         [](const Args&, std::ostream&) {
             engine::InputRecording::Current().Start();
             return Outcome::Ok();
         }},
        // The input given since "record start", as a script that gives it again.
        {"record save", "FILE", 1, 1, nullptr,
         [](const Args& a, std::ostream&) {
             // Binary mode writes the script's line ends unchanged on every platform. A file
             // already at that path is replaced.
             std::ofstream file(a[0], std::ios::binary);
             file << engine::InputRecording::Current().AsScript();
             // A stream that failed to open stays failed through the write, so this one test
             // covers a bad path as well as a write error seen so far.
             if (!file) return Outcome::Error("cannot write the recording \"" + a[0] + "\"");
             return Outcome::Ok();
         }},
        {"log", "TEXT...", 0, 64, nullptr,
         [](const Args& a, std::ostream& out) {
             // The line was already split into words, so runs of spaces between them shrink to
             // one; quoted text keeps its own. With no words at all an empty line is printed.
             for (std::size_t i = 0; i < a.size(); ++i) out << (i ? " " : "") << a[i];
             out << "\n";
             return Outcome::Ok();
         }},
    };
}

}  // namespace

// Declared outside the unnamed namespace so that they link to definitions in other source files,
// as AdCommands does.
std::vector<Command> GameCommands();
std::vector<Command> AdCommands();
std::vector<Command> DailyCommands();
std::vector<Command> ServiceCommands();

// Built on the first call and not changed afterwards, which keeps the pointers RunScript stores
// into it valid. That first call also runs AdCommands, which starts the log record, so lines
// logged earlier are not seen by "expect log contains".
const std::vector<Command>& ConsoleCommands() {
    static const std::vector<Command> commands = [] {
        // The order matters only when two groups use the same name: Match keeps the first it
        // meets, so a later duplicate is not reached.
        std::vector<Command> all = MakeCommands();
        for (Command& command : GameCommands()) all.push_back(std::move(command));
        for (Command& command : AdCommands()) all.push_back(std::move(command));
        for (Command& command : DailyCommands()) all.push_back(std::move(command));
        for (Command& command : ServiceCommands()) all.push_back(std::move(command));
        return all;
    }();
    return commands;
}

}  // namespace app

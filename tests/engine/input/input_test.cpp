// Keys and axes as the game reads them, frame by frame.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyboardInput.h"
#include "engine/input/ScriptedInput.h"

namespace engine {
namespace {

// Frame is always given the same step here, because the expectations count frames and not seconds.
constexpr double kFrame = 1.0 / 60.0;

// The rows run in order on one engine, so each starts from the key state the row before left
// behind. "still held" is true only because "hold" ran just before it, so a row can't be moved or
// dropped alone.
TEST(InputKeys, EdgesFollowFramesNotCalls) {
    Log::SetEcho(false);
    Engine engine;
    ScriptedInput& script = Input::System().Source<ScriptedInput>();
    struct Step {
        const char* what;
        // Runs between two frames, so its effect is read only after the next call to Frame.
        std::function<void()> before;
        bool held, down, up;
    };
    const KeyCode key = KeyCode::R;
    // Press lasts one frame by itself: the key is held and down in the first frame and up in the
    // next, with no release call. Hold keeps it held until Release, and the down edge is not
    // repeated in later frames.
    const Step steps[] = {
        {"press", [&] { script.Press(key); }, true, true, false},
        {"frame after a press", [] {}, false, false, true},
        {"idle", [] {}, false, false, false},
        {"hold", [&] { script.Hold(key); }, true, true, false},
        {"still held", [] {}, true, false, false},
        {"release", [&] { script.Release(key); }, false, false, true},
        {"tap shorter than a frame",
         [&] {
             // Both calls land before the same frame, so by then the key is already released. The
             // tap must still show as held and down for that frame, with its up edge in the next
             // one, or short taps would be lost.
             script.Hold(key);
             script.Release(key);
         },
         true, true, false},
        {"frame after the tap", [] {}, false, false, true},
    };
    for (const Step& step : steps) {
        step.before();
        engine.Frame(kFrame);
        EXPECT_EQ(Input::GetKey(key), step.held) << step.what;
        EXPECT_EQ(Input::GetKeyDown(key), step.down) << step.what;
        EXPECT_EQ(Input::GetKeyUp(key), step.up) << step.what;
    }
    // Nothing a script does between frames shows before the next frame starts.
    script.Hold(key);
    // The last row left the key up, so a true here could only come from the Hold just made.
    EXPECT_FALSE(Input::GetKey(key));
}

// The numbers are pinned, so renumbering the enum fails here. Letter case doesn't matter:
// "LeftShift" and "leftshift" both give 304.
TEST(InputKeys, NamesMapToTheFixedCodes) {
    struct Case {
        const char* name;
        // Empty for a name that is no key, such as "Jump".
        std::optional<int> code;
    };
    const Case cases[] = {
        {"LeftShift", 304},  {"leftshift", 304}, {"R", 114},       {"m", 109},
        {"Escape", 27},      {"Space", 32},      {"UpArrow", 273}, {"DownArrow", 274},
        {"RightArrow", 275}, {"LeftArrow", 276}, {"F3", 284},      {"F11", 292},
        {"Return", 13},      {"Mouse0", 323},    {"Alpha1", 49},   {"Jump", std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<KeyCode> key = KeyCodeFromName(c.name);
        // Presence is compared before either optional is dereferenced. A row that expects no code
        // passes here and is then skipped.
        ASSERT_EQ(key.has_value(), c.code.has_value()) << c.name;
        if (!key) continue;
        EXPECT_EQ(static_cast<int>(*key), *c.code) << c.name;
        // The round trip compares codes and not spellings, so "leftshift" passes if the name given
        // for 304 reads back as 304.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(*key)), key) << c.name;
    }
}

TEST(InputSources, CombineKeysByOrAndAxesByLargestMagnitude) {
    Log::SetEcho(false);
    struct Case {
        const char* what;
        std::vector<KeyCode> keyboard;
        std::vector<std::pair<const char*, float>> scripted;
        float horizontal, vertical;
    };
    // Keys alone give -1, 0 or 1: two keys for the left still give -1, and A with D gives 0.
    // Between sources the value further from zero wins with its sign, so A against a stick at 0.4
    // gives -1 and not the sum -0.6. A scripted value is clamped to -1..1, so 3 reads as 1.
    const Case cases[] = {
        {"D", {KeyCode::D}, {}, 1.0f, 0.0f},
        {"A and left arrow do not add up", {KeyCode::A, KeyCode::LeftArrow}, {}, -1.0f, 0.0f},
        {"opposite keys cancel", {KeyCode::A, KeyCode::D}, {}, 0.0f, 0.0f},
        {"up arrow", {KeyCode::UpArrow}, {}, 0.0f, 1.0f},
        {"S", {KeyCode::S}, {}, 0.0f, -1.0f},
        {"script alone", {}, {{"Horizontal", 0.3f}}, 0.3f, 0.0f},
        {"key beats a weaker stick", {KeyCode::A}, {{"Horizontal", 0.4f}}, -1.0f, 0.0f},
        {"stick beats no key", {KeyCode::W}, {{"Horizontal", -0.6f}}, -0.6f, 1.0f},
        {"script clamped high", {}, {{"Vertical", 3.0f}}, 0.0f, 1.0f},
        {"script clamped low", {}, {{"Horizontal", -7.0f}}, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // The rows never release what they hold, so they count on a new engine starting with
        // nothing held.
        Engine engine;
        auto& keyboard = Input::System().Source<KeyboardInput>();
        auto& script = Input::System().Source<ScriptedInput>();
        for (KeyCode key : c.keyboard) keyboard.KeyDown(key);
        for (auto [axis, value] : c.scripted) script.HoldAxis(axis, value);
        engine.Frame(kFrame);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal) << c.what;
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical) << c.what;
    }

    Engine engine;
    auto& keyboard = Input::System().Source<KeyboardInput>();
    auto& script = Input::System().Source<ScriptedInput>();
    // Two sources hold the same key. When the keyboard lets go, the combined state doesn't change,
    // so there is no up edge; that comes only with the script's release, the last one.
    keyboard.KeyDown(KeyCode::LeftShift);
    script.Hold(KeyCode::LeftShift);
    engine.Frame(kFrame);
    keyboard.KeyUp(KeyCode::LeftShift);
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift)) << "one source still holds it";
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftShift));
    script.Release(KeyCode::LeftShift);
    engine.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

// Holding "Jump" from a script doesn't make it an axis: it still reads zero. "Mouse X" also reads
// zero but is a known name, so it adds no error.
TEST(InputAxes, UnknownNameReadsZeroAndIsReportedOnce) {
    Log::SetEcho(false);
    Engine engine;
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it is removed before the first ASSERT, which could
    // leave the test early.
    std::size_t listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Input::System().Source<ScriptedInput>().HoldAxis("Jump", 1.0f);
    engine.Frame(kFrame);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
        EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    }
    Log::RemoveListener(listener);
    // Six reads of unknown names give two errors, one for each name, in the order they were first
    // read.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Jump"), std::string::npos);
    EXPECT_NE(errors[1].find("Fire1"), std::string::npos);
}

}  // namespace
}  // namespace engine

// The window loop, driven by synthetic SDL events on an offscreen window, and its pacing.

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/FrameLimiter.h"
#include "app/FrameTimeOverlay.h"
#include "app/WindowClient.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Text.h"

namespace {

// A fixed step handed to the engine, so these tests do not depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// Records each pause call in a vector that the fixture owns. The pointer is used unchecked, so it
// has to be set before the first pause can arrive.
class PauseLog : public engine::Component {
public:
    std::vector<bool>* heard = nullptr;
    void OnAppPause(bool paused) override { heard->push_back(paused); }
};

// Opens a small offscreen window on a fresh engine for each test. The client is declared after the
// engine it was opened on, so it is destroyed first.
class WindowClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        std::string error;
        client = app::WindowClient::Open(engine, {.width = 320, .height = 180, .offscreen = true},
                                         error);
        // Skipping in SetUp also keeps the test body from running, so the tests can use the client
        // without checking it.
        if (!client) GTEST_SKIP() << "no GL context here: " << error;
        engine::Object::Create("Listener")->AddComponent<PauseLog>()->heard = &heard;
    }

    // Zero stands for the client's own window, which works because SDL never gives a window the id
    // 0.
    SDL_Event Window(SDL_WindowEventID what, std::uint32_t window = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window ? window : client->renderer().surface().windowId();
        e.window.event = what;
        return e;
    }
    // Fills in the type and the key symbol; everything else, the scancode and the repeat flag
    // included, stays zero.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        return e;
    }

    engine::Engine engine;
    std::unique_ptr<app::WindowClient> client;
    std::vector<bool> heard;
};

TEST_F(WindowClientTest, FocusAndMinimisingPauseAndResumeTheApp) {
    struct Step {
        const char* what;
        std::vector<SDL_WindowEventID> events;
        bool paused;
        std::vector<bool> heard;  // OnAppPause calls, in order, since the last step
    };
    // The steps build on one another. The app is paused while the window is unfocused or
    // minimised, and a call is heard when that combined state changes: losing both at once gives
    // one true. Focus returns in the fourth step, so restoring the window in the fifth is enough
    // to resume.
    const Step steps[] = {
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, true, {true}},
        {"focus back", {SDL_WINDOWEVENT_FOCUS_GAINED}, false, {false}},
        {"minimised, which loses focus as well",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
         true,
         {true}},
        {"focus while still minimised changes nothing", {SDL_WINDOWEVENT_FOCUS_GAINED}, true, {}},
        {"restored", {SDL_WINDOWEVENT_RESTORED}, false, {false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Emptied at each step, so a repeated or late call shows up in the step that caused it.
        heard.clear();
        for (SDL_WindowEventID id : s.events) client->Handle(Window(id));
        engine.Frame(kFrame);
        EXPECT_EQ(engine::Application::isPaused(), s.paused);
        EXPECT_EQ(heard, s.heard);
    }
    // Another window's events are not this one's.
    client->Handle(
        Window(SDL_WINDOWEVENT_FOCUS_LOST, client->renderer().surface().windowId() + 100));
    EXPECT_FALSE(engine::Application::isPaused());
}

TEST_F(WindowClientTest, AnAppPausedForAnotherReasonStaysPaused) {
    // A full-screen ad pauses the app; the window's focus coming and going must not end that.
    engine::Application::Pause();
    client->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    client->Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(engine::Application::isPaused());
    // One Resume is enough, so the focus events have left no pause of their own behind.
    engine::Application::Resume();
    EXPECT_FALSE(engine::Application::isPaused());
}

TEST_F(WindowClientTest, KeysHeldWhenFocusGoesAreLetGo) {
    client->Handle(Key(SDL_KEYDOWN, SDLK_w));
    engine.Frame(kFrame);
    // The axis reaches its full value within one frame, and below it is back at exactly zero after
    // one more, so both can be compared exactly.
    EXPECT_EQ(engine::Input::GetAxis("Vertical"), 1.0f);
    // The key-up happens in another window and never reaches this one.
    client->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    engine.Frame(kFrame);
    EXPECT_EQ(engine::Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(WindowClientTest, F3TogglesTheFrameTimeReadout) {
    EXPECT_FALSE(client->overlayShown());
    client->Handle(Key(SDL_KEYDOWN, SDLK_F3));
    EXPECT_TRUE(client->overlayShown());
    // Half a second in steps of 0.02 s is 25 frames of 20 ms each, and 1 / 0.02 gives the 50 fps
    // in the text.
    engine.RunSeconds(0.5, 0.02);
    engine::Object* text = engine.Find("FrameTimeOverlay/Panel/Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetComponent<engine::Text>()->text, "20.0 ms  50 fps");
    client->Handle(Key(SDL_KEYDOWN, SDLK_F3));
    EXPECT_FALSE(client->overlayShown());
}

TEST_F(WindowClientTest, TheScreenFollowsTheWindowsSize) {
    EXPECT_EQ(engine::Screen::width(), 320);
    EXPECT_EQ(engine::Screen::height(), 180);
    SDL_SetWindowSize(SDL_GetWindowFromID(client->renderer().surface().windowId()), 400, 300);
    // The event is handed over directly, as the test polls no SDL queue. Its size fields are zero,
    // so the 400 by 300 has to come from the window itself.
    client->Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED));
    EXPECT_EQ(engine::Screen::width(), 400);
    EXPECT_EQ(engine::Screen::height(), 300);
}

TEST_F(WindowClientTest, ClosingOrQuittingEndsTheLoop) {
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    // The lambdas capture the client pointer by reference, so each acts on the client opened for
    // its own case and not on the one from SetUp.
    const Case cases[] = {
        {"window closed", [&] { client->Handle(Window(SDL_WINDOWEVENT_CLOSE)); }},
        {"quit event",
         [&] {
             SDL_Event e{};
             e.type = SDL_QUIT;
             client->Handle(e);
         }},
        {"the game quits", [] { engine::Application::Quit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        // A client that is quitting stays so, which is why every case gets a new one. Resetting
        // first closes the old window before the next opens; assignment alone would have both open
        // for a moment.
        client.reset();
        client =
            app::WindowClient::Open(engine, {.width = 64, .height = 64, .offscreen = true}, error);
        ASSERT_TRUE(client) << error;
        EXPECT_FALSE(client->quitting());
        c.act();
        EXPECT_TRUE(client->quitting());
        // The loop stops before running another frame.
        const auto frames = engine.time().frameCount;
        // Run returns the exit code, and an unchanged frame count shows that quitting is checked
        // before a frame and not after it.
        EXPECT_EQ(client->Run(), 0);
        EXPECT_EQ(engine.time().frameCount, frames);
    }
}

TEST_F(WindowClientTest, RunPlaysInRealTimeForTheSecondsAsked) {
    // At 100 frames a second, 0.1 s is about ten frames. The checks are loose lower bounds, since
    // a busy machine may manage fewer.
    engine::Application::SetTargetFrameRate(100);
    EXPECT_EQ(client->Run(0.1), 0);
    EXPECT_GT(engine.time().frameCount, 0u);
    EXPECT_GT(engine.time().realtimeSinceStartup, 0.05);
}

// Sets (or, with nullopt, unsets) the environment variables for one scope.
class Environment {
public:
    // Names must not repeat: the old values go back in the order they were saved, so a second
    // entry for a name would restore the first entry's new value.
    explicit Environment(std::vector<std::pair<const char*, std::optional<std::string>>> values) {
        for (auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied before the change, because setenv and unsetenv may
            // invalidate the pointer that getenv returned.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Apply(name, value);
        }
    }
    ~Environment() {
        for (auto& [name, value] : saved_) Apply(name, value);
    }

private:
    static void Apply(const char* name, const std::optional<std::string>& value) {
        // Set to empty and not set at all are kept apart, as one of the display rows needs a
        // DISPLAY that exists but is empty.
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(WindowDisplay, AWindowNeedsADisplayAndADriverThatShowsIt) {
    struct Case {
        std::optional<std::string> display, wayland, driver;
        bool available;
    };
    // Either kind of display will do, but an empty name counts as none. The offscreen and dummy
    // drivers show nothing on a screen, so they rule a window out even where a display exists.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false},
        {":0", std::nullopt, std::nullopt, true},
        {std::nullopt, "wayland-0", std::nullopt, true},
        {"", std::nullopt, std::nullopt, false},
        {":0", std::nullopt, "offscreen", false},
        {":0", std::nullopt, "dummy", false},
        {":0", std::nullopt, "x11", true},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the variables are put back before the next row sets
        // them.
        Environment env({{"DISPLAY", c.display},
                         {"WAYLAND_DISPLAY", c.wayland},
                         {"SDL_VIDEODRIVER", c.driver}});
        EXPECT_EQ(app::WindowClient::DisplayAvailable(), c.available)
            << c.display.value_or("-") << " " << c.wayland.value_or("-") << " "
            << c.driver.value_or("-");
    }
}

TEST(WindowDisplay, WithoutOneAPlainRunSaysSoAndPlaysHeadless) {
    engine::Log::SetEcho(false);
    Environment env({{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}});
    const auto data =
        std::filesystem::temp_directory_path() / ("window-client-test-" + std::to_string(getpid()));
    std::ostringstream out, err;
    // Three frames at sixty a second make the 0.05 s that the message names.
    EXPECT_EQ(app::Main({"--frames", "3", "--data-dir", data.string()}, out, err), 0) << err.str();
    EXPECT_NE(out.str().find("dino-island: no display, so the game runs headless for 0.05 s"),
              std::string::npos)
        << out.str();
    std::filesystem::remove_all(data);
}

// Feeds made-up times to the limiter and reads back when the next frame may start, so nothing
// sleeps and the results are exact.
TEST(FrameLimiter, KeepsTheRateWithoutRushingToCatchUp) {
    using namespace std::chrono_literals;
    using T = app::FrameLimiter::Clock::time_point;
    app::FrameLimiter limiter;
    const T zero{};
    struct Step {
        const char* what;
        std::chrono::milliseconds now, next;
    };
    limiter.SetRate(50.0);  // 20 ms a frame
    // Slots lie 20 ms apart, counted from the last slot and not from now: 5 gives 25, then 45, and
    // a call at 50 still gives 65. At 200 the slot at 85 is long past, so the frame goes at once
    // and 200 becomes the new base, which gives 220 next.
    const Step steps[] = {
        {"the first frame waits a period", 5ms, 25ms},
        {"a quick frame waits for its slot", 30ms, 45ms},
        {"a slightly late frame goes at once, keeping the schedule", 50ms, 65ms},
        {"far behind, the schedule starts again from now", 200ms, 200ms},
        {"and goes on from there", 205ms, 220ms},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(limiter.Next(zero + s.now), zero + s.next) << s.what;
    }
    limiter.SetRate(0.0);
    // A rate of zero hands back the time it was given, whatever schedule was left from before.
    EXPECT_EQ(limiter.Next(zero + 300ms), zero + 300ms) << "no limit";
}

}  // namespace

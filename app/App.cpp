#include "app/App.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/AdServices.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/TelemetryServices.h"
#include "app/WindowClient.h"
#include "app/console/Console.h"
#include "app/console/Screenshots.h"
#include "content/Content.h"
#include "content/audio/Clips.h"
#include "content/data/GameData.h"
#include "engine/app/Screen.h"
#include "engine/core/Engine.h"
#include "engine/kits/dailyrewards/DailyRewardCalendar.h"
#include "engine/kits/dailyrewards/RewardClock.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"
#include "game/text/CodeTexts.h"

namespace app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
// Without a window there is nothing to play interactively, so a plain run shows a few
// seconds of the game and quits.
constexpr double kDefaultHeadlessSeconds = 5.0;

std::string SceneList() {
    std::string names;
    for (const std::string& name : engine::SceneManager::Names()) {
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
    }
    return names;
}

int Play(const Options& options, std::ostream& out, std::ostream& err) {
    // Broken data would surface as odd play far from its cause; stop before anything starts.
    if (std::string error; !game::LoadGameDataOnce(error)) {
        err << error << "\n";
        return 2;
    }
    game::RegisterContent();
    // Stored before anything is shown, as the settings panel would have stored it.
    if (options.language) game::GlobalData::SetLanguageID(*options.language);
    const std::string scene =
        options.scene.empty() ? std::string(game::kStartScene) : options.scene;
    if (!engine::SceneManager::IsRegistered(scene)) {
        err << "dino-island: unknown scene \"" << scene << "\"; the scenes are " << SceneList()
            << "\n";
        return 2;
    }
    std::string script;
    if (!options.script.empty()) {
        // A directory opens as a stream that reads nothing, which would pass as an empty script.
        std::error_code ignored;
        if (std::filesystem::is_directory(options.script, ignored)) {
            err << "dino-island: the script \"" << options.script << "\" is a directory\n";
            return 2;
        }
        std::ifstream file(options.script, std::ios::binary);
        if (!file) {
            err << "dino-island: cannot read script \"" << options.script << "\"\n";
            return 2;
        }
        std::ostringstream text;
        text << file.rdbuf();
        script = text.str();
    }

    engine::Engine engine({.seed = options.seed});
    // Headless, frames still run every camera's after-render hooks; a window or a screenshot
    // puts in a renderer that draws.
    engine.SetRenderer(std::make_unique<engine::NullRenderer>(false));
    AdServices adServices(engine, options);
    TelemetryServices telemetry(engine, options, engine::DataDirectory(options.dataDir));
    if (!telemetry.problem().empty()) {
        err << "dino-island: " << telemetry.problem() << "\n";
        return 2;
    }
    const bool screenshot = !options.screenshot.empty();
    if (screenshot && !InstallOffscreenRenderer(options.width, options.height, err)) return 1;
    // A script's own screenshots are taken at the size asked for.
    if (!screenshot && options.width > 0) engine::Screen::SetSize(options.width, options.height);

    int frames = static_cast<int>(kDefaultHeadlessSeconds / kHeadlessFrame);
    if (options.frames) frames = *options.frames;
    if (options.seconds)
        frames = static_cast<int>(std::ceil(*options.seconds / kHeadlessFrame - 1e-9));
    // The window opens before the scene is built, so the scene starts on the real screen.
    std::unique_ptr<WindowClient> window;
    const bool interactive =
        !options.headless && !screenshot && options.script.empty() && options.autoplay == 0;
    if (interactive) {
        std::string why = "no display";
        if (WindowClient::DisplayAvailable()) {
            window = WindowClient::Open(engine,
                                        {.width = options.width,
                                         .height = options.height,
                                         .fullscreen = options.fullscreen},
                                        why);
            if (!window) why = "no window could be opened (" + why + ")";
        }
        if (!window) {
            out << "dino-island: " << why << ", so the game runs headless for "
                << frames * kHeadlessFrame << " s (--seconds or --frames sets the length)\n";
        }
    }
    // Sound: only a windowed run opens the device, before the scene's music starts; headless
    // runs and screenshots keep the silent null backend. A machine with no device plays on.
    if (window) {
        if (std::string reason; engine::InstallSdlAudio(reason)) {
            game::PrepareSounds();
        } else {
            err << "dino-island: playing without sound (" << reason << ")\n";
        }
    }
    // A window's calendar runs on the system clock. Headless runs keep to a clock of their own,
    // so saved data and the recorded events come out the same on every run.
    struct RewardClockScope {
        ~RewardClockScope() { engine::RewardClock::Install(nullptr); }
    } rewardClockScope;
    if (!window) {
        engine::RewardClock::Install(std::make_unique<engine::SettableRewardClock>(
            engine::DailyRewardCalendar::HeadlessStartTime(),
            [&engine] { return engine.time().realtimeSinceStartup; }));
    }
    if (!game::StartAt(scene)) return 2;
    if (!options.script.empty()) return RunScript(options.script, script, out, err);
    if (options.autoplay > 0) return RunAutoplay(engine, options, out, err);
    if (window) {
        std::optional<double> seconds = options.seconds;
        if (options.frames) seconds = *options.frames * kHeadlessFrame;
        return window->Run(seconds);
    }
    engine.RunFrames(frames, kHeadlessFrame);
    if (screenshot) return SaveScreenshot(options.screenshot, out, err) ? 0 : 1;
    return 0;
}

// The saved game plays no part in checking the authored data.
int Validate(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string directory =
        options.command.size() > 1 ? options.command[1] : game::ShippedDataDirectory();
    std::string error;
    const auto data = game::LoadGameData(directory, error);
    if (!data) {
        err << error << "\n";
        return 1;
    }
    out << "data ok: " << data->roster.size() << " dinosaurs, " << data->enemyKinds.size()
        << " enemy kinds, " << data->quests.size() << " quests, " << data->translations.size()
        << " texts in " << game::kLanguageCount << " languages\n";
    return 0;
}

}  // namespace

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "dino-island: " << parsed.error << " (see dino-island --help)\n";
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        out << UsageText();
        return 0;
    }
    if (!options.command.empty() && options.command[0] == "validate") {
        return Validate(options, out, err);
    }
    engine::PrefsOptions storeOptions;
    if (options.command.empty()) {
        // A play tells the player, in their language, when their progress is slow to load. The
        // file that holds the saved language is the one being waited for, so the language asked
        // for on the command line, or English, says it.
        if (std::string ignored; game::LoadGameDataOnce(ignored)) {
            game::SetCodeTextTranslations(game::GameData::Get().translations);
        }
        if (options.language) game::GlobalData::SetLanguageID(*options.language);
        storeOptions.onSlowOpen = [&out] {
            out << game::Say(game::CodeText::LoadingProgress) << "\n";
        };
    }
    engine::Prefs::Install(engine::PrefsStore::OpenFile(
        engine::DataDirectory(options.dataDir) / std::string(engine::kPrefsFileName),
        storeOptions));
    if (options.command.empty() && engine::Prefs::Backlog().unread) {
        out << game::Say(game::CodeText::ProgressNotLoaded) << "\n";
    }
    int code = options.command.empty() ? Play(options, out, err)
                                       : RunPrefsCommand(options.command, out, err);
    // Quit: one last bounded attempt to make everything durable, then close the file (which
    // joins the store's writer) before exit, rather than in the static teardown.
    engine::Prefs::Flush(engine::Prefs::kQuitFlush);
    engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    return code;
}

}  // namespace app

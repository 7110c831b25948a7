#include "app/App.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Screenshots.h"
#include "app/console/Console.h"
#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/core/Engine.h"
#include "engine/store/Prefs.h"
#include "game/ads/Ads.h"
#include "game/ads/AdsManager_Direct.h"
#include "sdk/sim/SimulatedDirectAdSdk.h"
#include "sdk/sim/SimulatedMediationSdk.h"

namespace app {
namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;
constexpr std::string_view kMenuScene = "Menu";
// Without a window there is nothing to play interactively, so a plain run shows a few
// seconds of the game and quits.
constexpr double kDefaultHeadlessSeconds = 5.0;

// Off the phone the game's ad services are the simulations. Unless --ads says otherwise every
// format fills at once, so a headless run finds its rewarded video ready as soon as it asked
// for one, as a phone on a good network does a moment later.
sdk::SimulationSettings AdSettings(const Options& options) {
    sdk::SimulationSettings settings;
    settings.seed = options.seed;
    for (sdk::FormatSettings& format : settings.formats) format.latency = 0.0;
    settings.Apply(options.ads);  // checked when the command line was read
    return settings;
}

// Installed for the length of one run. The services leave the engine before it goes: the ad
// managers may hold on to them until the engine's own teardown destroys those managers.
class AdServices {
public:
    AdServices(engine::Engine& engine, const Options& options)
        : mediation_(std::make_shared<sdk::SimulatedMediationSdk>(AdSettings(options))),
          direct_(std::make_shared<sdk::SimulatedDirectAdSdk>(AdSettings(options))) {
        game::Ads::SetLogAlways(options.logAlways);
        mediation_->Attach(engine);
        direct_->Attach(engine);
        game::Ads::SetSdk(mediation_);
        game::AdsManager_Direct::SetSdk(direct_);
        // QA scripts go straight to the scene they test, past the menu that sets up the
        // rewarded format; the first such scene sets it up instead, so its videos are there.
        sceneListener_ = engine::SceneManager::AddLoadedListener([](const std::string& scene) {
            if (scene == game::kStartScene || scene == kMenuScene) return;
            if (game::Ads::ins && !game::Ads::ins->rewardedSetUp()) {
                game::Ads::ins->InitializeRewardedAds();
            }
        });
    }
    ~AdServices() {
        engine::SceneManager::RemoveLoadedListener(sceneListener_);
        game::Ads::SetSdk(nullptr);
        game::AdsManager_Direct::SetSdk(nullptr);
        mediation_->Detach();
        direct_->Detach();
    }
    AdServices(const AdServices&) = delete;
    AdServices& operator=(const AdServices&) = delete;

private:
    std::shared_ptr<sdk::SimulatedMediationSdk> mediation_;
    std::shared_ptr<sdk::SimulatedDirectAdSdk> direct_;
    std::size_t sceneListener_ = 0;
};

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
    std::string scene = options.scene.empty() ? std::string(game::kStartScene) : options.scene;
    // The autopilot plays quests, so it starts where they are played.
    if (options.autoplay > 0 && options.scene.empty()) scene = kAutoplayScene;
    if (!engine::SceneManager::IsRegistered(scene)) {
        err << "dino-island: unknown scene \"" << scene << "\"; the scenes are " << SceneList()
            << "\n";
        return 2;
    }
    std::string script;
    if (!options.script.empty()) {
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
    AdServices adServices(engine, options);
    const bool screenshot = !options.screenshot.empty();
    if (screenshot && !InstallOffscreenRenderer(options.width, options.height, err)) return 1;
    if (!game::StartAt(scene)) return 2;
    if (!options.script.empty()) return RunScript(options.script, script, out, err);
    if (options.autoplay > 0) return RunAutoplay(engine, options, out, err);

    int frames = static_cast<int>(kDefaultHeadlessSeconds / kHeadlessFrame);
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = static_cast<int>(std::ceil(*options.seconds / kHeadlessFrame - 1e-9));
    if (!options.headless && !screenshot) {
        out << "dino-island: no window client yet, so the game runs headless for "
            << frames * kHeadlessFrame << " s (--seconds or --frames sets the length)\n";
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
        << " enemy kinds, " << data->quests.size() << " quests\n";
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
    engine::Prefs::Install(engine::PrefsStore::OpenFile(
        engine::DataDirectory(options.dataDir) / std::string(engine::kPrefsFileName)));
    int code = options.command.empty() ? Play(options, out, err)
                                       : RunPrefsCommand(options.command, out, err);
    // Close the file before exit, rather than in the static teardown.
    engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
    return code;
}

}  // namespace app

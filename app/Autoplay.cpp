/*
 * Plays a run of quests with no person at the controls and writes down what happened. Each pass of
 * the main loop lets the optional second player and then the autopilot give their input, steps the
 * engine by one fixed frame, and only then collects scene loads and finished quests. A finished
 * quest becomes one record that feeds the progress line, the event log and the closing report. The
 * log works by comparing snapshots of the saved keys, so the order of its calls decides which
 * event a change is listed under.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/CommandLine.h"
#include "app/console/PrefsText.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"

namespace app {
namespace {

// The step given to the engine each frame, however long that frame took to compute, so game time
// does not depend on the machine's speed. The quest limit below is therefore about 72000 frames.
constexpr double kFrame = 1.0 / 60.0;
// A quest still going after this long, or a way from one quest to the next that long, is lost
// to a stuck autopilot, and the run ends.
constexpr double kQuestLimitSeconds = 20.0 * 60.0;

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Clock(double seconds) {
    // Rounds to whole tenths before splitting, so a carry reaches the minutes: 59.96 becomes 600
    // tenths and prints "1:00.0", never "0:60.0". Minutes are not folded into hours, so 3600
    // seconds prints "60:00.0". The rounding is meant for times of zero or more.
    const int tenths = static_cast<int>(seconds * 10.0 + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}

// A restless player beside the autopilot: now and then a key it would not press, and the app
// sent to the background for up to three seconds, as a phone call would. It reaches paths a
// tidy campaign never takes; its own generator leaves the game's random numbers as they are,
// and its seed plays the same run again.
class Jostle {
public:
    explicit Jostle(std::uint64_t seed) : random_(seed) {}

    void BeforeFrame() {
        // While a pause runs, nothing is rolled, so pauses cannot nest. The count drops before the
        // frame: a pause of 1 set in one call is lifted at the start of the next, after exactly
        // one paused frame.
        if (pausedFrames_ > 0) {
            if (--pausedFrames_ == 0) engine::Application::Resume();
            return;
        }
        // Rolls 0 to 1199 once per unpaused frame. Three values press a key, about once in 400
        // frames or 6.7 seconds, and one value pauses, about once in 20 seconds.
        const auto roll = random_() % 1200;
        if (roll < 3) {
            static constexpr const char* kKeys[] = {"R", "M", "LeftShift"};
            auto& input = engine::Input::System().Source<engine::ScriptedInput>();
            // The roll doubles as the index into the key list, so the bound of 3 above must match
            // the list's length. The looked-up key is used unchecked, so each name must be one
            // that KeyCodeFromName knows.
            input.Press(*engine::KeyCodeFromName(kKeys[roll]));
        } else if (roll == 3) {
            // Gives 1 to 180 frames, at most three seconds at 60 frames a second. It is never 0,
            // which would mean no pause is running and leave the app paused.
            pausedFrames_ = 1 + static_cast<int>(random_() % 180);
            engine::Application::Pause();
        }
    }

    /// Brings a paused app back, so the run ends as it would have.
    void Settle() {
        if (pausedFrames_ > 0) engine::Application::Resume();
        // Cleared so that a second call does not resume again.
        pausedFrames_ = 0;
    }

private:
    std::mt19937_64 random_;
    int pausedFrames_ = 0;
};

using Snapshot = std::map<std::string, std::string>;

// Holds every saved value as its formatted text, so later comparisons are between texts. The map
// sorts by key, which keeps the order of the log's lines independent of the order the store lists
// them in.
Snapshot SavedKeys() {
    Snapshot keys;
    for (const engine::PrefEntry& entry : engine::Prefs::Store().List()) {
        keys[entry.key] = FormatValue(entry.value);
    }
    return keys;
}

struct QuestLine {
    // The quest id read when the quest began, not when it ended.
    int number = 0;
    QuestPlay play;
    int coins = 0;  // the balance once the result panel showed
};

std::string ProgressLine(const QuestLine& q) {
    std::ostringstream line;
    line << "quest " << q.number << " " << KindName(q.play.kind) << ": "
         << (q.play.won ? "won" : "lost") << " in " << Clock(q.play.seconds) << ", kills "
         << q.play.kills.size() << ", gold " << q.play.gold << ", silver " << q.play.silver
         << ", xp " << q.play.xp << ", coins " << q.coins;
    return line.str();
}

// Completes the report's opening sentence for the way the run was played. The reserve is taken
// from the constant, so the text follows a change of its value.
std::string HowItPlays(Autopilot::Scope scope) {
    const std::string reserve = std::to_string(kCoinReserve);
    const std::string quests =
        "eats and drinks when hungry or thirsty, spends freeze attacks on groups, and buys one "
        "stat upgrade after a quest that hurt (lost, or won with more than half its health "
        "gone) while it keeps " +
        reserve + " coins in hand";
    if (scope == Autopilot::Scope::journey) {
        return "the autopilot goes from the consent panel through the menu to each quest, " +
               quests +
               "; between quests it spends in the dino park (upgrades to the top, then the next "
               "dinosaur, selected once it has caught up), keeping the same reserve.";
    }
    return "the autopilot plays the starting dinosaur, " + quests + ".";
}

// Writes Markdown: totals, a table by kind, then a row per quest. It takes only finished quests,
// so a run that was stopped early reports the number it completed, not the number asked for.
void WriteReport(std::ostream& out, const std::vector<QuestLine>& quests, std::uint64_t seed,
                 Autopilot::Scope scope) {
    int won = 0;
    double total = 0.0;
    for (const QuestLine& q : quests) {
        won += q.play.won ? 1 : 0;
        total += q.play.seconds;
    }
    out << "# Balance report\n\n"
        << "Written by `dino-island --headless"
        << (scope == Autopilot::Scope::quests ? " --scene \"MainScene art\"" : "") << " --autoplay "
        << quests.size() << " --report FILE` (seed " << seed
        << ") from a fresh save: " << HowItPlays(scope) << "\n\n"
        << "Won " << won << " of " << quests.size() << " quests in " << Clock(total)
        << " of game time.\n\n"
        << "| kind | quests | shortest | average | longest |\n|---|---:|---:|---:|---:|\n";
    for (auto kind : {QuestPlay::Kind::ordinary, QuestPlay::Kind::boss, QuestPlay::Kind::bonus}) {
        int count = 0;
        // The shortest time starts far above any real quest, so the first quest of the kind
        // replaces it.
        double shortest = 1e9, longest = 0.0, sum = 0.0;
        for (const QuestLine& q : quests) {
            if (q.play.kind != kind) continue;
            ++count;
            shortest = std::min(shortest, q.play.seconds);
            longest = std::max(longest, q.play.seconds);
            sum += q.play.seconds;
        }
        // A kind that was not played gets no row, which also keeps the average below from dividing
        // by zero.
        if (count == 0) continue;
        out << "| " << KindName(kind) << " | " << count << " | " << Clock(shortest) << " | "
            << Clock(sum / count) << " | " << Clock(longest) << " |\n";
    }
    out << "\nTimes are game time from the start button to the end of the fight. Damage is health "
           "lost (boss levels heal the dinosaur as it fights, so it can pass its health); meals "
           "and drinks count the bodies eaten and the drinks taken; coins is the balance after "
           "the quest.\n\n"
        << "| quest | kind | result | time | kills | damage taken | meals | drinks | freezes | "
           "gold | xp | coins | upgrades |\n"
        << "|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const QuestLine& q : quests) {
        const QuestPlay& p = q.play;
        out << "| " << q.number << " | " << KindName(p.kind) << " | " << (p.won ? "won" : "lost")
            << " | " << Clock(p.seconds) << " | " << p.kills.size() << " | " << p.damageTaken
            << " | " << p.meals << " | " << p.drinks << " | " << p.freezes << " | " << p.gold
            << " | " << p.xp << " | " << q.coins << " | " << p.upgrades << " |\n";
    }
}

// The log a golden file is compared with: only what the game decided, in game time, and the
// way between quests: each scene loaded, each control tapped outside a quest, and under each
// event the saved keys that changed after it.
class EventLog {
public:
    // The snapshot taken here is the baseline for the first comparison, so the log must be built
    // before anything is played. With a null stream the other methods write nothing.
    explicit EventLog(std::ostream* out) : out_(out), last_(SavedKeys()) {}

    void Scene(const std::string& name) { Line("scene " + name); }
    /// A tap is noted as it is made, so what it changed comes under it.
    void Tap(const std::string& path) {
        // Writes directly instead of through Line, which would first list the changes and so put
        // this tap's own effects above it.
        if (out_) *out_ << "tap " << path << "\n";
    }
    void Start(int number) { Line("quest " + std::to_string(number) + " start"); }
    // Writes the kills, then the result line, then the saved keys that changed. Kill times count
    // from the start of the quest, not of the run.
    void End(const QuestLine& q) {
        if (!out_) return;
        for (const QuestPlay::Kill& kill : q.play.kills) {
            *out_ << "  " << Fixed(kill.time, 2) << " kill " << kill.name << "\n";
        }
        *out_ << "quest " << q.number << " " << KindName(q.play.kind) << " "
              << (q.play.won ? "won" : "lost") << " at " << Fixed(q.play.seconds, 2) << ": gold "
              << q.play.gold << ", silver " << q.play.silver << ", xp " << q.play.xp;
        if (q.play.upgrades > 0) *out_ << ", upgrades " << q.play.upgrades;
        *out_ << "\n";
        Changes();
    }
    /// The keys changed since the last event, listed under it.
    void Changes() {
        if (!out_) return;
        const Snapshot keys = SavedKeys();
        // This pass finds new and changed keys. A removed key is absent from the new snapshot, so
        // the second loop looks for it from the old one.
        for (const auto& [key, value] : keys) {
            auto was = last_.find(key);
            if (was == last_.end()) {
                *out_ << "  save " << key << " = " << value << "\n";
            } else if (was->second != value) {
                *out_ << "  save " << key << " " << was->second << " -> " << value << "\n";
            }
        }
        for (const auto& [key, value] : last_) {
            if (!keys.count(key)) *out_ << "  save " << key << " removed\n";
        }
        // Moves the baseline on, so a change is listed once and a second call straight after
        // writes nothing.
        last_ = keys;
    }

private:
    void Line(const std::string& line) {
        if (!out_) return;
        // Pending changes go out before the new line, so they stand under the event that came
        // before them.
        Changes();
        *out_ << line << "\n";
    }

    std::ostream* out_;
    Snapshot last_;
};

}  // namespace

// Returns 2 when an output file cannot be written, whatever the quests' results. The event log is
// opened before play starts, but the recording and the report are opened only after it, so their
// failure shows at the end of the run.
int RunAutoplay(engine::Engine& engine, const Options& options, std::ostream& out,
                std::ostream& err) {
    std::ofstream eventFile;
    if (!options.events.empty()) {
        eventFile.open(options.events, std::ios::binary);
        if (!eventFile) {
            err << "dino-island: cannot write the event log \"" << options.events << "\"\n";
            return 2;
        }
    }
    EventLog events(eventFile.is_open() ? &eventFile : nullptr);
    // Started in the game scene it plays quests only; anywhere else it takes the whole way.
    const std::string startScene = engine::SceneManager::activeSceneName();
    const Autopilot::Scope scope =
        startScene == kAutoplayScene ? Autopilot::Scope::quests : Autopilot::Scope::journey;
    Autopilot pilot(options.seed, scope);
    std::vector<std::string> loads;
    // Loads are gathered here and logged after the frame, behind the taps that led to them. The
    // list is declared before the guard below, so on every way out the listener is removed before
    // the list it writes to is destroyed.
    const std::size_t listener = engine::SceneManager::AddLoadedListener(
        [&loads](const std::string& scene) { loads.push_back(scene); });
    struct ListenerScope {
        std::size_t id;
        ~ListenerScope() { engine::SceneManager::RemoveLoadedListener(id); }
    } listenerScope{listener};
    // This scene was loaded before the listener existed, so it is logged by hand.
    events.Scene(startScene);
    std::optional<Jostle> jostle;
    if (options.jostle) jostle.emplace(*options.jostle);
    engine::InputRecording& recording = engine::InputRecording::Current();
    if (!options.record.empty()) recording.Start();
    std::vector<QuestLine> quests;
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = engine.time().time;

    int number = game::GlobalData::QuestId();
    bool inQuest = false;
    double sinceProgress = 0.0;  // game time since the last quest started or ended
    while (static_cast<int>(quests.size()) < options.autoplay) {
        // What the last frame changed belongs to the event before it; a quest's changes are
        // listed once, at its end.
        if (!pilot.inQuest()) events.Changes();
        if (jostle) jostle->BeforeFrame();
        pilot.Act();
        for (const std::string& tap : pilot.TakeTaps()) events.Tap(tap);
        engine.Frame(kFrame);
        for (const std::string& scene : loads) events.Scene(scene);
        loads.clear();
        if (!inQuest && pilot.inQuest()) {
            inQuest = true;
            sinceProgress = 0.0;
            // Read at the start, so the record names the quest that was played even if the saved
            // id has moved on by its end.
            number = game::GlobalData::QuestId();
            events.Start(number);
        }
        // Counts every frame, paused ones too, and goes back to zero when a quest starts or ends.
        // The limit thus applies separately to each quest and to each way between two quests.
        sinceProgress += kFrame;
        if (std::optional<QuestPlay> play = pilot.TakeFinished()) {
            inQuest = false;
            sinceProgress = 0.0;
            QuestLine line{number, std::move(*play), game::GlobalData::Coins()};
            out << ProgressLine(line) << std::endl;
            events.End(line);
            quests.push_back(std::move(line));
        } else if (sinceProgress > kQuestLimitSeconds) {
            err << "dino-island: the autopilot got nowhere "
                << (inQuest ? "in quest " + std::to_string(number)
                            : "in \"" + engine::SceneManager::activeSceneName() +
                                  "\" on its way to a quest")
                << " for " << Clock(kQuestLimitSeconds) << " of game time; stopping\n";
            // Leaves only the loop: the recording, summary and report are still written for the
            // quests that finished, and the exit code is 1 unless a write fails.
            break;
        }
    }
    // The loop lists changes at the top of a pass, so those of the last frame still have to be
    // listed here.
    events.Changes();

    if (jostle) jostle->Settle();
    if (!options.record.empty()) {
        recording.Stop();
        std::ofstream file(options.record, std::ios::binary);
        file << recording.AsScript();
        // One check after the write also covers a file that could not be opened, since writing to
        // such a stream leaves it failed.
        if (!file) {
            err << "dino-island: cannot write the recording \"" << options.record << "\"\n";
            return 2;
        }
    }
    int won = 0;
    double played = 0.0;
    for (const QuestLine& q : quests) {
        won += q.play.won ? 1 : 0;
        played += q.play.seconds;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double gameSeconds = engine.time().time - gameStart;
    // Quests are counted against the number asked for, not the number finished. The speed covers
    // the whole run, menus included: 600 game seconds in 10 real ones prints "60x". The tiny floor
    // keeps a run of no measurable length from dividing by zero.
    out << "autoplay: won " << won << " of " << options.autoplay << " quests, " << Clock(played)
        << " of game time in quests; " << Fixed(gameSeconds / std::max(wall, 1e-6), 0)
        << "x real time\n";
    if (!options.report.empty()) {
        std::ofstream report(options.report, std::ios::binary);
        if (!report) {
            err << "dino-island: cannot write the report \"" << options.report << "\"\n";
            return 2;
        }
        WriteReport(report, quests, options.seed, scope);
        out << "autoplay: report written to " << options.report << "\n";
    }
    // A run that was stopped early has fewer wins than asked for, so it counts as a failure even
    // if each finished quest was won.
    return won == options.autoplay ? 0 : 1;
}

}  // namespace app

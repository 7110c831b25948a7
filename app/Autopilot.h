#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/MenuPilot.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
}

namespace app {

/// One quest as the autopilot lived it, from the instruction panel to the result panel.
struct QuestPlay {
    enum class Kind { ordinary, boss, bonus };
    struct Kill {
        double time = 0.0;  // game seconds since the quest started
        std::string name;
    };

    Kind kind = Kind::ordinary;
    bool won = false;
    double startTime = 0.0;  // game time at the start tap
    double seconds = 0.0;    // game time from the start tap until the controls went away
    std::vector<Kill> kills;
    /// The result panel's figures (all 0 on the failure panel, which shows none).
    int gold = 0;
    int silver = 0;
    int xp = 0;
    /// Health lost, in the HUD's own units, summed over every drop of the health text.
    int damageTaken = 0;
    /// Health at the start, as the HUD showed it.
    int startHealth = 0;
    int meals = 0;
    int drinks = 0;
    int freezes = 0;
    int upgrades = 0;
};

const char* KindName(QuestPlay::Kind kind);

/// A player that plays as a person would. Each frame it looks at what is on screen (the
/// dinosaurs, bodies, coins and water, the HUD's texts and bars, which panels show) and
/// answers only with the stick (the "Horizontal" and "Vertical" axes of scripted input) and
/// taps on the on-screen buttons. It never writes game state, so a recording of its input
/// played back as a script gives the same game. Its few random choices come from its own
/// generator, so the game's seeded numbers are left alone. While a full-screen ad is up it
/// waits, as nothing under the ad can be touched.
class Autopilot {
public:
    enum class Scope {
        /// Quest after quest in the game scene: NEXT after a win, RETRY after a loss.
        quests,
        /// The app's whole way from the consent panel: the splash, the menu and its park, the
        /// loading screens and the films, and home to the menu between quests when it has
        /// something to do there.
        journey,
    };

    Autopilot(std::uint64_t seed, Scope scope);

    /// Looks and acts for the coming frame. Call it between frames.
    void Act();

    /// A quest that just reached its result panel, once; nothing otherwise.
    std::optional<QuestPlay> TakeFinished();
    /// Between the start tap and the reading of the result panel.
    bool inQuest() const { return current_.has_value(); }
    /// The controls it tapped outside quests since the last call, by path: the consent, the
    /// menu and the park, and the result panels' way on.
    std::vector<std::string> TakeTaps();

    /// The price of the result panels' stat upgrade, which quests-only play buys there.
    static constexpr int kUpgradePrice = 100;

private:
    struct Tracked {
        engine::Ref<engine::Object> object;
        std::string name;
        glm::vec3 seenAt{0.0f};  // where it was last seen alive
    };

    bool ActOnPanels();
    bool ActOnTutorial();
    void StartQuest(engine::Object& panel, bool bonus);
    void Play();
    void Finish(bool won);

    void Watch();
    bool IsListed(engine::Object& enemy) const;
    engine::Object* NearestTarget(const glm::vec3& from) const;
    engine::Object* NearestTagged(const char* tag, const glm::vec3& from) const;
    /// A point to drink at in the nearest water not found dry, and that water in `pool`.
    std::optional<glm::vec3> NearestWater(const glm::vec3& from, engine::Object*& pool) const;
    int EngagedEnemies(const glm::vec3& from) const;

    void Steer(const glm::vec3& from, const glm::vec3& to, float amount);
    void Stand();
    bool TapNoted(const char* path);

    std::mt19937 random_;
    Scope scope_;
    std::string scene_;
    int consentBeat_ = 0;
    std::vector<std::string> taps_;
    MenuPilot menu_{taps_};
    std::optional<QuestPlay> current_;
    std::optional<QuestPlay> finished_;
    bool resultSeen_ = false;
    double resultSince_ = 0.0;
    int readingFrames_ = 0;
    std::vector<std::string> listed_;
    std::vector<Tracked> tracked_;
    std::vector<glm::vec3> bossFalls_;
    std::vector<engine::Ref<engine::Object>> dryWater_;
    int lastHealth_ = -1;
    bool eating_ = false;
    double mealStarted_ = 0.0;
    double lastFreeze_ = -1e9;
    // Getting unstuck: where it stood a while ago, and a detour while one runs.
    glm::vec3 checkpoint_{0.0f};
    double checkpointTime_ = 0.0;
    double detourUntil_ = 0.0;
    glm::vec2 detour_{0.0f};
    float heldHorizontal_ = 0.0f;
    float heldVertical_ = 0.0f;
    bool holding_ = false;
    bool lookHeld_ = false;
};

}  // namespace app

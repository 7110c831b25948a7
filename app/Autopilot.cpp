#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/OnScreen.h"
#include "content/Content.h"
#include "content/prefabs/Dinosaur.h"
#include "content/scenes/game/HudPaths.h"
#include "content/scenes/menu/MenuPaths.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/hud/UIManager.h"
#include "game/player/SmoothFollow.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"
#include "game/save/StatRules.h"
#include "game/text/DataTexts.h"

namespace app {
namespace {

using engine::Object;
using on_screen::Number;
using on_screen::Tap;
namespace hud_paths = game::scene::hud_paths;
using game::GameManager;
using game::SmoothFollow;
using game::UIManager;

constexpr const char* kEnemyTag = "Enemy";
constexpr const char* kFoodTag = "Food";
constexpr const char* kCoinTag = "Coin";
constexpr const char* kWaterTag = "Water";
constexpr const char* kMenuScene = "Menu";

constexpr int kPeckish = 50;           // hunger and thirst below this send it to eat or drink
constexpr int kPressing = 25;          // below this it goes however far the hunt is
constexpr float kFightRadius = 10.0f;  // enemies this close are fought before anything else
constexpr float kSprintBeyond = 22.0f;
constexpr float kWalkWithin = 10.0f;
constexpr int kSprintFrom = 60;  // stamina it starts a sprint with
constexpr int kSprintTo = 15;    // stamina at which it stops
constexpr double kFreezeGap = 12.0;
constexpr int kReadingFrames = 30;
constexpr double kResultSettle = 1.0;  // lets the result panel's figures settle before reading
constexpr double kStuckCheck = 2.0;
constexpr float kStuckDistance = 1.0f;
constexpr double kDetour = 1.2;
constexpr double kMealLimit = 10.0;
constexpr float kIntoWater = 0.6f;
constexpr float kAtWater = 1.5f;
constexpr float kFacing = 0.1f;  // a nudge of the stick: turns the dinosaur, hardly moves it

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

bool Shows(const engine::Ref<Object>& object) {
    return object && object->activeInHierarchy();
}

int Number(const engine::Ref<engine::Text>& text) {
    return text ? Number(text->text) : 0;
}

// Called every frame, so the visitor is inlined rather than called through a std::function.
template <class Visit>
void ForEachObject(Visit&& visit) {
    std::vector<Object*> stack = engine::Engine::Current().Roots();
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        // Only children of active objects are pushed, so the object's own switch decides.
        if (!object->activeSelf()) continue;
        visit(*object);
        for (engine::Transform* child : object->transform().children())
            stack.push_back(&child->object());
    }
}

float BodyRadius(const Object& creature) {
    auto* hull = creature.GetComponent<engine::CapsuleCollider>();
    return hull ? hull->radius : 1.0f;
}

// Dead, or as good as dead: a body, a dinosaur falling over, or one whose health bar has run
// out.
bool HasFallen(const Object& enemy) {
    if (!enemy.activeInHierarchy() || !enemy.CompareTag(kEnemyTag)) return true;
    auto* animator = enemy.GetComponent<engine::Animator>();
    if (animator && animator->currentStateName() == "Dead") return true;
    Object* fill = enemy.Find(game::kHealthBarFillPath);
    auto* bar = fill ? fill->GetComponent<engine::Image>() : nullptr;
    return bar && bar->fillAmount() <= 0.0f;
}

engine::ScriptedInput& Stick() {
    return engine::Input::System().Source<engine::ScriptedInput>();
}

}  // namespace

const char* KindName(QuestPlay::Kind kind) {
    switch (kind) {
        case QuestPlay::Kind::boss:
            return "boss";
        case QuestPlay::Kind::bonus:
            return "bonus";
        default:
            return "ordinary";
    }
}

Autopilot::Autopilot(std::uint64_t seed, Scope scope)
    : random_(static_cast<std::mt19937::result_type>(seed)), scope_(scope) {}

std::optional<QuestPlay> Autopilot::TakeFinished() {
    std::optional<QuestPlay> play = std::move(finished_);
    finished_.reset();
    return play;
}

std::vector<std::string> Autopilot::TakeTaps() {
    std::vector<std::string> taps = std::move(taps_);
    taps_.clear();
    return taps;
}

bool Autopilot::TapNoted(const char* path) {
    if (!Tap(path)) return false;
    taps_.emplace_back(path);
    return true;
}

void Autopilot::Act() {
    if (engine::Application::isPaused()) return;
    const std::string& scene = engine::SceneManager::activeSceneName();
    if (scene != scene_) {
        scene_ = scene;
        consentBeat_ = 0;
        if (scene_ == kMenuScene) menu_.Arrive();
    }
    if (scene_ == game::kStartScene) {
        // The panel is read before it is accepted; a second start passes straight on.
        if (++consentBeat_ >= kReadingFrames) {
            consentBeat_ = 0;
            TapNoted(game::scene::menu_paths::kConsentAccept);
        }
        return;
    }
    if (scene_ == kMenuScene) return menu_.Act();
    // The splash, the loading screens and the films need nothing but patience.
    if (!UIManager::ins || !GameManager::ins) return;
    if (ActOnPanels()) return;
    if (current_ && Shows(UIManager::ins->mainControls)) Play();
}

// Whatever panel covers the game is answered first, as a person would.
bool Autopilot::ActOnPanels() {
    UIManager& hud = *UIManager::ins;
    if (Shows(hud.questPausePanel)) return Tap(hud_paths::kResume), true;
    if (Object* offer = engine::Engine::Current().Find(hud_paths::kOffer);
        offer && offer->activeInHierarchy()) {
        return Tap(hud_paths::kOfferDecline), true;
    }
    if (Object* reward = engine::Engine::Current().Find(hud_paths::kReward);
        reward && reward->activeInHierarchy()) {
        return Tap(hud_paths::kRewardConfirm), true;
    }
    if (Shows(hud.unlockPlayerPanel)) return Tap(hud_paths::kUnlockClose), true;
    if (Shows(hud.rateUsPanel)) return Tap(hud_paths::kRateUsClose), true;

    const bool won = Shows(hud.questCompletePanel);
    if (won || Shows(hud.questFailPanel)) {
        Stand();
        if (!resultSeen_) {
            resultSeen_ = true;
            resultSince_ = engine::Time::time();
            return true;
        }
        if (engine::Time::time() - resultSince_ < kResultSettle) return true;
        if (current_) {
            // A thrifty player upgrades when a quest hurt (lost, or won with more than half
            // its health gone), one upgrade at a time and never below its reserve. After a
            // loss this matters most: a retry with nothing changed would play the same seeded
            // quest the same way.
            const bool hurt = !won || current_->damageTaken * 2 > current_->startHealth;
            if (hurt && Number(hud.gameCoinsTxt) > kCoinReserve + kUpgradePrice &&
                current_->startHealth < game::kHighestStat &&
                Tap(won ? hud_paths::kCompleteUpgrade : hud_paths::kFailUpgrade)) {
                ++current_->upgrades;
            }
            Finish(won);
            return true;
        }
        // Home after a win when the park has something to buy; RETRY after a loss.
        const bool home =
            won && scope_ == Scope::journey && menu_.HasWork(game::GlobalData::Coins());
        TapNoted(!won   ? hud_paths::kFailNext
                 : home ? hud_paths::kCompleteHome
                        : hud_paths::kCompleteNext);
        resultSeen_ = false;
        return true;
    }
    resultSeen_ = false;
    if (ActOnTutorial()) return true;

    // The instructions are read before the start is pressed.
    for (Object* panel : {hud.instructionPanel.get(), hud.bonusInstructionPanel.get()}) {
        if (!panel || !panel->activeInHierarchy()) continue;
        if (++readingFrames_ >= kReadingFrames) {
            readingFrames_ = 0;
            StartQuest(*panel, panel == hud.bonusInstructionPanel.get());
        }
        return true;
    }
    readingFrames_ = 0;
    return false;
}

// The first quest's lessons: each is read, then taken on with the window's button, or, once
// tried, with what the pulsing control asks for.
bool Autopilot::ActOnTutorial() {
    if (lookHeld_) {
        Stick().ReleaseAxis("Mouse X");
        lookHeld_ = false;
    }
    Object* window = engine::Engine::Current().Find(hud_paths::kTutorialWindow);
    if (!window || !window->activeInHierarchy()) return false;
    Stand();
    if (++readingFrames_ < kReadingFrames) return true;
    readingFrames_ = 0;
    for (const char* button : {hud_paths::kTutorialTryIt, hud_paths::kTutorialContinue}) {
        Object* shown = engine::Engine::Current().Find(button);
        if (shown && shown->activeInHierarchy()) return Tap(button), true;
    }
    auto pulsing = [](const char* path) {
        Object* control = engine::Engine::Current().Find(path);
        auto* pulse = control ? control->GetComponent<engine::Animator>() : nullptr;
        return pulse && pulse->enabled() && control->activeInHierarchy();
    };
    if (pulsing(hud_paths::kLook)) {
        Stick().HoldAxis("Mouse X", 1.0f);  // a drag to the right
        lookHeld_ = true;
    } else if (pulsing(hud_paths::kStick)) {
        Stick().HoldAxis("Vertical", 1.0f);
        heldHorizontal_ = 0.0f;
        heldVertical_ = 1.0f;
        holding_ = true;
    } else if (pulsing(hud_paths::kSprint)) {
        Tap(hud_paths::kSprint);
    } else if (pulsing(hud_paths::kAttack)) {
        Tap(hud_paths::kAttack);
    }
    return true;
}

void Autopilot::StartQuest(Object& panel, bool bonus) {
    QuestPlay play;
    play.kind = bonus ? QuestPlay::Kind::bonus
                      : (Shows(UIManager::ins->instructionBossText) ? QuestPlay::Kind::boss
                                                                    : QuestPlay::Kind::ordinary);
    listed_.clear();
    if (Object* slots = UIManager::ins->enemyAvatarsContainer.get(); slots && !bonus) {
        for (engine::Transform* slot : slots->transform().children()) {
            if (!slot->object().activeSelf()) continue;
            auto* text = slot->object().GetComponentInChildren<engine::Text>();
            if (text) listed_.push_back(text->text.substr(0, text->text.find('\n')));
        }
    }
    Object* start = panel.Find(hud_paths::kInstructionsStart);
    auto* button = start ? start->GetComponent<engine::Selectable>() : nullptr;
    if (!button || !engine::UiInput::Click(*button)) return;
    play.startTime = engine::Time::time();
    current_ = play;
    tracked_.clear();
    bossFalls_.clear();
    dryWater_.clear();
    lastHealth_ = -1;
    eating_ = false;
    lastFreeze_ = -1e9;
    detourUntil_ = 0.0;
    checkpointTime_ = play.startTime;
}

void Autopilot::Finish(bool won) {
    UIManager& hud = *UIManager::ins;
    Watch();
    QuestPlay play = std::move(*current_);
    current_.reset();
    play.won = won;
    if (won) {
        play.gold = Number(hud.goldenCoinsTxt);
        play.silver = Number(hud.silverCoinsTxt);
        play.xp = Number(hud.xpTxt);
    }
    finished_ = std::move(play);
}

// Keeps count of what happened on screen: dinosaurs that fell, health lost, freezes spent.
void Autopilot::Watch() {
    QuestPlay& play = *current_;
    const double now = engine::Time::time() - play.startTime;
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        Object* enemy = it->object.get();
        if (enemy && !HasFallen(*enemy)) {
            it->seenAt = enemy->transform().position();
            ++it;
            continue;
        }
        play.kills.push_back({now, it->name});
        bossFalls_.push_back(it->seenAt);
        it = tracked_.erase(it);
    }
    ForEachObject([&](Object& object) {
        if (!object.CompareTag(kEnemyTag) || HasFallen(object) || !IsListed(object)) return;
        for (const Tracked& known : tracked_) {
            if (known.object.get() == &object) return;
        }
        tracked_.push_back(
            {engine::Ref<Object>(&object), object.name, object.transform().position()});
    });

    const int health = Number(UIManager::ins->healthTxt);
    if (lastHealth_ < 0) play.startHealth = health;
    if (lastHealth_ >= 0 && health < lastHealth_) play.damageTaken += lastHealth_ - health;
    lastHealth_ = health;
}

// A kind named on the instruction panel, by the name a player reads there, or, in a boss
// quest, the bigger form that rises where a listed boss fell.
bool Autopilot::IsListed(Object& enemy) const {
    if (std::find(listed_.begin(), listed_.end(), game::DisplayName(enemy.name)) != listed_.end())
        return true;
    if (!current_ || current_->kind != QuestPlay::Kind::boss || enemy.parent()) return false;
    for (const glm::vec3& fall : bossFalls_) {
        if (glm::length(Flat(enemy.transform().position() - fall)) < 15.0f) return true;
    }
    return false;
}

Object* Autopilot::NearestTarget(const glm::vec3& from) const {
    Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Tracked& known : tracked_) {
        Object* enemy = known.object.get();
        if (!enemy) continue;
        const float distance = glm::length(Flat(enemy->transform().position() - from));
        if (distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    return best;
}

Object* Autopilot::NearestTagged(const char* tag, const glm::vec3& from) const {
    Object* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    ForEachObject([&](Object& object) {
        if (!object.CompareTag(tag)) return;
        const float distance = glm::length(Flat(object.transform().position() - from));
        if (distance < bestDistance) {
            best = &object;
            bestDistance = distance;
        }
    });
    return best;
}

// A point well inside the nearest water not found dry. Lakes come first: the sea lies past the
// beaches, often far beyond the hunt, and is only the last resort.
std::optional<glm::vec3> Autopilot::NearestWater(const glm::vec3& from, Object*& pool) const {
    std::optional<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    bool bestIsLake = false;
    ForEachObject([&](Object& object) {
        if (!object.CompareTag(kWaterTag)) return;
        for (const engine::Ref<Object>& dry : dryWater_) {
            if (dry.get() == &object) return;
        }
        auto* box = object.GetComponent<engine::BoxCollider>();
        if (!box) return;
        // A lake is round within its square box, and its rim stands dry.
        const bool lake = std::abs(box->size.x - box->size.z) < 1.0f;
        const glm::vec3 centre = object.transform().position();
        const glm::vec3 half = box->size * (0.5f * kIntoWater);
        glm::vec3 point = glm::clamp(from, centre - half, centre + half);
        point.y = from.y;
        const float distance = glm::length(Flat(point - from));
        if ((lake && !bestIsLake) || (lake == bestIsLake && distance < bestDistance)) {
            best = point;
            bestDistance = distance;
            bestIsLake = lake;
            pool = &object;
        }
    });
    return best;
}

int Autopilot::EngagedEnemies(const glm::vec3& from) const {
    int engaged = 0;
    for (const Tracked& known : tracked_) {
        if (known.object &&
            glm::length(Flat(known.object->transform().position() - from)) < kFightRadius) {
            ++engaged;
        }
    }
    return engaged;
}

void Autopilot::Play() {
    UIManager& hud = *UIManager::ins;
    Object* player = GameManager::ins->currentPlayer.get();
    if (!player) return;
    Watch();
    QuestPlay& play = *current_;
    const double now = engine::Time::time();
    play.seconds = now - play.startTime;
    const glm::vec3 at = player->transform().position();

    const int hunger = Number(hud.hungerTxt);
    const int thirst = Number(hud.thirstTxt);
    const int stamina = Number(hud.staminaTxt);
    const bool sprinting = Shows(hud.sprintGreen);

    // Eating and drinking take a moment on the spot; moving would break off the meal.
    if (eating_) {
        const bool going = Shows(hud.foodButton) || Shows(hud.waterButton);
        if (going && now - mealStarted_ < kMealLimit) {
            Stand();
            return;
        }
        eating_ = false;
    }

    Object* enemy = NearestTarget(at);
    const float enemyDistance =
        enemy ? glm::length(Flat(enemy->transform().position() - at)) : 1e9f;
    const bool fighting = enemyDistance < kFightRadius;

    const int freezesLeft = Number(hud.remainingFreezeAttackTxt);
    if (EngagedEnemies(at) >= 2 && freezesLeft > 0 && now - lastFreeze_ > kFreezeGap) {
        if (Tap(hud_paths::kFreeze)) {
            lastFreeze_ = now;
            ++play.freezes;
        }
    }

    if (!fighting && hunger < kPeckish && Shows(hud.foodButton)) {
        if (Tap(hud_paths::kEat)) {
            ++play.meals;
            eating_ = true;
            mealStarted_ = now;
            Stand();
            return;
        }
    }
    if (!fighting && thirst < kPeckish && Shows(hud.waterButton)) {
        if (Tap(hud_paths::kDrink)) {
            ++play.drinks;
            eating_ = true;
            mealStarted_ = now;
            Stand();
            return;
        }
    }

    std::optional<glm::vec3> goal;
    bool bite = false;
    if (play.kind == QuestPlay::Kind::bonus) {
        if (Object* coin = NearestTagged(kCoinTag, at)) goal = coin->transform().position();
    } else if (fighting || (hunger >= kPeckish && thirst >= kPeckish)) {
        if (enemy) goal = enemy->transform().position(), bite = true;
    }
    // A meal or a drink far away waits while the hunt is nearer, until the need is pressing:
    // otherwise a long trip to water can eat up the thirst it was meant to quench.
    auto worthTheTrip = [&](const glm::vec3& place, int need) {
        return need < kPressing || !enemy || glm::length(Flat(place - at)) < enemyDistance;
    };
    if (!goal && hunger < kPeckish) {
        Object* body = NearestTagged(kFoodTag, at);
        if (body && worthTheTrip(body->transform().position(), hunger))
            goal = body->transform().position();
    }
    if (!goal && thirst < kPeckish) {
        Object* pool = nullptr;
        std::optional<glm::vec3> water = NearestWater(at, pool);
        // Where the shore stands too high to drink, it tries the next water.
        if (water && pool && glm::length(Flat(*water - at)) < kAtWater) {
            dryWater_.emplace_back(pool);
            water = NearestWater(at, pool);
        }
        if (water && worthTheTrip(*water, thirst)) goal = water;
    }
    if (!goal && enemy) goal = enemy->transform().position(), bite = true;
    if (!goal) {
        Stand();
        return;
    }

    const float distance = glm::length(Flat(*goal - at));
    // Sprinting is a toggle; the green mark shows it is on.
    const bool wantSprint = distance > kSprintBeyond && stamina >= kSprintFrom;
    const bool stopSprint = distance < kWalkWithin || stamina <= kSprintTo;
    if ((!sprinting && wantSprint) || (sprinting && stopSprint)) Tap(hud_paths::kSprint);

    if (bite) {
        const float reach = BodyRadius(*enemy) + BodyRadius(*player) + 1.5f;
        if (distance < reach) {
            Steer(at, *goal, kFacing);
            Tap(hud_paths::kAttack);
            return;
        }
    }

    // A dinosaur that has not got anywhere for a while walks off to one side for a moment.
    if (now < detourUntil_) {
        Steer(at, at + glm::vec3(detour_.x, 0.0f, detour_.y), 1.0f);
        return;
    }
    if (now - checkpointTime_ > kStuckCheck) {
        const bool stuck = glm::length(Flat(at - checkpoint_)) < kStuckDistance && distance > 3.0f;
        checkpoint_ = at;
        checkpointTime_ = now;
        if (stuck) {
            const float angle = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(random_);
            detour_ = {std::sin(angle), std::cos(angle)};
            detourUntil_ = now + kDetour;
        }
    }
    Steer(at, *goal, 1.0f);
}

// The stick is read in the camera's frame: up pushes away from the viewer.
void Autopilot::Steer(const glm::vec3& from, const glm::vec3& to, float amount) {
    glm::vec2 direction = Flat(to - from);
    if (glm::length(direction) < 1e-4f) return Stand();
    direction = glm::normalize(direction);
    glm::vec2 forward{0.0f, 1.0f};
    if (SmoothFollow* camera = SmoothFollow::ins.get()) {
        if (Object* view = camera->mainTrans.get()) {
            const glm::vec2 seen = Flat(view->transform().forward());
            if (glm::length(seen) > 1e-5f) forward = glm::normalize(seen);
        }
    }
    const glm::vec2 right{forward.y, -forward.x};
    // Rounded to a few steps, so the stick moves only when the heading really changes.
    auto quantise = [](float v) { return std::round(v * 50.0f) / 50.0f; };
    const float horizontal = quantise(glm::dot(direction, right) * amount);
    const float vertical = quantise(glm::dot(direction, forward) * amount);
    if (holding_ && horizontal == heldHorizontal_ && vertical == heldVertical_) return;
    if (!holding_ || horizontal != heldHorizontal_) Stick().HoldAxis("Horizontal", horizontal);
    if (!holding_ || vertical != heldVertical_) Stick().HoldAxis("Vertical", vertical);
    heldHorizontal_ = horizontal;
    heldVertical_ = vertical;
    holding_ = true;
}

void Autopilot::Stand() {
    if (!holding_) return;
    Stick().ReleaseAxis("Horizontal");
    Stick().ReleaseAxis("Vertical");
    holding_ = false;
}

}  // namespace app

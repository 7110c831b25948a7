/*
 * Prepares a quest when its component is created and keeps the HUD in step with its enemies.
 * InstructionSetting turns the child names under enemiesTransform into a list of distinct kinds,
 * and that list's index then ties together the totals, the kill counts and the HUD slots.
 * EleminateEnemyOnDeath raises a kill count, and the two end panels are filled by the same index.
 * A bonus level skips the list building.
 */
#include "game/quest/Quest.h"

#include <algorithm>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/creature/shared.h"
#include "game/hud/UIManager.h"
#include "game/quest/EnemyAiTutorial.h"
#include "game/quest/GameManager.h"
#include "game/quest/ResourcePaths.h"
#include "game/text/CodeTexts.h"
#include "game/text/DataTexts.h"

namespace game {
namespace {

engine::Prefab KindPrefab(const std::string& name) {
    return engine::Resources::Load(EnemyResourcePath(name));
}

// Slot `index` of a HUD container, or nullptr when the container is unset or has fewer slots.
engine::Object* Slot(const engine::Ref<engine::Object>& container, std::size_t index) {
    if (!container || index >= container->transform().childCount()) return nullptr;
    return &container->transform().GetChild(index)->object();
}

// Accepts a null parent so that a Slot result can be passed straight in without a check between
// the two steps.
engine::Object* Child(engine::Object* parent, std::size_t index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->object();
}

template <class T>
T* On(engine::Object* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// An object without an Image is left alone, but a null sprite is still assigned and replaces the
// current one.
void SetSprite(engine::Object* object, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* image = On<engine::Image>(object)) image->sprite = std::move(sprite);
}

void SetText(engine::Object* object, std::string text) {
    if (auto* label = On<engine::Text>(object)) label->text = std::move(text);
}

}  // namespace

void Quest::OnCreate() {
    // Registration comes before the branch, so a bonus level becomes the current quest too.
    if (GameManager::ins) GameManager::ins->currentQuest = this;
    if (isBonusLevel) {
        if (UIManager::ins) UIManager::ins->ShowForBonusLevel();
    } else {
        InstructionSetting();
    }
}

bool Quest::HasKindTemplate(std::size_t i) const {
    return i < uniqueEnemies.size() && static_cast<bool>(KindPrefab(uniqueEnemies[i]));
}

std::shared_ptr<const engine::Sprite> Quest::KindSprite(std::size_t i) const {
    if (i >= uniqueEnemies.size()) return nullptr;
    engine::Object* kind = KindPrefab(uniqueEnemies[i]).Template();
    auto* enemy = On<EnemyAiTutorial>(kind);
    return enemy ? enemy->enemySprite : nullptr;
}

// Appends to the quest's lists without clearing them, so it has to run once per quest: a second
// run would list the children again and put the totals out of step with uniqueEnemies.
void Quest::InstructionSetting() {
    if (UIManager::ins) UIManager::ins->SetInstructions();

    if (enemiesTransform) {
        for (engine::Transform* child : enemiesTransform->transform().children()) {
            engine::Object& enemy = child->object();
            enemies.push_back(enemy.name);
            enemiesGo.emplace_back(&enemy);
            if (GameManager::ins) {
                if (auto* controller = enemy.GetComponent<shared>()) {
                    GameManager::ins->currentAllAI.emplace_back(controller);
                }
            }
        }
    }

    // First-seen order is kept and fixes each kind's slot. If enemies started empty, children
    // Raptor, Rex, Raptor give the kinds [Raptor, Rex] and, in the next loop, totals [2, 1] and
    // kills [0, 0].
    for (const std::string& name : enemies) {
        if (std::find(uniqueEnemies.begin(), uniqueEnemies.end(), name) == uniqueEnemies.end()) {
            uniqueEnemies.push_back(name);
        }
    }

    UIManager* hud = UIManager::ins.get();
    for (std::size_t i = 0; i < uniqueEnemies.size(); ++i) {
        const int count =
            static_cast<int>(std::count(enemies.begin(), enemies.end(), uniqueEnemies[i]));
        uniqueEnemiesInNumber.push_back(count);
        crosspondingUniqueEnemiesKilled.push_back(0);
        if (hud) {
            // The count's temporary string lives until this statement ends, which is long enough
            // because Say returns a string of its own.
            SetText(Child(Slot(hud->enemyAvatarsContainer, i), 0),
                    Say(CodeText::EnemyCount, {{"name", DisplayName(uniqueEnemies[i])},
                                               {"count", std::to_string(count)}}));
        }
    }

    for (std::size_t i = 0; i < uniqueEnemies.size(); ++i) {
        engine::Prefab kind = KindPrefab(uniqueEnemies[i]);
        // A kind with no template keeps its total and kill count, but its slots are not activated
        // here.
        if (!kind) continue;
        uniqueEnemiesGo.emplace_back(kind.Template());
        if (!hud) continue;
        const auto sprite = KindSprite(i);
        if (engine::Object* instruction = Slot(hud->enemyAvatarsContainer, i)) {
            instruction->SetActive(true);
            SetSprite(instruction, sprite);
        }
        if (engine::Object* counter = Slot(hud->avatarContainerForGame, i)) {
            counter->SetActive(true);
            counter->transform().SetLocalScale(glm::vec3(1.0f));
            SetSprite(Child(counter, 0), sprite);
            // A total of 3 shows "0/3"; EleminateEnemyOnDeath later rewrites this same child in
            // the same format.
            SetText(Child(counter, 1), "0/" + std::to_string(uniqueEnemiesInNumber[i]));
        }
    }
}

void Quest::ActivateEnemeies() {
    // enemies can hold names with no object in enemiesGo, so the shorter length bounds the index.
    const std::size_t count = std::min(enemies.size(), enemiesGo.size());
    for (std::size_t index = 0; index < count; ++index) {
        if (auto* enemy = On<EnemyAiTutorial>(enemiesGo[index].get())) enemy->isActive = true;
    }
}

// InstructionSetting must have run first, because the index found in uniqueEnemies is used
// unchecked in the kill and total lists.
void Quest::EleminateEnemyOnDeath(EnemyAiTutorial& enemyKilled) {
    if (enemyKilled.isNPC) return;
    const std::string& killed = enemyKilled.object().name;
    // A kind matches when it contains the killed object's name, and the first match in list order
    // takes the kill. With kinds [Raptor, Rex] and totals [2, 1], killing Rex gives index 1 and
    // its counter goes from "0/1" to "1/1".
    const auto found = std::find_if(
        uniqueEnemies.begin(), uniqueEnemies.end(),
        [&](const std::string& kind) { return kind.find(killed) != std::string::npos; });
    // A kill that names no listed kind has no counter to raise.
    if (found == uniqueEnemies.end()) return;
    const auto index = static_cast<std::size_t>(found - uniqueEnemies.begin());
    const int kills = ++crosspondingUniqueEnemiesKilled[index];
    if (UIManager::ins) {
        SetText(Child(Slot(UIManager::ins->avatarContainerForGame, index), 1),
                std::to_string(kills) + "/" + std::to_string(uniqueEnemiesInNumber[index]));
    }
}

void Quest::EnemiesOnComplete() {
    if (!UIManager::ins) return;
    for (std::size_t i = 0; i < uniqueEnemies.size(); ++i) {
        // Skipping a kind leaves its slot as it was, and later kinds still use their own slot
        // numbers.
        if (!HasKindTemplate(i)) continue;
        if (engine::Object* slot = Slot(UIManager::ins->avatarContainerForComplete, i)) {
            slot->SetActive(true);
            SetSprite(slot, KindSprite(i));
        }
    }
}

void Quest::EnemiesOnFail() {
    UIManager* hud = UIManager::ins.get();
    if (!hud) return;
    for (std::size_t i = 0; i < uniqueEnemies.size(); ++i) {
        if (!HasKindTemplate(i)) continue;
        engine::Object* slot = Slot(hud->avatarContainerForFail, i);
        if (!slot) continue;
        slot->SetActive(true);
        // Turned over on purpose: the failure panel shows the kinds upside down.
        slot->transform().SetLocalScale(glm::vec3(-1.0f));
        SetSprite(slot, KindSprite(i));
        // Judged per kind, so one panel can mix marks: kills [2, 0] against totals [2, 1] show yes
        // for the first kind and no for the second.
        const bool allKilled = crosspondingUniqueEnemiesKilled[i] == uniqueEnemiesInNumber[i];
        SetSprite(Child(slot, 0), allKilled ? hud->yes : hud->no);
    }
}

}  // namespace game

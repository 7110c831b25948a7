/*
 * Turns the game data into prefabs and pictures that the rest of the game can fetch.
 * RegisterGamePrefabs must run first: it stores the data, puts enemies and quests into the
 * resources by path, and keeps player and NPC prefabs in lists. The accessors then read that one
 * shared state; before registration they see empty data and empty lists.
 */
#include "content/prefabs/GamePrefabs.h"

#include "content/art/Panels.h"
#include "content/art/Portraits.h"
#include "content/prefabs/Dinosaur.h"
#include "content/prefabs/Quests.h"
#include "engine/core/Resources.h"
#include "engine/ui/Sprite.h"

namespace game {
namespace {

// The progress bar's boss pictures are indexed by loop number, which runs 0 to 9.
constexpr int kLoops = 10;

// `data` is never null, so readers can dereference it unchecked.
struct Registered {
    std::shared_ptr<const GameData> data = std::make_shared<const GameData>();
    std::vector<engine::Prefab> players;
    std::vector<engine::Prefab> npcs;
};

// A function-local static is built on first use, so start-up order between source files does not
// matter.
Registered& State() {
    static Registered state;
    return state;
}

}  // namespace

// Paints a picture only if none is registered under the name, so `size` has no effect on one that
// already exists.
std::shared_ptr<const engine::Sprite> PictureNamed(const std::string& name, int size) {
    if (auto sprite = engine::Sprites::Find(name)) return sprite;
    auto made = PaintPanel(name, size);
    engine::Sprites::Register(made);
    return made;
}

void RegisterGamePrefabs(std::shared_ptr<const GameData> data) {
    Registered& state = State();
    // Null data counts as an empty game.
    state.data = data ? std::move(data) : std::make_shared<const GameData>();
    const GameData& game = *state.data;

    for (const char* name : {"Coin", "Yes", "No"}) PictureNamed(name, 64);
    for (const EnemyKind& kind : game.enemyKinds) {
        EnemyPortrait(kind);
        // The factory captures its own copy of the kind, so it stays valid after the data is
        // replaced.
        engine::Resources::Register(EnemyResourcePath(kind.name),
                                    engine::Prefab([kind] { return BuildEnemyDinosaur(kind); }));
    }
    for (const QuestDef& quest : game.quests) {
        engine::Resources::Register(QuestResourcePath(quest.number),
                                    engine::Prefab([quest] { return BuildQuest(quest); }));
    }
    // Cleared so that registering again replaces the list and does not append to it.
    state.players.clear();
    for (const RosterEntry& entry : game.roster) {
        // The roster and the unlock panels look the picture up by the dinosaur's name.
        RosterPortrait(entry);
        state.players.emplace_back([entry] { return BuildPlayerDinosaur(entry); });
    }
    state.npcs.clear();
    for (const EnemyKind& kind : game.npcKinds) {
        EnemyPortrait(kind);
        state.npcs.emplace_back([kind] { return BuildEnemyDinosaur(kind, /*npc=*/true); });
    }
}

const GameData& RegisteredGameData() {
    return *State().data;
}

const std::vector<engine::Prefab>& PlayerPrefabs() {
    return State().players;
}

const std::vector<engine::Prefab>& NpcPrefabs() {
    return State().npcs;
}

std::vector<std::shared_ptr<const engine::Sprite>> BossPictures() {
    const GameData& game = RegisteredGameData();
    std::vector<std::shared_ptr<const engine::Sprite>> pictures;
    // Always yields ten pictures. A loop with no chain, an empty chain or an unknown boss falls
    // back to a picture named after its number, such as "Boss3".
    for (int loop = 0; loop < kLoops; ++loop) {
        std::shared_ptr<const engine::Sprite> picture;
        // The loop's boss as its quest first shows it.
        if (static_cast<std::size_t>(loop) < game.bossChains.size() &&
            !game.bossChains[loop].empty()) {
            if (const EnemyKind* kind = game.FindEnemyKind(game.bossChains[loop].front())) {
                picture = PictureNamed(kind->picture);
            }
        }
        pictures.push_back(picture ? picture : PictureNamed("Boss" + std::to_string(loop)));
    }
    return pictures;
}

}  // namespace game

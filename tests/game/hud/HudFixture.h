#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/quest/GameManager.h"
#include "game/quest/Quest.h"

namespace game::hudtest {

inline constexpr double kFrame = 1.0 / 60.0;

/// A headless engine with a fresh in-memory save, and a bare canvas that each test fills with
/// just the HUD objects its operation touches.
class HudTest : public ::testing::Test {
protected:
    HudTest() {
        engine::Log::SetEcho(false);
        engine::Prefs::Install(engine::PrefsStore::OpenInMemory());
        canvas = engine::Object::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    engine::Object* Obj(std::string name, engine::Object* parent = nullptr, bool active = true) {
        engine::Object* object = engine::Object::Create(std::move(name), parent ? parent : canvas);
        object->SetActive(active);
        return object;
    }
    engine::Text* Label(std::string name, engine::Object* parent = nullptr) {
        return Obj(std::move(name), parent)->AddComponent<engine::Text>();
    }
    engine::Image* Bar(std::string name, float fill, engine::Object* parent = nullptr) {
        engine::Image* image = Obj(std::move(name), parent)->AddComponent<engine::Image>();
        image->type = engine::ImageType::Filled;
        image->SetFillAmount(fill);
        return image;
    }

    /// The HUD component, wired by `wire` before any of its hooks runs, as the scene builder
    /// does. Its first frame has not run yet.
    UIManager& Hud(const std::function<void(UIManager&)>& wire = {}) {
        return *canvas->AddComponent<UIManager>([&](UIManager& ui) {
            if (wire) wire(ui);
        });
    }

    /// The real quest run, made after the HUD as the game scene makes it. No quest resource is
    /// registered here, so it loads nothing and places no dinosaur: tests add what they need.
    GameManager& Manager() {
        return *engine::Object::Create("GameManager")->AddComponent<GameManager>();
    }

    /// A quest object whose creation registers itself with the quest run, as a loaded one does.
    Quest& MakeQuest(bool isBossLevel, bool isBonusLevel, int bonusLevelTotalCoins = 0) {
        return *engine::Object::Create("Quest")->AddComponent<Quest>([&](Quest& q) {
            q.isBossLevel = isBossLevel;
            q.isBonusLevel = isBonusLevel;
            q.bonusLevelTotalCoins = bonusLevelTotalCoins;
        });
    }

    void RunFrames(int count) { engine.RunFrames(count, kFrame); }
    void RunSeconds(double seconds) { engine.RunSeconds(seconds, kFrame); }

    engine::Engine engine;
    engine::Object* canvas = nullptr;
};

}  // namespace game::hudtest

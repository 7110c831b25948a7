#include "content/prefabs/Effects.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/hud/CoinMover.h"
#include "game/quest/DestroyObject.h"

namespace game {

const engine::Prefab& HitScorePopupPrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("HitScore");
        root->AddComponent<engine::Canvas>([](engine::Canvas& c) {
            c.renderMode = engine::RenderMode::WorldSpace;
            c.sizeDelta = {200.0f, 80.0f};
        });
        // World-space canvases measure in UI units: a hundredth of a metre keeps it readable.
        root->transform().localScale = glm::vec3(0.01f);
        root->AddComponent<game::DestroyObject>([](game::DestroyObject& d) { d.duration = 1.0f; });
        engine::Object* label = engine::Object::Create("Text", root);
        label->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.anchorMin = {0.0f, 0.0f};
            r.anchorMax = {1.0f, 1.0f};
            r.sizeDelta = {0.0f, 0.0f};
        });
        label->AddComponent<engine::Text>([](engine::Text& t) {
            t.fontSize = 48;
            t.alignment = engine::TextAnchor::MiddleCenter;
            t.color = {1.0f, 0.85f, 0.2f, 1.0f};
            t.raycastTarget = false;
        });
        return root;
    });
    return prefab;
}

const engine::Prefab& SpawnParticlePrefab() {
    static const engine::Prefab prefab([] { return engine::Object::Create("SpawnParticle"); });
    return prefab;
}

const engine::Prefab& FireEffectPrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("FireEffect");
        root->AddComponent<game::DestroyObject>([](game::DestroyObject& d) { d.duration = 2.0f; });
        return root;
    });
    return prefab;
}

const engine::Prefab& FlyingCoinPrefab() {
    static const engine::Prefab prefab([] {
        engine::Object* root = engine::Object::Create("FlyingCoin");
        root->AddComponent<engine::RectTransform>([](engine::RectTransform& r) {
            r.sizeDelta = {72.0f, 72.0f};
        });
        root->AddComponent<engine::Image>([](engine::Image& i) {
            i.sprite = engine::Sprites::Find("Coin");
            i.color = {1.0f, 0.84f, 0.1f, 1.0f};
            i.raycastTarget = false;
        });
        // It grows into the counter as it flies.
        root->transform().localScale = glm::vec3(0.4f);
        root->AddComponent<game::CoinMover>([](game::CoinMover& m) {
            m.speed = 4.0f;
            m.destroyTime = 0.8f;
        });
        return root;
    });
    return prefab;
}

engine::Object* BuildCoinPickup(const glm::vec3& position, engine::Object* parent) {
    engine::Object* coin = engine::Object::Create("Coin", parent);
    coin->tag = "Coin";
    coin->transform().SetPosition(position);
    coin->AddComponent<engine::SphereCollider>([](engine::SphereCollider& s) {
        s.isTrigger = true;
        s.radius = 1.0f;
    });
    return coin;
}

}  // namespace game

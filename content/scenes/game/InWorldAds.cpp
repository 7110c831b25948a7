#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/data/GameData.h"
#include "content/island/Island.h"
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/game/GameSceneParts.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/ads/InWorldAdsInit.h"
#include "game/player/SmoothFollow.h"
#include "game/save/GlobalData.h"
#include "sdk/InWorldPlacement.h"

namespace game::scene {
namespace {

using engine::Object;

constexpr float kFaceWidth = 8.0f;
constexpr float kFaceHeight = 4.0f;
// The face's lower edge stands this high above the ground at its posts.
constexpr float kClearance = 1.2f;
constexpr float kFrameDepth = 0.25f;

// Where each board stands from the quest's start, in metres ahead and to the right of the way
// the follow camera first looks. Every one of them is in its view (and near enough to be
// viewable) before the player has moved; each quest shows two of them.
struct Spot {
    float ahead;
    float right;
};
constexpr Spot kSpots[] = {
    {13.0f, -17.0f}, {16.0f, -8.5f}, {19.0f, 0.0f}, {16.0f, 8.5f}, {13.0f, 17.0f}};

// A rectangle in the x-y plane facing +z, whose picture reads the right way round from there.
std::shared_ptr<engine::Mesh> FaceMesh(float width, float height) {
    auto mesh = std::make_shared<engine::Mesh>();
    const float w = width * 0.5f, h = height * 0.5f;
    // Seen from +z, the viewer's right is -x.
    mesh->positions = {{w, h, 0.0f}, {-w, h, 0.0f}, {-w, -h, 0.0f}, {w, -h, 0.0f}};
    mesh->uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    mesh->normals.assign(4, {0.0f, 0.0f, 1.0f});
    mesh->colors.assign(4, glm::vec4(1.0f));
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// What a board shows until an ad is served into it: a plain grey card.
std::shared_ptr<const engine::Texture2D> BlankFace() {
    static const auto blank =
        engine::Texture2D::Make("ad_board_blank", 2, 2, std::vector<std::uint8_t>(16, 150));
    return blank;
}

glm::vec3 OnGround(glm::vec2 xz) {
    return {xz.x, Island().HeightAt(xz.x, xz.y), xz.y};
}

// The height of a board's centre standing at `at` facing `facing`: above the higher post.
float CentreHeight(glm::vec2 at, glm::vec2 facing) {
    const glm::vec2 across(facing.y, -facing.x);
    const float ground = std::max(OnGround(at - across * (kFaceWidth * 0.4f)).y,
                                  OnGround(at + across * (kFaceWidth * 0.4f)).y);
    return ground + kClearance + kFaceHeight * 0.5f;
}

// Where a board at `spot` stands: there, or on a slope rising ahead as much nearer the start
// as keeps its centre below the camera's eye line, under the top edge of the view.
glm::vec2 PlaceOnSlope(glm::vec2 start, glm::vec2 spot, glm::vec3 eye) {
    glm::vec2 at = spot;
    for (float share = 1.0f; share >= 0.45f; share -= 0.05f) {
        at = start + (spot - start) * share;
        const glm::vec2 facing = glm::normalize(glm::vec2(eye.x, eye.z) - at);
        if (CentreHeight(at, facing) <= eye.y) break;
    }
    return at;
}

void BuildBoard(int index, Object* parent, glm::vec2 at, glm::vec2 facing,
                const std::shared_ptr<engine::Material>& frameMaterial) {
    const glm::vec2 across(facing.y, -facing.x);
    const float centreHeight = CentreHeight(at, facing);

    Object* board = Object::Create("Board" + std::to_string(index), parent);
    board->transform().SetPosition({at.x, centreHeight, at.y});
    board->transform().SetEulerAngles({0.0f, glm::degrees(std::atan2(facing.x, facing.y)), 0.0f});

    Object* frame = Object::Create("Frame", board);
    frame->transform().SetLocalPosition({0.0f, 0.0f, -kFrameDepth * 0.5f - 0.02f});
    frame->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
        r.mesh = engine::Mesh::Box({kFaceWidth + 0.4f, kFaceHeight + 0.4f, kFrameDepth},
                                   {0.22f, 0.24f, 0.28f, 1.0f});
        r.material = frameMaterial;
    });
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 post = at + across * (side * kFaceWidth * 0.4f);
        const float length = centreHeight - OnGround(post).y;
        Object* leg = Object::Create("Post", board);
        leg->transform().SetLocalPosition(
            {side * kFaceWidth * 0.4f, -length * 0.5f, -kFrameDepth - 0.15f});
        leg->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
            r.mesh = engine::Mesh::Box({0.3f, length, 0.3f}, {0.35f, 0.3f, 0.26f, 1.0f});
            r.material = frameMaterial;
        });
    }

    Object* face = Object::Create("Face", board);
    auto material = engine::Material::Make("Unlit");
    material->SetTexture("_MainTex", BlankFace());
    auto* renderer = face->AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& r) {
        r.mesh = FaceMesh(kFaceWidth, kFaceHeight);
        r.material = material;
        r.castShadows = false;
    });
    face->AddComponent<sdk::InWorldPlacement>([&](sdk::InWorldPlacement& p) {
        p.placementId = "island-board-" + std::to_string(index);
        p.width = kFaceWidth;
        p.height = kFaceHeight;
        p.surface = renderer;
    });
}

}  // namespace

void BuildInWorldAds() {
    const auto& quests = RegisteredGameData().quests;
    const int questId = GlobalData::QuestId();
    if (questId < 0 || questId >= static_cast<int>(quests.size())) return;
    const QuestDef& quest = quests[static_cast<std::size_t>(questId)];
    // The follow camera keeps its rig's own heading (only a swipe turns it) and stands behind
    // the player along it, so at the start it looks the rig's way across the start point.
    Object* rig = engine::Engine::Current().Find("CameraRig");
    glm::vec3 rigAhead = rig ? rig->transform().forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec2 ahead(rigAhead.x, rigAhead.z);
    ahead = glm::dot(ahead, ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec2(0.0f, 1.0f);
    const glm::vec2 right(ahead.y, -ahead.x);
    const SmoothFollow* follow = rig ? rig->GetComponent<SmoothFollow>() : nullptr;
    const float behind = follow ? follow->distance : 10.0f;
    const glm::vec2 viewer = quest.start - ahead * behind;
    const glm::vec3 eye(viewer.x, OnGround(quest.start).y + (follow ? follow->height : 5.0f),
                        viewer.y);

    Object* root = Object::Create("InWorldAds");
    auto frameMaterial = engine::Material::Make("Standard");
    frameMaterial->SetFloat("_Flat", 1.0f);
    for (int i = 0; i < static_cast<int>(std::size(kSpots)); ++i) {
        const Spot& spot = kSpots[i];
        const glm::vec2 at =
            PlaceOnSlope(quest.start, quest.start + ahead * spot.ahead + right * spot.right, eye);
        BuildBoard(i, root, at, glm::normalize(viewer - at), frameMaterial);
    }
    Object* camera = engine::Engine::Current().Find("Main Camera");
    auto* ads = root->AddComponent<InWorldAdsInit>([&](InWorldAdsInit& a) {
        if (camera) a.mainCamera = camera->GetComponent<engine::Camera>();
    });
    // The scene shows a fresh pick of its boards each time it is loaded.
    ads->ActivateRandomChildren();
}

}  // namespace game::scene

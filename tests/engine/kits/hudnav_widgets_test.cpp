// The radar and the compass strip place their markers from where the enemies lie.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/kits/hudnav/HudNavSystem.h"
#include "engine/kits/hudnav/HudNavWidgets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The usable radar radius is 100 less half an icon, so 90 units stand for the range of 100. A
// marker at 50 lands at 45, one at 25 behind at -22.5, and one at 300 is held at the rim, 90.
TEST(HudNavWidgets, MarkersGoWhereTheyLieAndHideOutOfView) {
    Log::SetEcho(false);
    struct Case {
        const char* what;
        glm::vec3 marker;
        glm::vec2 radar;  // the radar icon's place in a 200-unit radar with 20-unit icons
        bool onCompass;   // within the strip's 90 degrees either side
        // Bearing 90 falls on the strip's end, 200 units from the middle, and is still shown. The
        // value is not checked for a marker that is hidden.
        float compassX;   // along a 400-unit strip
    };
    const Case cases[] = {
        {"ahead, half range", {0, 0, 50}, {0, 45}, true, 0},
        {"right, past the range", {300, 0, 0}, {90, 0}, true, 200},
        {"behind", {0, 0, -25}, {0, -22.5f}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        // The player stays at the origin facing +Z, so a marker's z is its distance ahead and its
        // x its distance to the right.
        Object* player = Object::Create("Player");
        HudNavSystem::Get().SetPlayer(player);
        Object* marker = Object::Create("Enemy");
        marker->transform().SetPosition(c.marker);
        marker->AddComponent<HudNavElement>();

        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto widget = [&](const char* name, glm::vec2 size) {
            Object* o = Object::Create(name, canvas);
            o->AddComponent<RectTransform>([size](RectTransform& r) { r.sizeDelta = size; });
            return o;
        };
        Object* radarObject = widget("Radar", {200, 200});
        radarObject->AddComponent<HudNavRadar>([](HudNavRadar& r) {
            r.range = 100.0f;
            r.iconSize = 20.0f;
        });
        Object* stripObject = widget("Compass", {400, 40});
        stripObject->AddComponent<HudNavCompassBar>();
        engine.RunFrames(1, 1.0 / 60.0);

        ASSERT_EQ(radarObject->transform().childCount(), 1u);
        auto* icon = radarObject->transform().GetChild(0)->object().GetComponent<RectTransform>();
        EXPECT_NEAR(icon->anchoredPosition().x, c.radar.x, 1e-3f);
        EXPECT_NEAR(icon->anchoredPosition().y, c.radar.y, 1e-3f);
        // A strip with no icon and one with an inactive icon both count as hidden, so the test
        // doesn't fix which of the two the widget uses.
        const bool shown = stripObject->transform().childCount() == 1 &&
                           stripObject->transform().GetChild(0)->object().activeSelf();
        EXPECT_EQ(shown, c.onCompass);
        if (shown) {
            auto* mark =
                stripObject->transform().GetChild(0)->object().GetComponent<RectTransform>();
            EXPECT_NEAR(mark->anchoredPosition().x, c.compassX, 1e-3f);
        }
        // A marker that goes leaves no icon behind.
        Destroy(marker);
        engine.RunFrames(1, 1.0 / 60.0);
        // The icon object stays as a child but is inactive. That is why child 0 can still be read
        // after its marker has gone.
        EXPECT_FALSE(radarObject->transform().GetChild(0)->object().activeSelf());
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A widget rect of `size` on a 1920 × 1080 canvas.
Object* Widget(Object* canvas, const char* name, glm::vec2 size) {
    // The parent is given at creation, so siblings stand in the order of the calls. The minimap
    // test relies on this to find the player's arrow at index 0.
    Object* o = Object::Create(name, canvas);
    o->AddComponent<RectTransform>([size](RectTransform& r) { r.sizeDelta = size; });
    return o;
}

TEST(HudNavWidgets, TheMinimapIsNorthUpWithThePlayerTurnedToItsHeading) {
    Log::SetEcho(false);
    struct Case {
        float yaw;       // the player's heading, clockwise from north
        glm::vec2 nose;  // where the player's arrow points on the map
    };
    // The map itself never turns, so the marker's expected place is the same in every row and only
    // the arrow changes. At heading 90 the arrow has turned clockwise from up to right.
    const Case cases[] = {{0, {0, 1}}, {90, {1, 0}}, {180, {0, -1}}, {-90, {-1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        Engine engine;
        Object* player = Object::Create("Player");
        player->transform().SetPosition({50, 0, -50});
        player->transform().SetEulerAngles({0, c.yaw, 0});
        HudNavSystem::Get().SetPlayer(player);
        Object* enemy = Object::Create("Enemy");
        enemy->transform().SetPosition({-100, 0, 100});  // the map's upper-left corner
        enemy->AddComponent<HudNavElement>();

        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Object* map = Widget(canvas, "Minimap", {200, 200});
        Object* arrow = Widget(map, "Player", {20, 20});
        map->AddComponent<HudNavMinimap>([&](HudNavMinimap& m) {
            // The two components are world x and z. The 200 world units span a 200-unit map
            // centred on the origin, so one unit is one unit: the player at x 50, z -50 belongs at
            // (50, -50) from the map's middle.
            m.worldMin = glm::vec2(-100);
            m.worldMax = glm::vec2(100);
            m.playerIcon = arrow;
        });
        engine.RunFrames(1, 1.0 / 60.0);

        EXPECT_NEAR(arrow->GetComponent<RectTransform>()->anchoredPosition().x, 50, 1e-3f);
        EXPECT_NEAR(arrow->GetComponent<RectTransform>()->anchoredPosition().y, -50, 1e-3f);
        // An arrow that isn't turned has up (0, 1), which is north on the map, so this vector
        // shows directly where the nose points.
        glm::vec3 up = arrow->transform().up();
        EXPECT_NEAR(up.x, c.nose.x, 1e-4f);
        EXPECT_NEAR(up.y, c.nose.y, 1e-4f);
        ASSERT_EQ(map->transform().childCount(), 2u);  // the player's arrow, then the marker
        auto* marker = map->transform().GetChild(1)->object().GetComponent<RectTransform>();
        EXPECT_NEAR(marker->anchoredPosition().x, -100, 1e-3f);
        EXPECT_NEAR(marker->anchoredPosition().y, 100, 1e-3f);
    }
}

TEST(HudNavWidgets, IndicatorsFollowMarkersInViewAndPinOthersToTheEdge) {
    Log::SetEcho(false);
    struct Case {
        const char* what;
        glm::vec3 marker;
        bool inView;
        glm::vec2 direction;  // of the indicator from the screen's middle
    };
    // The height of -2.5 cancels the 2.5 m by which the indicator is raised, so the point followed
    // is level with the camera and the first row lands in the middle. In the last row the marker
    // is behind, where a plain perspective divide would swap left and right; the indicator must
    // stay on the left.
    const Case cases[] = {
        {"straight ahead", {0, -2.5f, 20}, true, {0, 0}},
        {"far to the right", {40, -2.5f, 2}, false, {1, 0}},
        {"behind on the left", {-3, -2.5f, -20}, false, {-1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Object* eye = Object::Create("Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<Camera>();
        // The camera's object is also the player, so bearings and the view share one origin and
        // heading.
        HudNavSystem::Get().SetPlayer(eye);
        Object* enemy = Object::Create("Enemy");
        enemy->transform().SetPosition(c.marker);  // the indicator sits 2.5 m above it
        enemy->AddComponent<HudNavElement>();

        Object* canvas = Object::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Object* layer = Widget(canvas, "Indicators", {1920, 1080});
        // The layer reaches 960 units to each side, so a margin of 60 puts pinned indicators at
        // 900.
        layer->AddComponent<HudNavIndicators>([](HudNavIndicators& i) { i.margin = 60.0f; });
        engine.RunFrames(1, 1.0 / 60.0);

        ASSERT_EQ(layer->transform().childCount(), 1u);
        Object& icon = layer->transform().GetChild(0)->object();
        glm::vec2 at = icon.GetComponent<RectTransform>()->anchoredPosition();
        Object& arrow = icon.transform().GetChild(0)->object();
        // The arrow is the icon's first child and shows only when the indicator is pinned, as one
        // in view already sits on its marker.
        EXPECT_EQ(arrow.activeSelf(), !c.inView);
        if (c.inView) {
            // The length is checked here because a vector near zero has no usable direction, and
            // normalizing it would divide by almost nothing.
            EXPECT_NEAR(glm::length(at), 0.0f, 1e-2f);
        } else {
            // The dot product of two unit vectors must be at least 0.95, which allows about 18
            // degrees either way. The check after it then fixes the horizontal place.
            EXPECT_NEAR(glm::dot(glm::normalize(at), c.direction), 1.0f, 0.05f);
            EXPECT_NEAR(std::fabs(at.x), 900.0f, 1e-2f);  // on the edge, 60 units in
            // The arrow points out towards the marker.
            EXPECT_NEAR(glm::dot(glm::vec2(arrow.transform().up()), c.direction), 1.0f, 0.05f);
        }
    }
}

}  // namespace
}  // namespace engine

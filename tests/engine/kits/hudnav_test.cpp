// Where navigation markers lie as seen from the player.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/kits/hudnav/HudNavSystem.h"

namespace engine {
namespace {

// Needs a living Engine, as the object is created in its scene. The position is set before the
// component is added. The object owns the returned component, so destroying the object ends the
// pointer too.
HudNavElement* Marker(glm::vec3 at) {
    Object* o = Object::Create("Marker");
    o->transform().SetPosition(at);
    return o->AddComponent<HudNavElement>();
}

TEST(HudNav, BearingAndSideFollowThePlayersHeading) {
    Log::SetEcho(false);
    using Side = HudNavSystem::Side;
    struct Case {
        const char* what;
        float playerYaw;
        glm::vec3 marker;
        // The bearing is in degrees from the player's heading, positive to the right, with dead
        // behind given as 180. The distance leaves height out: the marker 40 up and 10 ahead is 10
        // away, not about 41.
        float bearing, distance;
        Side side;  // with a 30 degree half view
        bool behind;
    };
    // The edge of the half view still counts as on screen, and a marker exactly abeam is not
    // behind. For a player facing +X, a marker on +Z has world bearing 0, and 0 - 90 gives -90, so
    // it lies left.
    const Case cases[] = {
        {"ahead", 0.0f, {0, 0, 10}, 0.0f, 10.0f, Side::OnScreen, false},
        {"ahead, high above", 0.0f, {0, 40, 10}, 0.0f, 10.0f, Side::OnScreen, false},
        {"front right", 0.0f, {10, 0, 10}, 45.0f, 14.142136f, Side::Right, false},
        {"front left", 0.0f, {-10, 0, 10}, -45.0f, 14.142136f, Side::Left, false},
        {"edge of view", 0.0f, {5.7735f, 0, 10}, 30.0f, 11.547f, Side::OnScreen, false},
        {"abeam right", 0.0f, {3, 0, 0}, 90.0f, 3.0f, Side::Right, false},
        {"behind left", 0.0f, {-5, 0, -5}, -135.0f, 7.0710678f, Side::Left, true},
        {"dead behind", 0.0f, {0, 0, -8}, 180.0f, 8.0f, Side::Right, true},
        {"ahead of a player facing +X", 90.0f, {6, 0, 0}, 0.0f, 6.0f, Side::OnScreen, false},
        {"left of a player facing +X", 90.0f, {0, 0, 6}, -90.0f, 6.0f, Side::Left, false},
        {"behind a player facing -X", -90.0f, {6, 0, 0}, 180.0f, 6.0f, Side::Right, true},
    };
    for (const Case& c : cases) {
        Engine engine;
        Object* player = Object::Create("Player");
        player->transform().SetEulerAngles({0.0f, c.playerYaw, 0.0f});
        HudNavSystem& nav = HudNavSystem::Get();
        nav.SetPlayer(&player->transform());
        HudNavElement* marker = Marker(c.marker);
        EXPECT_NEAR(nav.Bearing(*marker), c.bearing, 1e-3) << c.what;
        EXPECT_NEAR(nav.Distance(*marker), c.distance, 1e-3) << c.what;
        EXPECT_EQ(nav.SideOf(*marker, 30.0f), c.side) << c.what;
        EXPECT_EQ(nav.IsBehind(*marker), c.behind) << c.what;
    }
}

// No frame runs in this test, so the list must change within SetEnabled and Destroy themselves. It
// keeps the order in which the markers were made.
TEST(HudNav, ListsActiveMarkersAndForgetsDestroyedOnesAtOnce) {
    Log::SetEcho(false);
    Engine engine;
    HudNavSystem& nav = HudNavSystem::Get();
    HudNavElement* nest = Marker({0, 0, 5});
    HudNavElement* cave = Marker({5, 0, 0});
    HudNavElement* lake = Marker({9, 0, 9});
    EXPECT_EQ(nav.elements(), (std::vector<HudNavElement*>{nest, cave, lake}));
    cave->SetEnabled(false);
    Destroy(&lake->object());
    EXPECT_EQ(nav.elements(), std::vector<HudNavElement*>{nest});

    Object* player = Object::Create("Player");
    nav.SetPlayer(player);
    // The system must drop its player at once, or the next bearing would read a destroyed
    // transform.
    Destroy(player);
    EXPECT_EQ(nav.player(), nullptr);
    EXPECT_EQ(nav.Bearing(*nest), 0.0f) << "no player, no bearing";
}

}  // namespace
}  // namespace engine

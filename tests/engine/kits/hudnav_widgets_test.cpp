// The radar and the compass strip place their markers from where the enemies lie.

#include <gtest/gtest.h>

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

TEST(HudNavWidgets, MarkersGoWhereTheyLieAndHideOutOfView) {
    Log::SetEcho(false);
    struct Case {
        const char* what;
        glm::vec3 marker;
        glm::vec2 radar;    // the radar icon's place in a 200-unit radar with 20-unit icons
        bool onCompass;     // within the strip's 90 degrees either side
        float compassX;     // along a 400-unit strip
    };
    const Case cases[] = {
        {"ahead, half range", {0, 0, 50}, {0, 45}, true, 0},
        {"right, past the range", {300, 0, 0}, {90, 0}, true, 200},
        {"behind", {0, 0, -25}, {0, -22.5f}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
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
        const bool shown = stripObject->transform().childCount() == 1 &&
                           stripObject->transform().GetChild(0)->object().activeSelf();
        EXPECT_EQ(shown, c.onCompass);
        if (shown) {
            auto* mark = stripObject->transform().GetChild(0)->object().GetComponent<RectTransform>();
            EXPECT_NEAR(mark->anchoredPosition().x, c.compassX, 1e-3f);
        }
        // A marker that goes leaves no icon behind.
        Destroy(marker);
        engine.RunFrames(1, 1.0 / 60.0);
        EXPECT_FALSE(radarObject->transform().GetChild(0)->object().activeSelf());
    }
}

}  // namespace
}  // namespace engine

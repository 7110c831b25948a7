/*
 * Builds small UI scenes for tests and compares where their elements end up. A layout record feeds
 * the rect helper, which hangs a new element under a parent such as a canvas made by the other
 * helper, and the fixture keeps an engine alive for the length of each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui_test {

// Left at its defaults this is a 100 by 100 box centred in its parent: both anchors sit on one
// point, so the size delta is the size itself.
struct Layout {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};
    glm::vec2 position{0.0f};
};

inline RectTransform* MakeRect(std::string name, Object* parent, const Layout& layout) {
    auto* rt = Object::Create(std::move(name), parent)->AddComponent<RectTransform>([&](auto& r) {
        r.anchorMin = layout.anchorMin;
        r.anchorMax = layout.anchorMax;
        r.pivot = layout.pivot;
        r.sizeDelta = layout.sizeDelta;
    });
    rt->SetAnchoredPosition(layout.position);
    return rt;
}

/// A screen-space canvas laid out at 1920×1080 and shown on `screen`.
inline Canvas* MakeCanvas(std::string name, glm::vec2 screen, int sortOrder = 0) {
    auto* canvas = Object::Create(std::move(name))->AddComponent<Canvas>([&](Canvas& c) {
        c.sortOrder = sortOrder;
    });
    canvas->SetScreenSize(screen.x, screen.y);
    return canvas;
}

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

inline void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f) {
    ExpectNear(glm::vec2(actual), glm::vec2(expected), tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class UiTest : public ::testing::Test {
private:
    // Must stay declared before the engine: members are built in order, so echo is already off
    // when the engine is constructed.
    struct Quiet {
        Quiet() { Log::SetEcho(false); }
    } quiet_;

protected:
    Engine engine_;
};

}  // namespace engine::ui_test

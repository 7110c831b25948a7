// What the canvases turn into for drawing: fills, text lines, and world-space bars that face
// the camera.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/RenderPlan.h"
#include "engine/render/UiGeometry.h"
#include "engine/render/text/Fonts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

class UiGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        canvas_ = Object::Create("Canvas")->AddComponent<Canvas>(
            [](Canvas& c) { c.scaleMode = ScaleMode::ConstantPixelSize; });
        canvas_->SetScreenSize(800, 600);
    }

    Object* Element(glm::vec2 size, glm::vec2 position = {400, 300}) {
        Object* o = Object::Create("Element", &canvas_->object());
        o->AddComponent<RectTransform>([size](RectTransform& r) { r.sizeDelta = size; });
        o->transform().SetPosition({position, 0.0f});
        return o;
    }

    UiGeometry Build() {
        UiGeometry ui;
        ui.AddScreenCanvases({canvas_});
        return ui;
    }

    Engine engine_;
    Canvas* canvas_ = nullptr;
};

glm::vec2 Min(const UiGeometry& ui) {
    glm::vec2 lo(1e9f);
    for (const UiVertex& v : ui.vertices) lo = glm::min(lo, glm::vec2(v.position));
    return lo;
}
glm::vec2 Max(const UiGeometry& ui) {
    glm::vec2 hi(-1e9f);
    for (const UiVertex& v : ui.vertices) hi = glm::max(hi, glm::vec2(v.position));
    return hi;
}

TEST_F(UiGeometryTest, ImagesFillTheWayTheirTypeSays) {
    struct Case {
        const char* what;
        ImageType type;
        FillMethod method;
        float amount;
        int quads;
        float right;   // where the drawn part ends, in pixels
        float radial;  // the radial-fill marker the shader reads
    };
    const Case cases[] = {
        {"simple ignores the amount", ImageType::Simple, FillMethod::Horizontal, 0.25f, 1, 500, 0},
        {"horizontal cuts from the right", ImageType::Filled, FillMethod::Horizontal, 0.25f, 1, 350,
         0},
        {"empty horizontal draws nothing", ImageType::Filled, FillMethod::Horizontal, 0.0f, 0, 0,
         0},
        {"radial sweeps in the shader", ImageType::Filled, FillMethod::Radial360, 0.4f, 1, 500, 1},
        {"no method draws whole", ImageType::Filled, FillMethod::None, 0.1f, 1, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object* o = Element({200, 40});
        auto* image = o->AddComponent<Image>([&c](Image& i) {
            i.type = c.type;
            i.fillMethod = c.method;
        });
        image->SetFillAmount(c.amount);
        UiGeometry ui = Build();
        EXPECT_EQ(ui.quads, c.quads);
        if (c.quads > 0) {
            EXPECT_FLOAT_EQ(Min(ui).x, 300.0f);
            EXPECT_FLOAT_EQ(Max(ui).x, c.right);
            EXPECT_FLOAT_EQ(ui.vertices.front().fill.x, c.radial);
        }
        Destroy(o);
        engine_.RunFrames(1, 1.0 / 60.0);
    }
}

TEST_F(UiGeometryTest, FadedGroupsAndTransparentImagesDrawNothing) {
    Object* panel = Element({100, 100});
    panel->AddComponent<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.0f; });
    panel->AddComponent<Image>();
    Element({10, 10})->AddComponent<Image>([](Image& i) { i.color.a = 0.0f; });
    EXPECT_EQ(Build().quads, 0);
}

TEST_F(UiGeometryTest, TheBitmapFontWithoutFacesWrapsAtSpacesAndAligns) {
    // With no font face to load, text falls back to the built-in bitmap font. Size 16: a glyph
    // is 12 units wide, so a 100-unit rect holds 8 of them.
    text::FontLibrary::SetEnabled(false);
    struct Restore {
        ~Restore() { text::FontLibrary::SetEnabled(true); }
    } restore;
    struct Case {
        const char* text;
        TextAnchor alignment;
        int glyphs;
        int lines;
        float left;
    };
    const Case cases[] = {
        {"GO", TextAnchor::UpperLeft, 2, 1, 350},
        {"GO", TextAnchor::MiddleRight, 2, 1, 426},
        {"GO", TextAnchor::UpperCenter, 2, 1, 388},
        {"ONE TWO THREE", TextAnchor::UpperLeft, 11, 2, 350},
        {"ABCDEFGHIJK", TextAnchor::UpperLeft, 11, 2, 350},  // a word too long breaks inside
        {"A\nB\n\nC", TextAnchor::UpperLeft, 3, 4, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Object* o = Element({100, 80});
        o->AddComponent<Text>([&c](Text& t) {
            t.text = c.text;
            t.fontSize = 16;
            t.alignment = c.alignment;
        });
        UiGeometry ui = Build();
        EXPECT_EQ(ui.glyphs, c.glyphs);
        EXPECT_FLOAT_EQ(Min(ui).x, c.left);
        float top = Max(ui).y, bottom = Min(ui).y;
        int lines = static_cast<int>(std::lround((top - bottom) / 16.0f));
        if (c.alignment == TextAnchor::UpperLeft) {
            EXPECT_FLOAT_EQ(top, 340.0f);
            EXPECT_EQ(lines, c.lines);
        }
        Destroy(o);
        engine_.RunFrames(1, 1.0 / 60.0);
    }
}

TEST(UiGeometry, WorldCanvasesFaceTheCameraAndKeepTheirSize) {
    Log::SetEcho(false);
    Engine engine;
    Object* eye = Object::Create("Camera");
    eye->transform().SetPosition({0, 0, -10});
    eye->transform().SetEulerAngles({0, 30, 0});
    auto* camera = eye->AddComponent<Camera>();

    // A bar on a creature turned away from the camera: drawn flat to the view all the same.
    Object* creature = Object::Create("Creature");
    creature->transform().SetEulerAngles({0, 120, 0});
    Object* bar = Object::Create("HealthBar", creature);
    bar->transform().localPosition = {0, 2, 0};
    bar->transform().localScale = glm::vec3(0.01f);
    auto* canvas = bar->AddComponent<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.sizeDelta = {160, 20};
    });
    Object* fill = Object::Create("Fill", bar);
    fill->AddComponent<RectTransform>([](RectTransform& r) {
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    });
    fill->AddComponent<Image>();

    ViewData view = ViewData::ForCamera(*camera, {800, 600}, 500.0f);
    UiGeometry ui;
    ui.AddWorldCanvases({canvas}, view);
    ASSERT_EQ(ui.quads, 1);
    const UiVertex* v = ui.vertices.data();  // lower-left, upper-left, upper-right, ...
    glm::vec3 across = v[2].position - v[1].position, up = v[1].position - v[0].position;
    EXPECT_NEAR(glm::length(across), 1.6f, 1e-4f);
    EXPECT_NEAR(glm::length(up), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(across), view.right), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(up), view.up), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length((v[0].position + v[2].position) * 0.5f - glm::vec3(0, 2, 0)), 0.0f,
                1e-4f);
}

}  // namespace
}  // namespace engine

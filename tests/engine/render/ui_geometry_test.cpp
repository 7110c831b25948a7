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

// Builds small canvases, turns them into vertices and quads, and compares counts, edges and
// texture coordinates with numbers worked out by hand. The fixture holds an engine and an 800 by
// 600 screen canvas; its tests hang elements on that canvas and read the geometry back through a
// helper, while the world-space and scaling tests set up their own engine and canvas. Loops that
// reuse the shared canvas must destroy their element and run a frame before the next case, or its
// quads would be counted again. The expected numbers lean on y pointing up and on a quad's
// vertices starting lower-left, upper-left, upper-right.
class UiGeometryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // With a constant pixel size one canvas unit is one screen pixel, so the tests can state
        // element sizes and expected edges in the same numbers.
        canvas_ = Object::Create("Canvas")->AddComponent<Canvas>(
            [](Canvas& c) { c.scaleMode = ScaleMode::ConstantPixelSize; });
        canvas_->SetScreenSize(800, 600);
    }

    // The position is the centre of the rect: a 200-wide element at the default x of 400 spans 300
    // to 500. The size goes in through sizeDelta, and the position is set afterwards on the
    // transform, so it is absolute and not relative to an anchor.
    Object* Element(glm::vec2 size, glm::vec2 position = {400, 300}) {
        Object* o = Object::Create("Element", &canvas_->object());
        o->AddComponent<RectTransform>([size](RectTransform& r) { r.sizeDelta = size; });
        o->transform().SetPosition({position, 0.0f});
        return o;
    }

    // Starts from an empty UiGeometry on each call, so the quad and glyph counts belong to this
    // one pass and never add up across cases.
    UiGeometry Build() {
        UiGeometry ui;
        ui.AddScreenCanvases({canvas_});
        return ui;
    }

    // GoogleTest makes a new fixture for each test, so the engine exists before SetUp creates the
    // canvas in it. The canvas pointer is only borrowed; the fixture does not delete it.
    Engine engine_;
    Canvas* canvas_ = nullptr;
};

// Lower-left corner of everything drawn, taken over x and y separately and ignoring depth. With no
// vertices it stays at 1e9, so check that something was drawn before comparing it.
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
    // The element spans x 300 to 500. A horizontal fill of 0.25 keeps 50 of its 200 pixels, so it
    // ends at 350. A radial fill of 0.4 still covers the full rect, because only the marker in the
    // vertices changes and the geometry is not cut.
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
        // The empty fill has no vertices, so front() would be undefined there and Min and Max
        // would return their starting values.
        if (c.quads > 0) {
            EXPECT_FLOAT_EQ(Min(ui).x, 300.0f);
            EXPECT_FLOAT_EQ(Max(ui).x, c.right);
            EXPECT_FLOAT_EQ(ui.vertices.front().fill.x, c.radial);
        }
        // The canvas is shared by all the cases. Destroying the element and running one frame
        // clears it away, so the next exact quad count covers only the next element.
        Destroy(o);
        engine_.RunFrames(1, 1.0 / 60.0);
    }
}

// Covers two separate ways to be invisible: the panel's image keeps its own colour but sits under
// a group alpha of 0, while the second element has no group and an image alpha of 0. Either one
// leaking through would make the count non-zero.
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
    // The switch is static state that outlives this test. Restoring it in a destructor turns the
    // faces back on however the function is left, so later tests that need them still find them.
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
    // The rect spans x 350 to 450. "GO" is 24 units wide, so it starts at 350 on the left, 450 -
    // 24 = 426 on the right and 400 - 12 = 388 in the centre. "ONE TWO" takes 84 units and fits,
    // and THREE moves down; spaces are not counted as glyphs, which leaves 11. The eleven-letter
    // word splits into 8 and 3.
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
        // Lines are counted from the height drawn, at 16 units a line, so the blank line in the
        // last case counts although it has no glyph: 64 / 16 = 4. Rounding tolerates glyphs that
        // do not fill their line exactly.
        int lines = static_cast<int>(std::lround((top - bottom) / 16.0f));
        // Only text anchored at the top has a known upper edge: the centre at 300 plus half of the
        // 80-unit height gives 340.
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
    // The creature turns about the vertical axis through its own origin, so the bar two units
    // above stays at (0, 2, 0) while its inherited rotation differs from the camera's 30 degrees.
    creature->transform().SetEulerAngles({0, 120, 0});
    Object* bar = Object::Create("HealthBar", creature);
    bar->transform().SetLocalPosition({0, 2, 0});
    bar->transform().SetLocalScale(glm::vec3(0.01f));
    auto* canvas = bar->AddComponent<Canvas>([](Canvas& c) {
        c.renderMode = RenderMode::WorldSpace;
        c.sizeDelta = {160, 20};
    });
    Object* fill = Object::Create("Fill", bar);
    // Anchors at opposite corners with no extra size stretch the fill over the whole canvas, so
    // the one quad measured below has the canvas's size.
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
    // Two edges of the quad give its world size and its direction. The 160 by 20 canvas at a scale
    // of 0.01 must measure 1.6 by 0.2, and a dot product of 1 with the view's right and up means
    // it is neither tilted nor mirrored.
    glm::vec3 across = v[2].position - v[1].position, up = v[1].position - v[0].position;
    EXPECT_NEAR(glm::length(across), 1.6f, 1e-4f);
    EXPECT_NEAR(glm::length(up), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(across), view.right), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(up), view.up), 1.0f, 1e-4f);
    // The midpoint of the diagonal is the quad's centre, which shows that turning to the camera
    // pivots the bar in place and does not swing it around the creature.
    EXPECT_NEAR(glm::length((v[0].position + v[2].position) * 0.5f - glm::vec3(0, 2, 0)), 0.0f,
                1e-4f);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A 64-pixel sprite whose 16-pixel borders stay unstretched.
std::shared_ptr<const Sprite> Bordered() {
    // The border has to be set after the sprite is made, and the cast gives write access for that.
    // The result is handed out as const again.
    auto sprite = std::const_pointer_cast<Sprite>(
        Sprite::Make("Bordered", 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)));
    sprite->border = glm::vec4(16.0f);
    return sprite;
}

TEST_F(UiGeometryTest, NineSlicesKeepTheirBordersAtAnySize) {
    struct Case {
        glm::vec2 size;
        ImageType type;
        float fill;
        int quads;
        float corner;  // the lower-left quad's width
        float width;   // of everything drawn
    };
    // A full slice is three columns by three rows. At 20 by 20 the two 16-unit borders do not fit,
    // so each becomes 10 and the middle column and row vanish, leaving 4 quads. A fill of 0.1
    // leaves 20 of 200 units: the ends become 10 each and the middle column goes, but the height
    // still has three rows, so 2 × 3 = 6.
    const Case cases[] = {
        {{200, 100}, ImageType::Sliced, 1.0f, 9, 16, 200},
        {{20, 20}, ImageType::Sliced, 1.0f, 4, 10, 20},     // borders shrink so corners meet
        {{200, 100}, ImageType::Filled, 0.5f, 9, 16, 100},  // a bar keeps its round ends
        {{200, 100}, ImageType::Filled, 0.1f, 6, 10, 20},   // the ends shrink, not the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " fill " << c.fill);
        Object* o = Element(c.size);
        o->AddComponent<Image>([&c](Image& i) {
            i.sprite = Bordered();
            i.type = c.type;
            i.fillMethod = FillMethod::Horizontal;
            i.SetFillAmount(c.fill);
        });
        UiGeometry ui = Build();
        EXPECT_EQ(ui.quads, c.quads);
        ASSERT_FALSE(ui.vertices.empty());
        const UiVertex* v = ui.vertices.data();  // lower-left, upper-left, upper-right, ...
        // The first quad is the lower-left corner. Its texture coordinates stay at a quarter of
        // the sprite even when the corner is drawn 10 units wide, so a shrunken border is scaled
        // down and not cropped.
        EXPECT_FLOAT_EQ(v[2].position.x - v[0].position.x, c.corner);
        EXPECT_FLOAT_EQ(v[0].uv.x, 0.0f);
        EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);   // the sprite's bottom row
        EXPECT_FLOAT_EQ(v[2].uv.x, 0.25f);  // a 16-pixel border of 64 pixels
        EXPECT_FLOAT_EQ(Max(ui).x - Min(ui).x, c.width);
        Destroy(o);
        engine_.RunFrames(1, 1.0 / 60.0);
    }
}

TEST(CanvasScaling, LayoutsHoldFromSixteenByNineToTwentyByNine) {
    // A 1920 × 1080 layout matched halfway between width and height: on every screen the
    // canvas keeps the reference's shape within the screen's, and corner-anchored parts stay
    // on screen.
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // Halfway matching is the geometric mean of the two ratios, not their average. For 2400 × 1080
    // that is the square root of 1.25 × 1.0, or 1.118, where a plain average would give 1.125. For
    // 3200 × 1440 it is the square root of 1.6667 × 1.3333, or 1.4907.
    const Case cases[] = {
        {{1920, 1080}, 1.0f},        // 16:9 at the reference size
        {{1280, 720}, 2.0f / 3.0f},  // 16:9 desktop window
        {{2400, 1080}, 1.118034f},   // 20:9 phone
        {{3200, 1440}, 1.490712f},   // 20:9 at a higher density
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Engine engine;
        auto* canvas = Object::Create("Canvas")->AddComponent<Canvas>([](Canvas& k) {
            k.scaleMode = ScaleMode::ScaleWithScreenSize;
            k.referenceResolution = {1920, 1080};
            k.matchWidthOrHeight = 0.5f;
        });
        canvas->SetScreenSize(c.screen.x, c.screen.y);
        EXPECT_NEAR(canvas->effectiveScale(), c.scale, 1e-4f);
        // The rect is in canvas units, so multiplying by the scale must give back the screen. A
        // 2400 × 1080 screen is about 2147 by 966 units: wider and lower than the reference.
        glm::vec2 units = canvas->rect().size;
        EXPECT_NEAR(units.x * c.scale, c.screen.x, 0.5f);
        EXPECT_NEAR(units.y * c.scale, c.screen.y, 0.5f);
        // A 300-unit stick in the lower-left corner and a 96-unit button in the upper right.
        Object* stick = Object::Create("Stick", &canvas->object());
        stick
            ->AddComponent<RectTransform>([](RectTransform& r) {
                r.anchorMin = r.anchorMax = {0, 0};
                r.sizeDelta = {300, 300};
            })
            ->SetAnchoredPosition({260, 260});
        stick->AddComponent<Image>();
        Object* pause = Object::Create("Pause", &canvas->object());
        // The offset runs from the upper-right corner to the button's centre, so its right edge
        // lies 70 - 48 = 22 units inside the screen and its top 160 - 48 = 112 units below the
        // upper edge.
        pause
            ->AddComponent<RectTransform>([](RectTransform& r) {
                r.anchorMin = r.anchorMax = {1, 1};
                r.sizeDelta = {96, 96};
            })
            ->SetAnchoredPosition({-70, -160});
        pause->AddComponent<Image>();
        UiGeometry ui;
        ui.AddScreenCanvases({canvas});
        ASSERT_EQ(ui.quads, 2);
        EXPECT_GE(Min(ui).x, 0.0f);
        EXPECT_GE(Min(ui).y, 0.0f);
        EXPECT_LE(Max(ui).x, c.screen.x);
        EXPECT_LE(Max(ui).y, c.screen.y);
        // The stick stays the same share of the screen's height and width together.
        EXPECT_NEAR(ui.vertices[2].position.x - ui.vertices[0].position.x, 300 * c.scale, 0.01f);
    }
}

TEST(CanvasScaling, PhysicalSizeKeepsAUnitOneDensityIndependentPixel) {
    struct Case {
        float density;
        float scaleFactor;
        float scale;
    };
    // The scale is the density times the canvas's own factor, as in 2 × 1.5 = 3, which leaves 800
    // units across a 2400-pixel screen. Reading a density of 0 as 1 keeps the scale from becoming
    // zero.
    const Case cases[] = {{1.0f, 1.0f, 1.0f},
                          {3.0f, 1.0f, 3.0f},
                          {2.0f, 1.5f, 3.0f},
                          {0.0f, 1.0f, 1.0f}};  // a density nobody reported reads as 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.density);
        Engine engine;
        auto* canvas = Object::Create("Canvas")->AddComponent<Canvas>([&c](Canvas& k) {
            k.scaleMode = ScaleMode::ConstantPhysicalSize;
            k.scaleFactor = c.scaleFactor;
        });
        canvas->SetScreenSize(2400, 1080, c.density);
        EXPECT_FLOAT_EQ(canvas->effectiveScale(), c.scale);
        EXPECT_NEAR(canvas->rect().size.x * c.scale, 2400.0f, 0.01f);
    }
}

}  // namespace
}  // namespace engine

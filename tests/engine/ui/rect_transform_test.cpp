// Placement through anchors, and a re-parent that keeps an element's place on screen.

#include "engine/ui/UiTestSupport.h"

namespace engine::ui_test {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, ReparentKeepsTheScreenPlace) {
    // "World" is scaled 0.5 (1920×1080 laid out on 960×540), "Hud" keeps 1 unit per pixel.
    Canvas* world = MakeCanvas("World", {960, 540});
    // Its scale differs from that of "World" on purpose: 64 units cover 32 pixels there and 64
    // here, so copying sizes and offsets across would not keep an element's place.
    Canvas* hud = MakeCanvas("Hud", {960, 540});
    hud->scaleMode = ScaleMode::ConstantPixelSize;
    // The screen size was applied before the scale mode changed, so the canvas is refreshed before
    // anything is placed on it.
    hud->Refresh();
    RectTransform* panel =
        MakeRect("Panel", &world->object(),
                 {.pivot = {0.25f, 0.75f}, .sizeDelta = {800, 600}, .position = {100, -50}});
    RectTransform* scaled = MakeRect("Scaled", &world->object(),
                                     {.anchorMin = {0, 0},
                                      .anchorMax = {0, 0},
                                      .pivot = {0, 0},
                                      .sizeDelta = {300, 300},
                                      .position = {200, 100}});
    // Doubling inside a canvas at 0.5 gives one pixel per unit, so a coin leaving this parent has
    // to account for both the parent's scale and the canvas's.
    scaled->transform().SetLocalScale(glm::vec3(2.0f));
    RectTransform* counter = MakeRect("Counter", &hud->object(),
                                      {.anchorMin = {0, 1},
                                       .anchorMax = {0, 1},
                                       .pivot = {0, 1},
                                       .sizeDelta = {200, 80},
                                       .position = {20, -20}});

    struct Case {
        const char* name;
        RectTransform* from;
        RectTransform* to;
        Layout coin;
        bool stretched;  // its size follows the parent, so only the pivot keeps its place
    };
    const Case cases[] = {
        {"centred coin into the counter",
         panel,
         counter,
         {.sizeDelta = {64, 64}, .position = {30, 40}},
         false},
        {"corner coin onto another canvas",
         panel,
         hud,
         {.anchorMin = {1, 0},
          .anchorMax = {1, 0},
          .pivot = {1, 0},
          .sizeDelta = {64, 64},
          .position = {-10, 10}},
         false},
        {"coin out of a scaled parent",
         scaled,
         counter,
         {.anchorMin = {0, 1},
          .anchorMax = {0, 1},
          .pivot = {0.2f, 0.8f},
          .sizeDelta = {40, 40},
          .position = {5, -5}},
         false},
        {"stretched coin",
         counter,
         panel,
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-10, -10}, .position = {3, 4}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* coin = MakeRect("Coin", &c.from->object(), c.coin);
        auto before = coin->WorldCorners();
        // The pivot's place is noted apart from the corners because it is the one thing that every
        // case must keep, stretched or not.
        glm::vec3 pivotBefore = coin->transform().position();

        // The second argument asks for the place in the world to be kept, rather than the local
        // offsets.
        coin->transform().SetParent(&c.to->transform(), true);

        ExpectNear(coin->transform().position(), pivotBefore);
        // A size delta of -10 means 190 by 70 units in the 200 by 80 counter but 790 by 590 in the
        // 800 by 600 panel, so the corners of a stretched coin cannot be expected to match.
        if (!c.stretched) {
            auto after = coin->WorldCorners();
            for (int i = 0; i < 4; ++i) ExpectNear(after[i], before[i]);
        }
    }
}

TEST_F(RectTransformTest, ScreenResizeKeepsElementsOnTheirAnchors) {
    Canvas* canvas = MakeCanvas("Hud", {1920, 1080});
    RectTransform* corner = MakeRect("Corner", &canvas->object(),
                                     {.anchorMin = {1, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {1, 1},
                                      .sizeDelta = {200, 100},
                                      .position = {-10, -10}});
    RectTransform* bar = MakeRect("Bar", &canvas->object(),
                                  {.anchorMin = {0, 0},
                                   .anchorMax = {1, 0},
                                   .pivot = {0.5f, 0},
                                   .sizeDelta = {-40, 50},
                                   .position = {0, 20}});
    RectTransform* fill = MakeRect("Fill", &bar->object(),
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {0.5f, 1},
                                    .pivot = {0, 0.5f},
                                    .sizeDelta = {0, 0},
                                    .position = {0, 0}});

    // A phone held the other way: wider than the layout, so the scale follows the height.
    canvas->matchWidthOrHeight = 1.0f;
    // Comes after the match is set, so that the resize uses it. Following the height gives a scale
    // of 1080 / 1080 = 1 and a canvas 2400 units wide; following the width would give 2400 / 1920
    // = 1.25.
    canvas->SetScreenSize(2400, 1080);

    // The top right corner stays 10 units in from the new screen edges: 2400 - 10 and 1080 - 10.
    Rect c = corner->worldRect();
    ExpectNear(c.max(), {2390, 1070});
    ExpectNear(c.size, {200, 100});
    // Stretched across the width, the bar is 2400 - 40 = 2360 wide. Its pivot is in the middle,
    // which leaves 20 on either side.
    Rect b = bar->worldRect();
    ExpectNear(b.min, {20, 20});
    ExpectNear(b.size, {2360, 50});
    // The fill follows the bar and not the screen: half of 2360 is 1180, at the bar's full height
    // and from its lower left corner. Its size has to be worked out after its parent's.
    Rect f = fill->worldRect();
    ExpectNear(f.min, {20, 20});
    ExpectNear(f.size, {1180, 50});
}

}  // namespace
}  // namespace engine::ui_test

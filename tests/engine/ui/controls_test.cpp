// Slider values and their events, image fill and native size, scrolling, fading, and listeners
// that rewire themselves.

#include "engine/ui/UiTestSupport.h"

#include <cmath>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Signal.h"
#include "engine/ui/Slider.h"

namespace engine::ui_test {
namespace {

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, SliderRaisesOnlyWhenTheClampedValueChanges) {
    // One call on the slider: the input, which setter takes it, the value held afterwards and the
    // events raised by this call alone.
    struct Step {
        float set;
        bool notify;
        float value;
        std::vector<float> events;
    };
    struct Case {
        const char* name;
        bool wholeNumbers;
        std::vector<Step> steps;
    };
    // The steps of a case run on one slider, so their order matters: 15 raises nothing only
    // because 12 has already left the value at 10. NaN compares unequal to everything, itself
    // included, so a bare "did it change" test would let it through; the step expects the 5 to
    // stay and no event.
    const Case cases[] = {
        {"continuous",
         false,
         {
             {3.0f, true, 3.0f, {3.0f}},     // inside the range
             {3.0f, true, 3.0f, {}},         // the same again
             {12.0f, true, 10.0f, {10.0f}},  // above the maximum: clamped, raised once
             {15.0f, true, 10.0f, {}},       // above again: still the maximum
             {-4.0f, true, 0.0f, {0.0f}},    // below the minimum
             {5.0f, false, 5.0f, {}},        // without notifying
             {5.0f, true, 5.0f, {}},         // the value it already took silently
             {NAN, true, 5.0f, {}},
         }},
        {"whole numbers",
         true,
         {
             {2.4f, true, 2.0f, {2.0f}},
             {2.2f, true, 2.0f, {}},  // another input, the same whole number
             {2.5f, true, 2.0f, {}},  // halves go to even
             {7.6f, true, 8.0f, {8.0f}},
             {10.4f, true, 10.0f, {10.0f}},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new slider for each case, so that no value carries over from the one before.
        auto* slider = Object::Create("Volume")->AddComponent<Slider>([&](Slider& s) {
            s.maxValue = 10.0f;
            s.wholeNumbers = c.wholeNumbers;
        });
        std::vector<float> events;
        slider->onValueChanged.AddListener([&](float v) { events.push_back(v); });
        for (const Step& step : c.steps) {
            SCOPED_TRACE(testing::Message() << "set " << step.set);
            // Drops the events of earlier steps but leaves the slider's value alone, since the
            // next step starts from it.
            events.clear();
            step.notify ? slider->SetValue(step.set) : slider->SetValueWithoutNotify(step.set);
            EXPECT_EQ(slider->value(), step.value);
            EXPECT_EQ(events, step.events);
        }
    }
}

TEST_F(ControlsTest, SliderFillSpansToTheValue) {
    Canvas* canvas = MakeCanvas("Hud", {1920, 1080});
    RectTransform* area = MakeRect("Health", &canvas->object(),
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {0, 0},
                                    .pivot = {0, 0},
                                    .sizeDelta = {200, 20},
                                    .position = {100, 50}});
    // Anchored to all of the area with no size of its own, so any narrowing seen below comes from
    // the slider.
    RectTransform* fill = MakeRect("Fill", &area->object(),
                                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    auto* slider = area->object().AddComponent<Slider>([&](Slider& s) {
        s.maxValue = 10.0f;
        s.fillRect = fill;
    });
    slider->SetValue(3.0f);
    // 3 out of 10 is 0.3 of the area's 200 units, so the fill is 60 wide and keeps the full height
    // of 20. Its lower left corner stays on the area's, at (100, 50), as the canvas shows one unit
    // per pixel.
    Rect r = fill->worldRect();
    ExpectNear(r.min, {100, 50});
    ExpectNear(r.size, {60, 20});
}

TEST_F(ControlsTest, FillAmountStaysWithinZeroAndOne) {
    struct Case {
        float set;
        float expected;
    };
    // NaN comes right after a step that left 1, so the expected 0 shows that it empties the image
    // rather than being ignored. Infinity is clamped like any other value that is too large.
    const Case cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}};
    auto* image = Object::Create("Cooldown")->AddComponent<Image>();
    for (const Case& c : cases) {
        image->SetFillAmount(c.set);
        EXPECT_EQ(image->fillAmount(), c.expected) << "set " << c.set;
    }
}

// The sprite's size must become the size of the rect, not simply its size delta. For the stretched
// icon in the 200 by 100 frame, 64 by 48 takes a size delta of (-136, -52), because the anchors
// already span the whole frame. Without a sprite the rect keeps its 10 by 20.
TEST_F(ControlsTest, SetNativeSizeSizesTheRectWhateverItsAnchors) {
    Canvas* canvas = MakeCanvas("Hud", {1920, 1080});
    RectTransform* frame = MakeRect("Frame", &canvas->object(), {.sizeDelta = {200, 100}});
    auto portrait = Sprite::Make("Portrait", 64, 48);
    struct Case {
        const char* name;
        Layout layout;
        std::shared_ptr<const Sprite> sprite;
        glm::vec2 size;
    };
    const Case cases[] = {
        {"point anchors",
         {.pivot = {0, 1}, .sizeDelta = {10, 10}, .position = {5, 5}},
         portrait,
         {64, 48}},
        {"stretched",
         {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
         portrait,
         {64, 48}},
        {"no sprite", {.sizeDelta = {10, 20}}, nullptr, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* rt = MakeRect("Icon", &frame->object(), c.layout);
        auto* image = rt->object().AddComponent<Image>();
        image->sprite = c.sprite;
        // Taken just before the resize: the rect has to grow or shrink around its pivot, which
        // must not move in the world.
        glm::vec3 pivot = rt->transform().position();
        image->SetNativeSize();
        ExpectNear(rt->rect().size, c.size);
        ExpectNear(rt->transform().position(), pivot);
    }
}

TEST_F(ControlsTest, SpritesAreFoundByName) {
    // The registry is static and outlives a single test, so this one starts by emptying it and
    // empties it again at the end.
    Sprites::Clear();
    Sprites::Register(Sprite::Make("Coin", 32, 32));
    auto replacement = Sprite::Make("Coin", 64, 64);
    Sprites::Register(replacement);
    // Registering null must be harmless: the lookups that follow still give the replacement for
    // "Coin" and null for "Gem".
    Sprites::Register(nullptr);
    EXPECT_EQ(Sprites::Find("Coin"), replacement);
    EXPECT_EQ(Sprites::Find("Gem"), nullptr);
    // By interned name: the same answers, replacements and clearing included.
    const engine::NameId coin("Coin"), gem("Gem");
    EXPECT_EQ(Sprites::Find(coin), replacement);
    EXPECT_EQ(Sprites::Find(gem), nullptr);
    // The same NameId has been looked up already, so this replacement and the clearing after it
    // also show that an earlier answer is not kept once the registry changes.
    auto third = Sprite::Make("Coin", 16, 16);
    Sprites::Register(third);
    EXPECT_EQ(Sprites::Find(coin), third);
    Sprites::Clear();
    EXPECT_EQ(Sprites::Find(coin), nullptr);
    // Pixels that do not fill the picture are dropped rather than read past.
    EXPECT_TRUE(Sprite::Make("Torn", 2, 2, std::vector<std::uint8_t>(3))->pixels.empty());
    Sprites::Clear();
}

// The content is 1300 high in a window of 300, which leaves 1000 to scroll. Position 1 puts its
// top at the window's top, 150 above the centre, and position 0 moves it up by the whole 1000 to
// 1150. At 0.25 it is 150 + 0.75 * 1000 = 900.
TEST_F(ControlsTest, ScrollPositionFollowsTheContent) {
    Canvas* canvas = MakeCanvas("Shop", {1920, 1080});
    RectTransform* view = MakeRect("List", &canvas->object(), {.sizeDelta = {400, 300}});
    RectTransform* content = MakeRect(
        "Items", &view->object(),
        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .sizeDelta = {0, 1300}});
    auto* scroll =
        view->object().AddComponent<ScrollRect>([&](ScrollRect& s) { s.content = content; });
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top aligned with the top

    struct Case {
        float set;
        float expected;
        float contentTop;  // in the window's space, whose top is at 150
    };
    const Case cases[] = {{0.0f, 0.0f, 1150.0f},
                          {0.25f, 0.25f, 900.0f},
                          {1.5f, 1.0f, 150.0f},
                          {-0.2f, 0.0f, 1150.0f},
                          {NAN, 0.0f, 1150.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set);
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.expected, 1e-5f);
        // The content's pivot is on its top edge and the window's is at its centre, so the local y
        // is the height of the content's top above that centre.
        EXPECT_NEAR(content->transform().localPosition().y, c.contentTop, 1e-3f);
    }
}

TEST_F(ControlsTest, EffectiveAlphaMultipliesTheGroupsAbove) {
    Canvas* canvas = MakeCanvas("Hud", {1920, 1080});
    canvas->object().AddComponent<CanvasGroup>()->alpha = 0.5f;
    RectTransform* panel = MakeRect("Panel", &canvas->object(), {});
    panel->object().AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A second group on the same object, switched off with an alpha of 0. If it still counted,
    // everything under the panel would come out at 0.
    auto* off = panel->object().AddComponent<CanvasGroup>();
    off->alpha = 0.0f;
    off->SetEnabled(false);
    auto* icon = MakeRect("Icon", &panel->object(), {})->object().AddComponent<Image>();
    icon->color.a = 0.8f;
    RectTransform* inner = MakeRect("Inner", &panel->object(), {});
    inner->object().AddComponent<CanvasGroup>()->alpha = 0.0f;
    auto* dot = MakeRect("Dot", &inner->object(), {})->object().AddComponent<Image>();
    auto* plain = MakeRect("Plain", &canvas->object(), {})->object().AddComponent<Image>();
    plain->color.a = 0.6f;

    struct Case {
        Graphic* graphic;
        float alpha;
    };
    // The icon gets 0.5 * 0.5 * 0.8 = 0.2 from the canvas, the panel and its own colour. The dot
    // lies under a group at 0. The plain image is outside the panel, so only the canvas applies:
    // 0.5 * 0.6 = 0.3.
    const Case cases[] = {{icon, 0.2f}, {dot, 0.0f}, {plain, 0.3f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.graphic->EffectiveAlpha(), c.alpha) << c.graphic->object().name;
    }
}

// A raise must cope with its list changing under it. A listener removed before its turn is not
// called, and one added during the raise waits for the next, so raise 1 reaches only the first
// listener and raise 2 reaches the first and the new one.
TEST(Signal, ListenersMayRewireItWhileItIsRaised) {
    Signal<void(int)> signal;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only when
    // raised; by then it holds the id assigned below.
    Signal<void(int)>::ListenerId second = 0;
    bool rewired = false;
    signal.AddListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // The swap happens once. Without this guard raise 2 would add yet another listener.
        if (rewired) return;
        rewired = true;
        // Swaps the listener after it for a new one, in the middle of the raise.
        signal.RemoveListener(second);
        signal.AddListener([&](int w) { calls.push_back("new " + std::to_string(w)); });
    });
    second = signal.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });

    signal.Invoke(1);
    signal.Invoke(2);
    signal.RemoveAllListeners();
    // Raised with no listeners left: it must add nothing to the calls.
    signal.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "first 2", "new 2"}));
}

}  // namespace
}  // namespace engine::ui_test

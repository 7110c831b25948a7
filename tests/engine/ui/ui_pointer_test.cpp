// Pointers (the mouse, fingers) routed to the controls under them, held until they come up.

#include "engine/ui/UiTestSupport.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui_test {
namespace {

/// Writes down what reached it.
class Recorder : public Selectable {
public:
    // Must point at a log before an event arrives, since the handlers write through it unchecked;
    // Add sets it.
    std::vector<std::string>* log = nullptr;
    bool refusesMouse = false;

protected:
    void Press() override { log->push_back(object().name + " press"); }
    bool OnPointerDown(const PointerEvent& e) override {
        // A refusal is not logged, and it makes the whole press count as not taken.
        if (refusesMouse && e.mouse()) return false;
        log->push_back(object().name + " down");
        return true;
    }
    void OnPointerDrag(const PointerEvent& e) override {
        // The cast drops the fraction, so a delta of 40.0 reads "drag 40".
        log->push_back(object().name + " drag " + std::to_string(static_cast<int>(e.delta.x)));
    }
    void OnPointerUp(const PointerEvent& e, bool click) override {
        log->push_back(object().name + (click ? " up over" : " up off"));
        // The base class turns a click into Press. Logging before this call is what puts "up over"
        // ahead of "press" in the expected lists.
        Selectable::OnPointerUp(e, click);
    }
};

// Tests that leave out the id act as the mouse. Fingers need ids of their own, since a hold is
// looked up by id.
PointerEvent At(glm::vec2 position, glm::vec2 delta = {0, 0},
                std::int64_t id = PointerEvent::kMouse) {
    PointerEvent e;
    e.id = id;
    e.position = position;
    e.delta = delta;
    return e;
}

class PointerTest : public UiTest {
protected:
    // The canvas matches the 1920×1080 screen, so units are pixels. Stick takes x 0 to 960 and
    // Look 960 to 1920, both at full height. Attack covers 1620 to 1820 by 100 to 300, and the bar
    // 660 to 1260 by 980 to 1080. The order of creation matters: Attack and the bar come after the
    // areas they overlap and so lie on top.
    PointerTest() {
        dispatcher = Object::Create("EventSystem");
        dispatcher->AddComponent<UiInputDispatcher>();
        canvas = MakeCanvas("Hud", {1920, 1080});
        // Left half: a stick zone; right: a look area with a button over it; top: a plain bar.
        left = Add(
            "Stick",
            {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .pivot = {0, 0}, .sizeDelta = {0, 0}});
        look = Add(
            "Look",
            {.anchorMin = {0.5f, 0}, .anchorMax = {1, 1}, .pivot = {0, 0}, .sizeDelta = {0, 0}});
        look->refusesMouse = true;
        button = Add("Attack", {.anchorMin = {1, 0},
                                .anchorMax = {1, 0},
                                .sizeDelta = {200, 200},
                                .position = {-200, 200}});
        MakeRect("Bar", &canvas->object(),
                 {.anchorMin = {0.5f, 1},
                  .anchorMax = {0.5f, 1},
                  .sizeDelta = {600, 100},
                  .position = {0, -50}})
            ->object()
            .AddComponent<Image>();
    }

    Recorder* Add(const char* name, const Layout& layout) {
        RectTransform* rect = MakeRect(name, &canvas->object(), layout);
        // The image gives the control a surface that the pointer can hit.
        rect->object().AddComponent<Image>();
        auto* r = rect->object().AddComponent<Recorder>();
        r->log = &log;
        return r;
    }

    UiPointer& pointer() { return UiPointer::Get(); }

    Object* dispatcher = nullptr;
    Canvas* canvas = nullptr;
    Recorder* left = nullptr;
    Recorder* look = nullptr;
    Recorder* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerTest, APressGoesToTheTopmostControlOrFallsThrough) {
    struct Case {
        const char* what;
        glm::vec2 point;
        std::int64_t id;
        bool taken;
        const char* heard;  // "" for nothing
    };
    const Case cases[] = {
        {"the button over the look area", {1720, 200}, 0, true, "Attack down"},
        {"the look area, by a finger", {1300, 500}, 0, true, "Look down"},
        {"the look area refuses the mouse", {1300, 500}, PointerEvent::kMouse, false, ""},
        {"the stick zone, by the mouse", {200, 300}, PointerEvent::kMouse, true, "Stick down"},
        {"a bar that is no control still blocks the game", {960, 1030}, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The return value says whether the UI took the press. The bar takes it although it has no
        // control to tell, so neither area beneath it hears anything.
        EXPECT_EQ(pointer().Down(At(c.point, {}, c.id)), c.taken);
        EXPECT_EQ(log, c.heard[0] ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
        // Ends the hold before the next case, since several cases use the same pointer id. The "up
        // off" line this writes is cleared at the top of the loop.
        pointer().ReleaseAll();
    }
    canvas->object().SetActive(false);
    EXPECT_FALSE(pointer().Down(At({1720, 200}))) << "nothing under the pointer";
}

TEST_F(PointerTest, TheControlHoldsItsPointerUntilItComesUp) {
    ASSERT_TRUE(pointer().Down(At({200, 300}, {}, 7)));
    // Dragged far off the zone, over the button: still the stick's.
    EXPECT_TRUE(pointer().Move(At({1720, 200}, {40, 0}, 7)));
    // Pointer 8 never went down, so it has no control even though it is over Attack.
    EXPECT_FALSE(pointer().Move(At({1720, 200}, {5, 0}, 8))) << "another finger is nobody's";
    EXPECT_TRUE(pointer().Up(At({1720, 200}, {}, 7)));
    // The first release ended the hold, so a second one with the same id finds nothing to deliver.
    EXPECT_FALSE(pointer().Up(At({1720, 200}, {}, 7)));
    EXPECT_EQ(log, (std::vector<std::string>{"Stick down", "Stick drag 40", "Stick up off"}));
}

TEST_F(PointerTest, AReleaseOverThePressedControlClicksIt) {
    struct Case {
        const char* what;
        glm::vec2 release;
        bool lockBeforeRelease;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"released over it", {1700, 210}, false, {"Attack down", "Attack up over", "Attack press"}},
        {"slid off first", {1300, 500}, false, {"Attack down", "Attack up off"}},
        {"the UI locked meanwhile", {1700, 210}, true, {"Attack down", "Attack up off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // Undoes the lock of an earlier case, so the order of the table does not matter.
        dispatcher->SetActive(true);
        ASSERT_TRUE(pointer().Down(At({1720, 200})));
        // Locking after the press leaves the hold in place: the release is still delivered and
        // reported as taken, but it no longer counts as a click even though it is over the button.
        if (c.lockBeforeRelease) dispatcher->SetActive(false);
        EXPECT_TRUE(pointer().Up(At(c.release)));
        EXPECT_EQ(log, c.heard);
    }
}

TEST_F(PointerTest, NothingIsTakenWhileTheDispatcherIsInactive) {
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        log.clear();
        dispatcher->SetActive(active);
        EXPECT_EQ(pointer().Down(At({1720, 200})), active);
        // With the dispatcher inactive the press was not taken, so there is nothing held for the
        // release to end.
        EXPECT_EQ(pointer().Up(At({1720, 200})), active);
        // An accepted press and release writes three lines: down, up over and press.
        EXPECT_EQ(log.size(), active ? 3u : 0u);
    }
}

TEST_F(PointerTest, LettingGoOfEveryPointerClicksNothing) {
    ASSERT_TRUE(pointer().Down(At({1720, 200}, {}, 1)));
    ASSERT_TRUE(pointer().Down(At({200, 300}, {}, 2)));
    // Both pointers are still over their controls, yet each control hears "up off" and no press
    // follows, so letting go this way cannot trigger an action.
    pointer().ReleaseAll();
    EXPECT_FALSE(pointer().Holds(1));
    EXPECT_FALSE(pointer().Holds(2));
    EXPECT_EQ(log, (std::vector<std::string>{"Attack down", "Stick down", "Attack up off",
                                             "Stick up off"}));
}

TEST_F(PointerTest, AButtonClicksOnReleaseNotOnPress) {
    // Added last, it lies over the seam between Stick and Look, 810 to 1110 by 480 to 600. Both
    // the press and the slightly moved release are inside it.
    RectTransform* rect = MakeRect("Play", &canvas->object(), {.sizeDelta = {300, 120}});
    rect->object().AddComponent<Image>();
    auto* play = rect->object().AddComponent<Button>();
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    ASSERT_TRUE(pointer().Down(At({960, 540})));
    EXPECT_EQ(clicks, 0);
    pointer().Up(At({965, 545}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ASliderFollowsThePointerThatPressedItAlongItsTrack) {
    // Over the stick zone; the handle moves in a track inset 20 units from each end.
    RectTransform* area = MakeRect("Volume", &canvas->object(),
                                   {.anchorMin = {0, 0},
                                    .anchorMax = {0, 0},
                                    .pivot = {0, 0},
                                    .sizeDelta = {400, 40},
                                    .position = {100, 900}});
    area->object().AddComponent<Image>();
    // The slider spans x 100 to 500, so the track inside it runs from 120 to 480, a length of 360.
    RectTransform* track =
        MakeRect("Track", &area->object(),
                 {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, 0}});
    RectTransform* handle = MakeRect("Handle", &track->object(), {.sizeDelta = {40, 40}});
    auto* slider = area->object().AddComponent<Slider>([&](Slider& s) {
        s.maxValue = 10.0f;
        s.handleRect = handle;
    });
    std::vector<float> values;
    // Added after the slider is set up, so the list holds only the changes made by the pointer.
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    ASSERT_TRUE(pointer().Down(At({300, 920})));
    pointer().Move(At({210, 920}));
    pointer().Move(At({900, 700}));  // held: off the slider and past its end
    pointer().Up(At({900, 700}));
    pointer().Move(At({120, 920}));  // let go: no longer followed
    // At x 300 the pointer is 180 of 360 along the track, giving 5; at 210 it is 90 of 360, giving
    // 2.5; at 900 it is past the end and is held at 10. Had the last move been followed, it would
    // have added a 0 at x 120.
    EXPECT_EQ(values, (std::vector<float>{5.0f, 2.5f, 10.0f}));
    EXPECT_TRUE(log.empty()) << "the stick zone under it heard nothing";
}

}  // namespace
}  // namespace engine::ui_test

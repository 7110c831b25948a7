// The start of the app: the consent gate, the loading screens and their hand-over rules.

#include <string>
#include <vector>

#include <algorithm>

#include "FlowFixture.h"
#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/DisableScript.h"
#include "game/flow/Loading.h"
#include "game/flow/UserConsent.h"
#include "game/save/GlobalData.h"
#include "game/save/SaveKeys.h"

namespace game {
namespace {

using flowtest::FlowTest;

// Drives the app's first screens frame by frame and checks which scenes they ask for, read from
// the fixture's list of loads. The consent gate either waits for an accept or passes straight on.
// A loading screen is made by a scene builder, so a real load creates it: Screen loads the scene,
// Open activates the object, FramesToStop runs until the bar stops, and one more frame lets the
// next scene load. That load replaces the scene, so bar and tip have to be read before it.
class ConsentTest : public FlowTest {
protected:
    // The panel starts inactive, so finding it active later shows that the gate opened it.
    UserConsent& Gate() {
        panel = engine::Object::Create("ConsentPanel");
        panel->SetActive(false);
        return *engine::Object::Create("Consent")->AddComponent<UserConsent>(
            [this](UserConsent& c) {
                c.consentPanel = panel;
                c.sceneToLoad = "Menu";  // not "Splash": the accept loads "Splash" whatever it says
            });
    }
    engine::Object* panel = nullptr;
};

TEST_F(ConsentTest, AFirstStartAsksAndTheAcceptIsStored) {
    UserConsent& gate = Gate();
    // Several frames, to show that the gate keeps waiting and does not move on by itself. Showing
    // the panel must not store anything either; the key appears only with the accept.
    RunFrames(3);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::UserConsent));

    gate.Accept();
    RunFrames(1);
    EXPECT_EQ(GlobalData::UserConsent(), 1);
    EXPECT_EQ(loads, std::vector<std::string>{"Splash"});
}

TEST_F(ConsentTest, ALaterStartPassesStraightOnToItsScene) {
    GlobalData::SetUserConsent(1);
    Gate();
    // A Ref turns false once its object is destroyed, while the raw panel pointer would keep the
    // old address and could not be tested.
    engine::Ref<engine::Object> shown = panel;
    RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
    EXPECT_FALSE(shown);  // gone with the scene, never shown
}

TEST_F(ConsentTest, ThePrivacyLinkGoesToTheSystem) {
    Gate().OpenUrl("https://example.org/privacy");
    EXPECT_EQ(engine::Application::openedURLs(),
              std::vector<std::string>{"https://example.org/privacy"});
}

class LoadingTest : public FlowTest {
protected:
    /// A loading screen in the scene that is loaded, its object inactive until `Open`.
    void Screen(const std::string& scene, std::string next, float fillSpeed,
                std::vector<std::string> tips = {"a", "b", "c", "d", "e"}) {
        // The arguments are captured by value because the builder outlives this call and runs at
        // every load of the scene. Each run points bar, tip, version and loading at the new
        // objects.
        builders[scene] = [this, next, fillSpeed, tips] {
            engine::Object* object = engine::Object::Create("Loading");
            bar = object->AddComponent<engine::Image>();
            // Starts the bar empty, as the frame counts in the tests are measured from 0.
            bar->SetFillAmount(0.0f);
            tip = engine::Object::Create("Tip")->AddComponent<engine::Text>();
            version = engine::Object::Create("Version")->AddComponent<engine::Text>();
            // Switched off before the component is added, so the screen does not start until Open.
            // That leaves room to disable it first.
            object->SetActive(false);
            loading = object->AddComponent<Loading>([&](Loading& l) {
                l.loadingSlider = bar;
                l.instructText = tip;
                l.versionTxt = version;
                l.SceneToLoad = next;
                l.fillSpeed = fillSpeed;
                l.instructions = tips;
            });
        };
        Load(scene);
    }
    // The first tip and the version text are set during this call; tests read them before running
    // a frame.
    void Open() { loading->object().SetActive(true); }
    /// Frames until the bar stops, with the tip shown after each.
    int FramesToStop(std::vector<std::string>* shown = nullptr) {
        int frames = 0;
        // The limit makes a bar that never stops fail on its frame count instead of hanging the
        // run. If filling is already off, the result is 0.
        while (loading->filling && frames < 1000) {
            RunFrames(1);
            ++frames;
            // Notes a tip only when it differs from the last one, so a text that stands for many
            // frames is listed once.
            if (shown && (shown->empty() || shown->back() != tip->text))
                shown->push_back(tip->text);
        }
        return frames;
    }

    engine::Image* bar = nullptr;
    engine::Text* tip = nullptr;
    engine::Text* version = nullptr;
    Loading* loading = nullptr;
};

TEST_F(LoadingTest, TheBarAdvancesByThePhysicsStepAndStopsShortOfFull) {
    struct Case {
        float fillSpeed;
        int frames;
    };
    // 0.02 s / 100 x 50 is 0.01 a frame; the game's 40 takes 113 frames, about 1.9 s at 60.
    for (const Case& c : {Case{50.0f, 90}, Case{40.0f, 113}}) {
        SCOPED_TRACE(c.fillSpeed);
        Screen("Splash", "Menu", c.fillSpeed);
        Open();
        // At speed 40 a frame adds 0.008, and 0.9 / 0.008 is 112.5, so the bar stops on frame 113
        // at 0.904. That overshoot is why the fill is compared with a tolerance.
        EXPECT_EQ(FramesToStop(), c.frames);
        EXPECT_NEAR(bar->fillAmount(), 0.9f, 0.01f);
        EXPECT_TRUE(loads.empty());
        // The stopped bar only asks for the load; the scene changes during the next frame, which
        // is why nothing had been noted before it.
        RunFrames(1);
        EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
    }
}

TEST_F(LoadingTest, ShowsThreeTipsInTurnFromARandomFirstOne) {
    std::vector<int> firsts;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        // Seeded before Open, because the first tip is drawn on activation. Fixed seeds make the
        // same draws on each run.
        engine::Random::InitState(seed);
        Screen("Splash", "Menu", 50.0f);
        Open();
        ASSERT_GE(loading->insNumber, 0);
        // Three tips are shown in a row out of five, so the first index may be at most 2: starting
        // there shows c, d and e.
        ASSERT_LE(loading->insNumber, 2);
        const int n = loading->insNumber;
        const std::vector<std::string> tips = {"a", "b", "c", "d", "e"};
        // Begins with the tip set by Open, before any frame has run.
        std::vector<std::string> shown{tip->text};
        FramesToStop(&shown);
        EXPECT_EQ(shown, (std::vector<std::string>{tips[n], tips[n + 1], tips[n + 2]}));
        firsts.push_back(n);
    }
    for (int n : {0, 1, 2})
        EXPECT_NE(std::find(firsts.begin(), firsts.end(), n), firsts.end()) << n;
}

TEST_F(LoadingTest, ShowsTheVersion) {
    Screen("Splash", "Menu", 40.0f);
    Open();
    EXPECT_EQ(version->text, "v" + std::string(engine::Application::version()));
}

TEST_F(LoadingTest, TheMenuPlaysEachDinosaursFilmOnce) {
    struct Case {
        int player;
        bool seenBefore;
        const char* scene;
    };
    // The order of the rows matters, since the save is kept between them. The first run for player
    // 0 stores that player's key, and this key sends the second run past the film to the main
    // scene. Player 3 then starts without a key of its own.
    for (const Case& c : {Case{0, false, "Intro"}, Case{0, true, "MainScene art"},
                          Case{3, false, "Intro"}, Case{3, true, "MainScene art"}}) {
        SCOPED_TRACE(c.player);
        GlobalData::SetPlayerID(c.player);
        Screen("Menu", "Intro", 100.0f);
        Open();
        FramesToStop();
        RunFrames(1);
        EXPECT_EQ(loads, std::vector<std::string>{c.scene});
        EXPECT_EQ(engine::Prefs::GetInt(SaveKeys::CutScene(c.player)), 1);
    }
    // Each dinosaur has its own key.
    EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::CutScene(1)));
}

// Player 2 has no film key, yet the screen goes to its own next scene and stores none: the film
// rule applies in the menu only.
TEST_F(LoadingTest, OtherScenesLoadTheirNextSceneWhateverTheKeys) {
    GlobalData::SetPlayerID(2);
    Screen("Intro", "MainScene art", 100.0f);
    Open();
    FramesToStop();
    RunFrames(1);
    EXPECT_EQ(loads, std::vector<std::string>{"MainScene art"});
    EXPECT_FALSE(engine::Prefs::HasKey(SaveKeys::CutScene(2)));
}

TEST_F(LoadingTest, ASecondActivationInTheSameSceneDoesNothingMore) {
    // A next scene the build lacks leaves the screen standing, with its load asked for.
    Screen("Splash", "Nowhere", 100.0f);
    Open();
    FramesToStop();
    RunFrames(1);
    // The screen is still there only because no scene is registered as "Nowhere". A load that
    // worked would have destroyed it, and it could not be switched off and on again.
    ASSERT_TRUE(loading->isSceneLoading);
    const float stopped = bar->fillAmount();
    loading->object().SetActive(false);
    Open();
    RunFrames(100);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(bar->fillAmount(), stopped);
}

TEST_F(LoadingTest, ADisabledScreenWaitsUntilEnabled) {
    Screen("Splash", "Menu", 100.0f);
    loading->SetEnabled(false);
    Open();
    // At speed 100 a fill takes 45 frames, so 60 would have been enough had the bar been running.
    RunFrames(60);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    loading->SetEnabled(true);
    // The full 0.9 / 0.02 = 45 frames are still needed: the time spent disabled is not made up
    // for.
    EXPECT_EQ(FramesToStop(), 45);
}

TEST_F(FlowTest, DisableScriptHidesItsObjectAfterItsDelayEachTimeItShows) {
    engine::Object* card = engine::Object::Create("TitleCard");
    card->AddComponent<DisableScript>([](DisableScript& d) { d.delay = 1.0f; });
    for (int showing = 0; showing < 2; ++showing) {
        RunSeconds(0.9);
        EXPECT_TRUE(card->activeSelf());
        RunSeconds(0.2);
        EXPECT_FALSE(card->activeSelf());
        // Shows the card again for the second pass, where the same 0.9 s and 1.1 s checks prove
        // that the delay starts anew.
        card->SetActive(true);
    }
}

}  // namespace
}  // namespace game

/*
 * Builds the tutorial's objects under the canvas and hands them to a TutorialManager: a window
 * with its text and two buttons, then one Step for each registered tutorial definition. A
 * definition's control name is the key that ties things together, picking both the object to
 * highlight and the place of its hint. What belongs to a single step starts switched off: the
 * pulses, the hints and the vitals' frame, as does the window itself. The controls and the HUD
 * must already stand under the canvas, because BuildTutorial looks them up by path before it makes
 * any step.
 */
#include <map>
#include <string>

#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/LoadingScreen.h"
#include "content/scenes/game/HudParts.h"
#include "content/scenes/game/SceneTexts.h"
#include "content/scenes/game/Ui.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/TutorialManager.h"
#include "game/hud/UIManager.h"

namespace game::scene {
namespace {

using engine::Object;
using ui::Place;

constexpr float kPulseSeconds = 0.9f;
constexpr glm::vec4 kGlow{0.3f, 1.0f, 0.4f, 0.35f};
constexpr glm::vec4 kHintColor{0.05f, 0.12f, 0.16f, 0.88f};

// The control swells a little and settles, over and over, while its step is on show.
void AddPulse(Object& control) {
    // The first and last keys are both scale 1.0, so the loop starts again without a jump.
    engine::Animator* pulse = control.AddComponent<engine::Animator>([](engine::Animator& a) {
        a.AddState("Pulse", kPulseSeconds, true)
            .Drive(engine::DrivenProperty::Scale,
                   engine::Curve{
                       {{0.0f, glm::vec3(1.0f)}, {0.5f, glm::vec3(1.1f)}, {1.0f, glm::vec3(1.0f)}},
                       engine::Ease::InOut});
    });
    // Off from the start, so a control rests at its own size until its animator is enabled.
    pulse->SetEnabled(false);
}

// A glowing frame over a group of HUD elements that is not one object of its own.
Object* Frame(const char* name, Object* parent, const Place& place) {
    engine::Image* glow =
        ui::ImageAt(name, parent, place, kGlow, PictureNamed("RoundedButton", 64));
    // ImageAt leaves the type Simple, which would stretch the rounded corners over a frame this
    // wide.
    glow->type = engine::ImageType::Sliced;
    // The glow lies over other elements and must not take the taps meant for them.
    glow->raycastTarget = false;
    return &glow->object();
}

// Where each try-it step's hint shows: beside the control it is about.
Object* Hint(Object* parent, const std::string& control, const std::string& text) {
    // Keyed by the same control names as the map in BuildTutorial. A name with no entry here, such
    // as "freeze" or "targets", gets its hint in the middle of the screen.
    static const std::map<std::string, Place> kWhere = {
        {"look", Place::At({0.7f, 0.5f}, {0.0f, 0.0f}, {620.0f, 120.0f})},
        {"stick", Place::At(ui::kBottomLeft, {360.0f, 560.0f}, {620.0f, 120.0f})},
        {"sprint", Place::At(ui::kBottomRight, {-560.0f, 330.0f}, {560.0f, 120.0f})},
        {"bite", Place::At(ui::kBottomRight, {-380.0f, 440.0f}, {560.0f, 120.0f})},
    };
    auto where = kWhere.find(control);
    const Place place =
        where != kWhere.end() ? where->second : Place::Centre({0.0f, 0.0f}, {620.0f, 120.0f});
    engine::Image* bubble = ui::ImageAt("Hint_" + control, parent, place, kHintColor,
                                        PictureNamed("RoundedButton", 64));
    bubble->type = engine::ImageType::Sliced;
    bubble->raycastTarget = false;
    // BuildTutorial builds a translation path from the bubble's name and this child's name "Text",
    // so renaming either breaks that path. At size 34 the label is under kDisplaySize and uses the
    // body face.
    engine::Text* label = ui::TextAt("Text", &bubble->object(), Place::Fill(), text, 34);
    label->color = {0.75f, 1.0f, 0.6f, 1.0f};
    bubble->object().SetActive(false);
    return &bubble->object();
}

}  // namespace

TutorialManager& BuildTutorial(Object* canvas, UIManager& hud) {
    Object* root = ui::Element("Tutorial", canvas, Place::Fill());
    // A null entry counts the same as an unknown name in the loop below: the step gets no control
    // and no pulse, but still its text and hint.
    const std::map<std::string, Object*> controls = {
        {"look", canvas->Find("Controls/Look")},
        {"stick", canvas->Find("Controls/Stick")},
        {"sprint", canvas->Find("Controls/Sprint")},
        {"bite", canvas->Find("Controls/Attack")},
        {"freeze", canvas->Find("Controls/Freeze")},
        // The four vital bars are rows of their own: a glow frames them together.
        {"vitals",
         Frame("Vitals", root, Place::At(ui::kTopLeft, {250.0f, -143.0f}, {470.0f, 260.0f}))},
        {"targets", canvas->Find("HUD/Targets")},
    };

    Object* window =
        ui::Element("Window", root, Place::At(ui::kTop, {0.0f, -370.0f}, {940.0f, 300.0f}));
    ui::AddImage(*window, ui::kPanelColor, PictureNamed("RoundedButton", 96))->type =
        engine::ImageType::Sliced;
    engine::Text* text = ui::TextAt("Text", window, Place::Centre({0.0f, 50.0f}, {860.0f, 160.0f}),
                                    "Welcome to the island! Let's learn to hunt.", 40);
    auto* tutorial = root->AddComponent<TutorialManager>();
    // The click handlers hold this reference and test it first, so a click does nothing once it is
    // empty.
    engine::Ref<TutorialManager> self(tutorial);
    auto* next = ui::ButtonAt("Continue", window, Place::Centre({0.0f, -85.0f}, {340.0f, 100.0f}),
                              "CONTINUE", [self] {
                                  if (self) self->NextStep();
                              });
    ui::WithKey(next, engine::KeyCode::Return);
    ui::ButtonIcon(*next, "NextIcon");
    // Shares its place and its Return key with Continue, so only one of the two should be active
    // at a time; this one starts off.
    auto* tryIt = ui::ButtonAt("TryIt", window, Place::Centre({0.0f, -85.0f}, {340.0f, 100.0f}),
                               "TRY IT", [self] {
                                   if (self) self->EnableOnBoarding();
                               });
    ui::WithKey(tryIt, engine::KeyCode::Return);
    ui::ButtonIcon(*tryIt, "PlayIcon");
    tryIt->object().SetActive(false);
    engine::Animator* windowAnim =
        AddAnimation(*window, "Show", 0.25f, engine::DrivenProperty::Scale,
                     engine::Curve::FromTo(glm::vec3(0.85f), glm::vec3(1.0f), engine::Ease::InOut));
    window->SetActive(false);

    tutorial->tutorialGO = window;
    tutorial->continueBtn = next;
    tutorial->tryItBtn = tryIt;
    tutorial->tutorialWindowAnim = windowAnim;
    tutorial->instructionTxt = text;
    // Steps are appended in the order of the data, which is the order they have in tutorialStep.
    for (const TutorialStepDef& def : RegisteredGameData().tutorial) {
        Step step;
        auto control = controls.find(def.control);
        if (control != controls.end() && control->second) {
            step.interact = control->second;
            AddPulse(*control->second);
        }
        // Translated once, while building; unlike the hint below, the instruction is not
        // registered with AddTranslations.
        step.instruction = Translated(def.text);
        step.tryIt = def.tryIt;
        if (!def.hint.empty()) {
            step.onboarding = Hint(root, def.control, Translated(def.hint));
            // The path is relative to root, where Hint puts its bubble: control "bite" gives
            // "Hint_bite/Text". It is registered with the text as written in the data, not the
            // translated one.
            const std::string path = step.onboarding->name + "/Text";
            const TranslatedText hint[] = {{path, def.hint}};
            AddTranslations(*root, hint);
        }
        tutorial->tutorialStep.push_back(std::move(step));
    }
    // The vitals' frame shows only as its step's control.
    controls.at("vitals")->SetActive(false);
    // The same object as tutorialGO, so switching it off through either holder hides it for both.
    hud.tutorialPanel = window;
    return *tutorial;
}

}  // namespace game::scene

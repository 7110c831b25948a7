/*
 * Builds the daily task's part of the menu: a tile that opens the panel, the panel itself, and an
 * object that carries the DailyTaskManager. The panel's texts, frame and button pictures are made
 * first and then handed to a Task component, which is added last. BuildTaskManager looks up the
 * panel and the menu by their paths, so it has to run after both are built.
 */
#include "content/prefabs/GamePrefabs.h"
#include "content/scenes/menu/MenuParts.h"
#include "content/scenes/menu/MenuWidgets.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/DailyTaskManager.h"
#include "game/menu/NotifyMark.h"
#include "game/menu/Task.h"

namespace game::scene {

using engine::Object;
using menu::kWhite;
using ui::Place;

void BuildTasksButton(Object* hub) {
    engine::Button* button = menu::TileButton(
        "Tasks", hub, Place::At(ui::kBottomRight, {-425.0f, 680.0f}, {240.0f, 130.0f}), "TASKS",
        "TasksIcon", menu::kCalmBlue, menu::ShowAt("Canvas/Tasks"));
    // The T key is tied to the same button as the click, so both open the panel.
    ui::WithKey(button, engine::KeyCode::T);
    engine::Image* badge = ui::ImageAt("Badge", &button->object(),
                                       Place::At(ui::kTopRight, {-6.0f, -6.0f}, {72.0f, 72.0f}),
                                       kWhite, PictureNamed("NoticeBadge", 64));
    // The badge overlaps the tile's corner and must let clicks there reach the button.
    badge->raycastTarget = false;
    badge->object().AddComponent<NotifyMark>(
        [](NotifyMark& mark) { mark.type = NotifyMark::NotificationType::quest; });
    // The badge starts hidden, so a fresh menu shows no notice until the mark is switched on
    // elsewhere.
    badge->object().SetActive(false);
}

void BuildTasksPanel(Object* canvas) {
    Object* panel = ui::Panel("Tasks", canvas);
    ui::Card(panel, {0.0f, 0.0f}, {1240.0f, 800.0f});
    // The task finds its action as the panel's first button, so it is made before the close.
    engine::Button* action = ui::ButtonAt(
        "Action", panel, Place::Centre({0.0f, -290.0f}, {460.0f, 130.0f}), "GO for it", [] {});
    // The button starts with an empty click and is not among the fields given to Task below. White
    // leaves the pictures put on its face in their own colours.
    action->object().GetComponent<engine::Image>()->color = kWhite;
    // The label is looked up by name, and its styling is skipped if the button has none.
    if (Object* label = action->object().Find("Label")) {
        auto* text = label->GetComponent<engine::Text>();
        text->wrap = false;
        text->minFontSize = 18;
        // The label turns black on the open task's amber face: a dark edge would blur it.
        text->outline = false;
        text->effectColor = {0.0f, 0.0f, 0.0f, 0.25f};
    }
    ui::WithKey(action, engine::KeyCode::Return);

    ui::TextAt("Title", panel, Place::Centre({0.0f, 320.0f}, {900.0f, 90.0f}), "DAILY TASK", 60);
    // A lit frame round the task; a claim puts it out until the menu is next made.
    engine::Image* glow =
        ui::ImageAt("Highlight", panel, Place::Centre({0.0f, 85.0f}, {1080.0f, 330.0f}),
                    {1.0f, 0.84f, 0.3f, 0.9f}, PictureNamed("RoundedButton"));
    glow->type = engine::ImageType::Sliced;
    glow->raycastTarget = false;
    // Made after the glow and smaller by 30 units each way, so 15 units of the glow show on every
    // side as the frame.
    engine::Image* box = ui::ImageAt("Box", panel, Place::Centre({0.0f, 85.0f}, {1050.0f, 300.0f}),
                                     {0.1f, 0.2f, 0.3f, 1.0f}, PictureNamed("RoundedButton"));
    box->type = engine::ImageType::Sliced;
    box->raycastTarget = false;
    engine::Text* sentence = ui::TextAt("Sentence", &box->object(),
                                        Place::Centre({0.0f, 55.0f}, {960.0f, 150.0f}), "", 50);
    sentence->minFontSize = 24;
    engine::Image* pill =
        ui::ImageAt("Progress", &box->object(), Place::Centre({0.0f, -80.0f}, {300.0f, 90.0f}),
                    {0.0f, 0.0f, 0.0f, 0.45f}, ui::Pill());
    pill->type = engine::ImageType::Sliced;
    pill->raycastTarget = false;
    // "0/0", like the empty sentence above and the "0" reward below, only holds the place; the
    // texts are passed to Task at the end.
    engine::Text* progress = ui::TextAt("Text", &pill->object(), Place::Fill(), "0/0", 52);
    progress->color = {1.0f, 0.9f, 0.45f, 1.0f};

    // The heading over the coins, so the row reads the same in either direction.
    Object* reward = ui::Element("Reward", panel, Place::Centre({0.0f, -140.0f}, {900.0f, 140.0f}));
    engine::Text* heading =
        ui::TextAt("Label", reward, Place::Centre({0.0f, 40.0f}, {600.0f, 60.0f}), "REWARD", 40);
    heading->color = {1.0f, 0.84f, 0.36f, 1.0f};
    ui::ImageAt("Icon", reward, Place::Centre({-80.0f, -25.0f}, {76.0f, 76.0f}), kWhite,
                PictureNamed("Coin", 64))
        ->raycastTarget = false;
    // The coin ends at x = -42 and this box starts at -40, so the number sits right beside it.
    engine::Text* amount =
        ui::TextAt("Amount", reward, Place::Centre({45.0f, -25.0f}, {170.0f, 76.0f}), "0", 54);

    // Keep this below the action button: if it were made first, the task would take it for its
    // action.
    ui::WithKey(menu::IconButton("Close", panel, Place::Centre({590.0f, 370.0f}, {110.0f, 110.0f}),
                                 "", "No", menu::kVideoRed, menu::Hide(panel)),
                engine::KeyCode::Escape);

    // Added once the widgets exist, because the setup stores pointers to them. The glow is passed
    // as an object and not as an image, so the whole frame can be switched off.
    panel->AddComponent<Task>([&](Task& t) {
        t.taskTxt = sentence;
        t.rewardTxt = amount;
        t.progressTxt = progress;
        t.highlighter = &glow->object();
        t.claimSprite = PictureNamed("ClaimButton");
        t.notAvailableSprite = PictureNamed("TaskOpenButton");
        t.tasks = RegisteredGameData().tasks;
    });
}

void BuildTaskManager() {
    engine::Engine& engine = engine::Engine::Current();
    Object* manager = Object::Create("DailyTasks");
    manager->AddComponent<DailyTaskManager>([&](DailyTaskManager& m) {
        m.park = engine.Find("Park");
        // This is the path the tile's click uses as well; renaming the panel means changing both.
        m.dailyTasks = engine.Find("Canvas/Tasks");
        m.menu = engine.Find("Canvas/Menu");
    });
}

}  // namespace game::scene

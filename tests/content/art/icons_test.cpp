/*
 * Checks the drawn icons by themselves and then in their places in the built scene. The table
 * kIcons is the reference: the Icons tests draw the names in it, compare size, corners and centre
 * with the row, and hold the game's own list of icon names to the same set. The HudIcons tests
 * choose quest 1, start "MainScene art", run one frame and then look under Canvas at the sprites
 * and sizes that came out. A new icon needs a row in the table as well as its drawing, or the two
 * lists no longer agree.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/art/Icons.h"
#include "content/data/GameData.h"
#include "content/prefabs/GamePrefabs.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/save/GlobalData.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

// One expected icon: the name passed to DrawIcon and the side in pixels of its square picture. A
// row that leaves out the last field counts as solid in the middle.
struct IconCase {
    const char* name;
    int size;
    // Rings are open in the middle, so their centre shows what lies under them.
    bool solidCentre = true;
};

// Order does not matter here, since the names go into a set before they are compared with
// game::IconNames().
const IconCase kIcons[] = {
    {"HealthIcon", 128},
    {"StaminaIcon", 128},
    {"HungerIcon", 128},
    {"ThirstIcon", 128},
    {"Coin", 128},
    {"SilverCoin", 128},
    {"XpStar", 128},
    {"FreezeIcon", 128},
    {"AttackIcon", 128},
    {"SprintIcon", 128},
    {"EatIcon", 128},
    {"DrinkIcon", 128},
    {"PauseIcon", 128, false},
    {"PlayIcon", 128},
    {"HomeIcon", 128},
    {"NextIcon", 128},
    {"DownloadIcon", 128},
    {"RetryIcon", 128, false},
    {"VideoMark", 128},
    {"LockIcon", 128},
    {"SkullIcon", 128},
    {"Yes", 128},
    {"No", 128},
    {"ProgressDot", 128},
    {"ProgressMarker", 128, false},
    {"StickBase", 128, false},
    {"StickKnob", 128},
    {"SettingsIcon", 128, false},
    {"AlbumIcon", 128},
    {"ParkIcon", 128},
    {"LanguageIcon", 128},
    {"SunIcon", 128},
    {"MoonIcon", 128, false},
    {"BackIcon", 128},
    {"UpgradeIcon", 128},
    {"RangeIcon", 128},
    {"PlusIcon", 128},
    {"PrivacyIcon", 128},
    {"MapPin", 96},
    {"MapLock", 96},
    {"NoticeBadge", 128},
    {"GiftIcon", 128},
    {"CoinStack", 128},
    {"CoinChest", 128},
    {"PlaceBeach", 256},
    {"PlaceForest", 256},
    {"PlaceLakes", 256},
    {"PlaceRocks", 256},
    {"PlaceVolcano", 256},
    {"RoundedButton", 64},
    {"ClaimButton", 64},
    {"TaskOpenButton", 64},
    {"TasksIcon", 128},
    {"AvatarRing", 256, false},
};

// Pixels lie row by row, four bytes each, with alpha last. In a sprite 128 wide, pixel (2, 1)
// starts at byte (1 * 128 + 2) * 4 = 520, so its alpha is byte 523. The caller keeps x and y
// inside the picture.
int Alpha(const engine::Sprite& sprite, int x, int y) {
    return sprite.pixels[static_cast<std::size_t>((y * sprite.width + x) * 4 + 3)];
}

TEST(Icons, EachIsDrawnAtItsSizeWithClearCornersAndSolidMiddle) {
    for (const IconCase& icon : kIcons) {
        SCOPED_TRACE(icon.name);
        auto sprite = game::DrawIcon(icon.name);
        // A null sprite has to stop the test here, because the checks below read through the
        // pointer.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, icon.name);
        ASSERT_EQ(sprite->width, icon.size);
        ASSERT_EQ(sprite->height, icon.size);
        // The corner and centre reads index straight into this buffer, so its length is settled
        // first: 128 * 128 * 4 = 65536 bytes for a 128 icon.
        ASSERT_EQ(sprite->pixels.size(), static_cast<std::size_t>(icon.size * icon.size * 4));
        const int last = icon.size - 1;
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
            EXPECT_EQ(Alpha(*sprite, x, y), 0) << "corner " << x << "," << y;
        }
        // For a 128 icon the centre is pixel (64, 64), which must be fully opaque and not merely
        // tinted.
        if (icon.solidCentre) {
            EXPECT_EQ(Alpha(*sprite, icon.size / 2, icon.size / 2), 255);
        }
        // A second drawing must match the first byte for byte, so an icon may not depend on chance
        // or on state left by an earlier call.
        EXPECT_EQ(game::DrawIcon(icon.name)->pixels, sprite->pixels) << "drawn differently twice";
    }
}

// Comparing sets catches both mistakes: an icon the game lists without a row here, and a row whose
// icon the game does not list.
TEST(Icons, ListsEveryIconAndNothingElse) {
    std::set<std::string> listed;
    for (const game::IconName& icon : game::IconNames()) listed.insert(icon.name);
    std::set<std::string> expected;
    for (const IconCase& icon : kIcons) expected.insert(icon.name);
    EXPECT_EQ(listed, expected);
    // An unknown name gives null, not an empty sprite.
    EXPECT_EQ(game::DrawIcon("Gem"), nullptr);
}

// The border is the part of a face that stretching leaves alone. With 24 on every side, a face 64
// wide keeps 16 pixels in the middle to stretch.
TEST(Icons, TheButtonFacesKeepTheirCornersWhenStretched) {
    for (const char* name : {"RoundedButton", "ClaimButton", "TaskOpenButton"}) {
        auto face = game::DrawIcon(name);
        ASSERT_NE(face, nullptr) << name;
        EXPECT_EQ(face->border, glm::vec4(24.0f)) << name;
    }
    EXPECT_EQ(game::DrawIcon("TasksIcon")->border, glm::vec4(0.0f)) << "an icon is not sliced";
}

TEST(Icons, RegisteringReplacesFlatStandIns) {
    engine::Sprites::Register(engine::Sprite::Make("Coin", 64, 64));
    game::RegisterIcons();
    auto coin = engine::Sprites::Find("Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->pixels, game::DrawIcon("Coin")->pixels);
}

// The HUD as built: every picture is a drawn icon, except the dinosaurs' portraits, which
// come from the models.
class HudIcons : public support::ContentTest {
protected:
    // Takes the path of the owner and adds "/Icon" itself. A missing object, Image or sprite comes
    // back as "(none)", so a caller's comparison fails with readable text instead of following a
    // null pointer.
    std::string IconOf(const std::string& path) {
        engine::Object* object = stage.Find(path + "/Icon");
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "(none)";
    }
};

TEST_F(HudIcons, NoPictureIsBlankButThePortraits) {
    // The quest is set before the scene starts, so the scene is built with it already chosen.
    game::GlobalData::SetQuestId(1);
    ASSERT_TRUE(game::StartAt("MainScene art"));
    stage.RunFrames(1);

    // Sprites that may stay without pixels: enemy and wanderer kinds are known by their picture
    // name, roster dinosaurs by their own name.
    std::set<std::string> portraits;
    const game::GameData& data = game::RegisteredGameData();
    for (const auto& kind : data.enemyKinds) portraits.insert(kind.picture);
    for (const auto& kind : data.npcKinds) portraits.insert(kind.picture);
    for (const auto& entry : data.roster) portraits.insert(entry.name);

    std::vector<std::string> blank;
    // A named std::function, because the lambda has to call itself for the children.
    std::function<void(engine::Object&, const std::string&)> walk = [&](engine::Object& object,
                                                                        const std::string& path) {
        const auto* image = object.GetComponent<engine::Image>();
        // An Image without a sprite is passed over. What counts is a sprite that is set, has no
        // pixels and is not a portrait.
        if (image && image->sprite && image->sprite->pixels.empty() &&
            !portraits.count(image->sprite->name)) {
            blank.push_back(path + " (" + image->sprite->name + ")");
        }
        for (engine::Transform* child : object.transform().children()) {
            walk(child->object(), path + "/" + child->object().name);
        }
    };
    walk(*stage.Find("Canvas"), "Canvas");
    EXPECT_THAT(blank, ::testing::IsEmpty());
}

TEST_F(HudIcons, ButtonsSayWhatTheyDoWithAnIcon) {
    game::GlobalData::SetQuestId(1);
    ASSERT_TRUE(game::StartAt("MainScene art"));
    stage.RunFrames(1);
    // Paths name the button, not its picture: "Canvas/Controls/Food" is looked up as
    // "Canvas/Controls/Food/Icon".
    const std::pair<const char*, const char*> buttons[] = {
        {"Canvas/Controls/Attack", "AttackIcon"},
        {"Canvas/Controls/Sprint", "SprintIcon"},
        {"Canvas/Controls/Freeze", "FreezeIcon"},
        {"Canvas/Controls/Food", "EatIcon"},
        {"Canvas/Controls/Water", "DrinkIcon"},
        {"Canvas/Controls/Pause", "PauseIcon"},
        {"Canvas/Instructions/Start", "PlayIcon"},
        {"Canvas/Complete/Home", "HomeIcon"},
        {"Canvas/Complete/Next", "NextIcon"},
        {"Canvas/Complete/Double/Simple", "VideoMark"},
        {"Canvas/Complete/Double/Counter", "VideoMark"},
        {"Canvas/Fail/Next", "RetryIcon"},
        {"Canvas/Pause/Resume", "PlayIcon"},
        {"Canvas/UnlockPlayer/Unlock", "LockIcon"},
        {"Canvas/Offer/Accept", "VideoMark"},
    };
    for (const auto& [path, icon] : buttons) EXPECT_EQ(IconOf(path), icon) << path;
    const std::pair<const char*, const char*> rows[] = {
        {"Canvas/HUD/Health", "HealthIcon"}, {"Canvas/HUD/Stamina", "StaminaIcon"},
        {"Canvas/HUD/Hunger", "HungerIcon"}, {"Canvas/HUD/Thirst", "ThirstIcon"},
        {"Canvas/Complete/Gold", "Coin"},    {"Canvas/Complete/Silver", "SilverCoin"},
        {"Canvas/Complete/XP", "XpStar"},
    };
    for (const auto& [path, icon] : rows) EXPECT_EQ(IconOf(path), icon) << path;
}

// A button stretched over its parent has no size of its own to scale its label and icon by.
TEST_F(HudIcons, EveryLabelAndIconHasASize) {
    game::GlobalData::SetQuestId(1);
    ASSERT_TRUE(game::StartAt("MainScene art"));
    stage.RunFrames(1);
    std::vector<std::string> unsized;
    std::function<void(engine::Object&, const std::string&)> walk = [&](engine::Object& object,
                                                                        const std::string& path) {
        const auto* text = object.GetComponent<engine::Text>();
        // Empty text is left out, as there is nothing to show at any size.
        if (text && !text->text.empty() && text->fontSize <= 0) unsized.push_back(path);
        const auto* rect = object.GetComponent<engine::RectTransform>();
        // Only objects named exactly "Icon" are measured, and one side at zero or below is enough
        // to report them.
        if (object.name == "Icon" && rect &&
            (rect->sizeDelta.x <= 0.0f || rect->sizeDelta.y <= 0.0f))
            unsized.push_back(path);
        for (engine::Transform* child : object.transform().children()) {
            walk(child->object(), path + "/" + child->object().name);
        }
    };
    walk(*stage.Find("Canvas"), "Canvas");
    EXPECT_THAT(unsized, ::testing::IsEmpty());
}

}  // namespace

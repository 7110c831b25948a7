#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerCursor.h"
#include "engine/ui/Text.h"
#include "game/text/Languages.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

using engine::CjkRegion;

class MenuScene : public support::ContentTest {};

// The hand shows what a click would do in the menu; in a quest the pointer stays the arrow.
TEST_F(MenuScene, ThePointerSwitchIsOnInTheMenuAndGoesWithIt) {
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    EXPECT_TRUE(engine::PointerCursor::IsOn());
    ASSERT_TRUE(game::StartAt("MainScene art"));
    stage.RunFrames(1);
    EXPECT_FALSE(engine::PointerCursor::IsOn());
}

// 中文, 日本語 and 한국어 keep their own Han forms whatever language is on show; the other
// buttons' names hold no Han and follow the default.
TEST_F(MenuScene, EachCjkLanguageButtonNamesItsOwnRegion) {
    ASSERT_TRUE(game::StartAt("Menu"));
    stage.RunFrames(1);
    for (int n = 0; n < game::kLanguageCount; ++n) {
        const std::string name(game::kLanguageNames[static_cast<std::size_t>(n)]);
        SCOPED_TRACE(name);
        engine::Object* label = stage.engine().Find("Canvas/Language/Buttons/" + name + "/Label");
        ASSERT_NE(label, nullptr);
        const std::optional<CjkRegion> region = label->GetComponent<engine::Text>()->cjkRegion;
        if (name == "Chinese") {
            EXPECT_EQ(region, CjkRegion::Chinese);
        } else if (name == "Japanese") {
            EXPECT_EQ(region, CjkRegion::Japanese);
        } else if (name == "Korean") {
            EXPECT_EQ(region, CjkRegion::Korean);
        } else {
            EXPECT_EQ(region, std::nullopt);
        }
    }
}

}  // namespace

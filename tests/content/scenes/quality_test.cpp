// The saved graphics quality decides how every scene is drawn, from the moment it starts.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "game/save/GlobalData.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"

namespace {

class SceneQuality : public support::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        stage.engine().SetRenderer(std::make_unique<engine::NullRenderer>(true));
    }

    // The game scene's first drawn frame at the quality saved before it loaded.
    engine::FrameStats GameSceneFrame(std::optional<int> saved) {
        if (saved) game::GlobalData::SetqualityLevel(*saved);
        EXPECT_TRUE(stage.engine().LoadSceneNow("MainScene art"));
        stage.RunFrames(2);
        return engine::Renderer::Of(stage.engine())->lastFrame();
    }
};

TEST_F(SceneQuality, EachSceneStartsAtTheSavedLevel) {
    struct Case {
        std::optional<int> saved;
        int level;
    };
    // A fresh install draws at the lowest; out-of-range values settle at the nearest level.
    const Case cases[] = {{std::nullopt, 0}, {0, 0}, {1, 1}, {2, 2}, {7, 2}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "nothing saved");
        engine::Graphics::SetQuality(c.level == 0 ? 2 : 0);
        if (c.saved) game::GlobalData::SetqualityLevel(*c.saved);
        for (const char* scene : {"Menu", "MainScene art"}) {
            ASSERT_TRUE(stage.engine().LoadSceneNow(scene));
            EXPECT_EQ(engine::Graphics::quality(), c.level) << scene;
        }
        // The saved value itself is left as it was.
        if (c.saved) {
            EXPECT_EQ(game::GlobalData::qualityLevel(), *c.saved);
        }
    }
}

TEST_F(SceneQuality, HigherLevelsDrawMoreOfTheIsland) {
    const engine::FrameStats low = GameSceneFrame(0);
    const engine::FrameStats medium = GameSceneFrame(1);
    const engine::FrameStats high = GameSceneFrame(2);
    EXPECT_FALSE(low.shadows);
    EXPECT_TRUE(medium.shadows);
    EXPECT_TRUE(high.shadows);
    EXPECT_LT(low.instances, medium.instances);
    EXPECT_LT(medium.instances, high.instances);
    EXPECT_LT(low.triangles, high.triangles);
    EXPECT_LE(low.drawCalls, high.drawCalls);
    // The camera's effects run at every level.
    for (const engine::FrameStats* frame : {&low, &medium, &high}) {
        EXPECT_EQ(
            std::count(frame->passes.begin(), frame->passes.end(), "blit:Fullscreen/DepthBlur"), 2);
    }
}

}  // namespace

// The game scene drawn for real, headless: what a player would see, checked by numbers.

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"
#include "game/quest/GameManager.h"
#include "game/save/GlobalData.h"
#include "support/ContentFixture.h"
#include "support/Stage.h"
#include "tests/engine/render/PngReader.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Quest 2 on the island's meadows.
constexpr int kQuest = 1;

// Shares one offscreen renderer across the suite, since it is created once in SetUpTestSuite and
// only borrowed by the tests. Where creation fails, renderer_ stays null, error_ keeps the reason,
// and each test is skipped rather than failed.
class SceneScreenshot : public support::ContentTest {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        ContentTest::SetUpTestSuite();
        // Kept mapped for the whole run: where no driver starts, SDL unloads the EGL it tried,
        // and the driver's allocations would then read as leaks nothing can name.
        dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        engine::GlRendererOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        // release() hands ownership to the raw static pointer, so TearDownTestSuite has to delete
        // it.
        renderer_ = engine::CreateGlRenderer(options, &error_).release();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }

    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so neither the rest of the set-up nor the test
        // body runs without a renderer.
        if (!renderer_) GTEST_SKIP() << "no GL context here: " << error_;
        ContentTest::SetUp();
        engine::Screen::SetSize(kWidth, kHeight);
        game::GlobalData::SetqualityLevel(engine::Graphics::kHighest);
        game::GlobalData::SetQuestId(kQuest);
    }

    // The quest started, so the island is seen rather than the instruction card over it.
    void Load() {
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap Load in ASSERT_NO_FATAL_FAILURE, or they would go on to photograph a scene that
        // never started.
        ASSERT_TRUE(stage.engine().LoadSceneNow("MainScene art"));
        stage.RunFrames(2);
        ASSERT_TRUE(game::GameManager::ins);
        engine::Object* start = stage.Find("Canvas/Instructions/Start");
        ASSERT_TRUE(start);
        auto* button = start->GetComponent<engine::Selectable>();
        ASSERT_TRUE(button && engine::UiInput::Click(*button));
        stage.RunSeconds(0.5);
    }

    // One frame of the scene as it stands, through the PNG a player's screenshot would be.
    engine::PixelImage Shot(const std::string& name) {
        const std::string path = ::testing::TempDir() + "game_scene_" + name + ".png";
        std::string error;
        // EXPECT rather than ASSERT, because gtest's fatal checks need a function returning void.
        // After a failure the method still goes on, and a file that can't be decoded yields a
        // default image.
        EXPECT_TRUE(engine::Screenshot::Take(stage.engine(), *renderer_, path, &error)) << error;
        EXPECT_EQ(renderer_->TakeErrors(), "");
        std::ifstream file(path, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
        int channels = 0;
        auto image = engine::test::DecodeStoredPng(bytes, channels);
        return image ? *image : engine::PixelImage{};
    }

    // Averages red, green and blue over the pixels, skips alpha, and scales 0 to 255 down to 0 to
    // 1. The divisor counts at least one pixel, so an empty image gives black instead of a
    // division by zero.
    static glm::vec3 MeanColor(const engine::PixelImage& image) {
        glm::dvec3 sum(0.0);
        for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            sum += glm::dvec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
        }
        return glm::vec3(
            sum / (255.0 * static_cast<double>(std::max<std::size_t>(image.rgba.size() / 4, 1))));
    }
    // The weights add up to 1, so a white picture gives 1 and a purely blue one only 0.114; the
    // thresholds in the tests are on this scale.
    static float Brightness(const engine::PixelImage& image) {
        return glm::dot(MeanColor(image), glm::vec3(0.299f, 0.587f, 0.114f));
    }

    static engine::GlRenderer* renderer_;
    static std::string error_;
};

engine::GlRenderer* SceneScreenshot::renderer_ = nullptr;
std::string SceneScreenshot::error_;

TEST_F(SceneScreenshot, IsAFullPictureOfTheScreenSize) {
    ASSERT_NO_FATAL_FAILURE(Load());
    const engine::PixelImage image = Shot("game_scene");
    EXPECT_EQ(image.width, kWidth);
    EXPECT_EQ(image.height, kHeight);
    std::set<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        // Packs a pixel into one number, red in the lowest byte, so the set counts distinct
        // colours: (1, 2, 3) becomes 1 + 512 + 196608 = 197121.
        colors.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    }
    EXPECT_GT(colors.size(), 500u);
    EXPECT_GT(Brightness(image), 0.15f) << "not blank";
    // The camera's effect chain ran on the way.
    const auto& passes = renderer_->lastFrame().passes;
    EXPECT_NE(std::find(passes.begin(), passes.end(), "blit:Fullscreen/LensDistortion"),
              passes.end());
}

TEST_F(SceneScreenshot, NightIsMuchDarkerThanDay) {
    // Indexed by the saved day flag: 0 is night, 1 is day. The flag is saved before each Load, so
    // that the scene is built with it.
    float brightness[2] = {};
    for (int day : {0, 1}) {
        game::GlobalData::SetIsDayTime(day);
        ASSERT_NO_FATAL_FAILURE(Load());
        brightness[day] = Brightness(Shot(day ? "day" : "night"));
    }
    // This floor keeps the ratio below meaningful: two nearly black pictures could otherwise
    // satisfy it. With a day of 0.5, the night must stay under 0.3.
    EXPECT_GT(brightness[1], 0.2f);
    EXPECT_LT(brightness[0], brightness[1] * 0.6f)
        << "night " << brightness[0] << ", day " << brightness[1];
}

TEST_F(SceneScreenshot, TheFreezeWashesThePictureBlue) {
    game::GlobalData::SetFreezAttacks(3);
    ASSERT_NO_FATAL_FAILURE(Load());
    const glm::vec3 before = MeanColor(Shot("before_freeze"));
    engine::Input::System().Source<engine::ScriptedInput>().Press(engine::KeyCode::R);
    stage.RunSeconds(1.5);
    ASSERT_TRUE(game::GameManager::ins->currentPlayer);
    const glm::vec3 frozen = MeanColor(Shot("frozen"));
    // Measures the shift from red to blue against the picture before the freeze, so blue already
    // in the view does not count. If blue minus red was -0.05 before, it must now exceed 0.05.
    EXPECT_GT(frozen.b - frozen.r, before.b - before.r + 0.1f)
        << "before " << before.r << "," << before.g << "," << before.b << "; frozen " << frozen.r
        << "," << frozen.g << "," << frozen.b;
    EXPECT_GT(frozen.b, frozen.g);
}

}  // namespace

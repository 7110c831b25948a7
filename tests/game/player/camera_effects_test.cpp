// The camera's effect chain as a renderer sees it: which passes run, in what order, between
// which pictures, and with which numbers.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Screen.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "game/player/CameraEffects.h"
#include "support/Stage.h"

namespace {

using engine::Material;
using engine::RenderTexture;

// One full-screen pass as it reached the renderer, with its material's numbers at that moment.
struct Pass {
    std::string shader;
    const RenderTexture* source = nullptr;
    const RenderTexture* destination = nullptr;
    std::map<std::string, float> floats;
};

// Runs the frame as the headless renderer does and writes down each full-screen pass.
class PassRecorder final : public engine::FrameRenderer {
public:
    std::vector<Pass> passes;
    const RenderTexture* cameraImage = nullptr;

protected:
    glm::ivec2 BeginFrame() override {
        passes.clear();
        return {engine::Screen::width(), engine::Screen::height()};
    }
    void DrawShadows(const engine::RenderPlan&) override {}
    void DrawCamera(const engine::RenderPlan&, RenderTexture& target) override {
        cameraImage = &target;
    }
    void DrawFullscreen(RenderTexture& source, RenderTexture* destination,
                        const Material& material) override {
        Pass pass{material.shader, &source, destination, {}};
        for (const auto& [name, value] : material.floats()) pass.floats[name] = value;
        passes.push_back(std::move(pass));
    }
    // An in-place pass draws into a scratch first; what matters here is that it read the source.
    void SwapContents(RenderTexture&, RenderTexture&) override {}
    void ClearFrame() override {}
    void DrawScreenUi(const engine::UiGeometry&, glm::ivec2) override {}
    void EndFrame() override {}
    bool makesPixels() const override { return false; }
};

class CameraEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(640, 360);
        auto owned = std::make_unique<PassRecorder>();
        recorder = owned.get();
        stage.engine().SetRenderer(std::move(owned));
        engine::Object* camera = engine::Object::Create("Main Camera");
        camera->AddComponent<engine::Camera>();
        effects = camera->AddComponent<game::CameraEffects>([](game::CameraEffects& e) {
            e.saturationMaterial = std::make_shared<Material>("Fullscreen/Saturation");
            e.lensDistortMaterial = std::make_shared<Material>("Fullscreen/LensDistortion");
            e.dofBlurMaterial = std::make_shared<Material>("Fullscreen/DepthBlur");
            e.dummyEffectMaterial = std::make_shared<Material>("Fullscreen/PassThrough");
        });
    }

    // The passes the chain ran (the last one, the camera's plain copy to the frame, is not its).
    std::vector<Pass> ChainPasses() const {
        std::vector<Pass> chain = recorder->passes;
        if (!chain.empty()) chain.pop_back();
        return chain;
    }

    stage::Stage stage;
    PassRecorder* recorder = nullptr;
    game::CameraEffects* effects = nullptr;
};

TEST_F(CameraEffectsTest, DefaultsRunAllSixPassesInOrderEveryFrame) {
    EXPECT_EQ(effects->saturationValue, 1.0f);
    EXPECT_EQ(effects->distortionStrength, 0.1f);
    EXPECT_EQ(effects->barrelDistortion, 0.05f);
    EXPECT_EQ(effects->pincushionDistortion, 0.05f);
    EXPECT_EQ(effects->blurOn, 0);
    EXPECT_EQ(effects->blurSize, 10.0f);

    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        stage.RunFrames(1);
        const std::vector<Pass> chain = ChainPasses();
        ASSERT_EQ(chain.size(), 6u);
        const RenderTexture* source = chain[0].source;
        const RenderTexture* intermediate = effects->intermediateRT.get();
        ASSERT_NE(intermediate, nullptr);
        EXPECT_EQ(source, recorder->cameraImage);

        struct Expected {
            const char* shader;
            const RenderTexture* from;
        };
        const Expected order[] = {
            {"Fullscreen/Saturation", source},  {"Fullscreen/LensDistortion", source},
            {"Fullscreen/DepthBlur", source},   {"Fullscreen/PassThrough", source},
            {"Fullscreen/PassThrough", source}, {"Fullscreen/DepthBlur", intermediate},
        };
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(chain[i].shader, order[i].shader) << "pass " << i + 1;
            EXPECT_EQ(chain[i].source, order[i].from) << "pass " << i + 1;
        }
        // The first four read the camera's picture and leave their result in it; the fifth
        // copies it across, and the last writes what the camera hands on.
        EXPECT_EQ(chain[4].destination, intermediate);
        EXPECT_NE(chain[5].destination, nullptr);
        EXPECT_NE(chain[5].destination, source);
        EXPECT_NE(chain[5].destination, intermediate);

        EXPECT_EQ(chain[0].floats.at("_SaturationValue"), 1.0f);
        EXPECT_EQ(chain[1].floats.at("_DistortionStrength"), 0.1f);
        EXPECT_EQ(chain[1].floats.at("_BarrelDistortion"), 0.05f);
        EXPECT_EQ(chain[1].floats.at("_PincushionDistortion"), 0.05f);
        for (std::size_t blur : {2u, 5u}) {
            EXPECT_EQ(chain[blur].floats.at("_Toggle"), 0.0f);
            EXPECT_EQ(chain[blur].floats.at("_BlurSize"), 10.0f);
        }
    }
    // The headless record shows the same: one after-render call whose passes come before the
    // camera's own last copy.
    const std::vector<std::string>& names = recorder->lastFrame().passes;
    const std::vector<std::string> expected = {
        "camera",
        "afterRender",
        "blit:Fullscreen/Saturation",
        "blit:Fullscreen/LensDistortion",
        "blit:Fullscreen/DepthBlur",
        "blit:Fullscreen/PassThrough",
        "blit:Fullscreen/PassThrough",
        "blit:Fullscreen/DepthBlur",
        "blit:Fullscreen/Copy",
    };
    EXPECT_EQ(names, expected);
}

TEST_F(CameraEffectsTest, ChangedNumbersReachEveryPassThatReadsThemOnTheNextFrame) {
    stage.RunFrames(1);
    effects->blurSize = 3.5f;
    effects->blurOn = 1;
    effects->saturationValue = 0.25f;
    effects->barrelDistortion = 0.2f;
    stage.RunFrames(1);
    const std::vector<Pass> chain = ChainPasses();
    ASSERT_EQ(chain.size(), 6u);
    for (std::size_t blur : {2u, 5u}) {
        SCOPED_TRACE(blur);
        EXPECT_EQ(chain[blur].shader, "Fullscreen/DepthBlur");
        EXPECT_EQ(chain[blur].floats.at("_BlurSize"), 3.5f);
        EXPECT_EQ(chain[blur].floats.at("_Toggle"), 1.0f);
    }
    EXPECT_EQ(chain[0].floats.at("_SaturationValue"), 0.25f);
    EXPECT_EQ(chain[1].floats.at("_BarrelDistortion"), 0.2f);
}

TEST_F(CameraEffectsTest, IntermediateIsMadeOnTheFirstFrameAtTheScreenSizeAndKept) {
    EXPECT_EQ(effects->intermediateRT, nullptr);
    stage.RunFrames(1);
    const RenderTexture* made = effects->intermediateRT.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width(), 640);
    EXPECT_EQ(made->height(), 360);
    EXPECT_FALSE(made->hasDepth());

    engine::Screen::SetSize(800, 600);
    stage.RunFrames(2);
    EXPECT_EQ(effects->intermediateRT.get(), made);
    EXPECT_EQ(made->width(), 640);
    EXPECT_EQ(made->height(), 360);
    EXPECT_EQ(ChainPasses()[4].destination, made);
}

TEST_F(CameraEffectsTest, MissingMaterialsSkipTheirPassesWithoutBreakingTheChain) {
    effects->saturationMaterial.reset();
    effects->lensDistortMaterial.reset();
    effects->dummyEffectMaterial.reset();
    stage.RunFrames(1);
    const std::vector<Pass> chain = ChainPasses();
    // The blur in place, a plain copy across, and the blur out.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0].shader, "Fullscreen/DepthBlur");
    EXPECT_EQ(chain[1].shader, "Fullscreen/Copy");
    EXPECT_EQ(chain[1].destination, effects->intermediateRT.get());
    EXPECT_EQ(chain[2].shader, "Fullscreen/DepthBlur");
    EXPECT_TRUE(stage.errors.empty());
}

}  // namespace

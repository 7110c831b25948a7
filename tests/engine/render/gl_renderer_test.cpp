// The GL renderer drawing real frames headless: what comes out is a picture of the scene.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <fstream>
#include <iterator>

#include "engine/camera/PostProcessSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PngReader.h"
#include "tests/engine/render/RenderTestScene.h"

namespace engine {
namespace {

// Draws scenes through one GL renderer shared by the whole suite and judges the resulting pixels
// by measurements such as mean colour, contrast and largest difference. Each test makes its own
// Engine, builds a scene, runs a frame and calls Draw, then often changes one setting and draws
// again without running another frame, so that the setting is the only thing that differs. Camera
// effects are exercised by small components that pass the camera's picture through materials in
// OnAfterRender. Without a GL context the tests skip themselves.
class GlRendererTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log::SetEcho(false);
        // Kept mapped for the whole run: where no driver starts, SDL unloads the EGL it tried,
        // and the driver's allocations would then read as leaks nothing can name.
        dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        GlRendererOptions options;
        options.width = 320;
        options.height = 200;
        options.offscreen = true;
        // The suite takes over the renderer as a plain pointer and deletes it in
        // TearDownTestSuite. If creation fails the pointer is null and error_ holds the reason.
        renderer_ = CreateGlRenderer(options, &error_).release();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, which is why the tests use renderer_
        // without checking it.
        if (!renderer_) GTEST_SKIP() << "no GL context here: " << error_;
    }

    static PixelImage Draw(Engine& engine) {
        // Takes away errors left from before, so a TakeErrors after Draw speaks for this picture.
        // After several draws it therefore covers only the last one.
        renderer_->TakeErrors();
        renderer_->Render(engine);
        PixelImage image;
        // Null stands for the frame itself; passing a RenderTexture reads that instead.
        EXPECT_TRUE(renderer_->ReadPixels(nullptr, image));
        return image;
    }

    static GlRenderer* renderer_;
    static std::string error_;
};

// Averages each channel over the picture and scales it to 0 to 1, ignoring alpha. It sums in
// double because tens of thousands of pixels add up. The image must not be empty, or the division
// is by zero.
glm::vec3 MeanColor(const PixelImage& image) {
    glm::dvec3 sum(0.0);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        sum += glm::dvec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    }
    return glm::vec3(sum / (255.0 * static_cast<double>(image.rgba.size() / 4)));
}

// The usual luma weights: green counts most and blue least, so a blue picture measures darker than
// a green one of the same strength.
float Brightness(const PixelImage& image) {
    return glm::dot(MeanColor(image), glm::vec3(0.299f, 0.587f, 0.114f));
}

/// Turns the whole picture into its red channel, as a camera effect would.
struct RedFilter : Component {
    Material tint{"Fullscreen/Tint"};
    // Multiplying by pure red keeps the red channel and sets green and blue to zero.
    RedFilter() { tint.SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f}); }
    void OnAfterRender(RenderTexture& source, RenderTexture* destination) override {
        Graphics::Blit(source, destination, &tint);
    }
};

// The static members need one definition outside the class; null here is also what SetUp tests
// for.
GlRenderer* GlRendererTest::renderer_ = nullptr;
std::string GlRendererTest::error_;

TEST_F(GlRendererTest, ScreenshotsTheSceneAsAPngOfTheFrameSize) {
    Engine engine;
    test::BuildScene();
    engine.RunFrames(2, 1.0 / 60.0);
    const std::string path = ::testing::TempDir() + "render_scene.png";
    std::string error;
    // Stops the test on failure, since what follows reads the file.
    ASSERT_TRUE(Screenshot::Take(engine, *renderer_, path, &error)) << error;
    EXPECT_EQ(renderer_->TakeErrors(), "");
    const FrameStats& stats = renderer_->lastFrame();
    EXPECT_TRUE(stats.shadows);
    EXPECT_GT(stats.particles, 0);
    // More than the bar's background and fill, so letters of the damage number must have been
    // drawn as well.
    EXPECT_GT(stats.worldUiQuads, 2);

    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    int channels = 0;
    // Read back by the independent decoder, so the writer is not checked against itself.
    auto image = test::DecodeStoredPng(bytes, channels);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 200);
    std::set<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
        // Packs red, green and blue into one number, leaving alpha out, so the set's size is the
        // count of distinct colours.
        colors.insert(image->rgba[i] | image->rgba[i + 1] << 8 | image->rgba[i + 2] << 16);
    }
    // Shading, fog and sky give many hues; a blank frame or one in flat colours falls far short.
    EXPECT_GT(colors.size(), 300u);
}

TEST_F(GlRendererTest, ShadersStayWithinBothGlslDialects) {
    // Compiles the same built-in shaders twice, as desktop GLSL and as GLSL ES, whichever of the
    // two the current context uses.
    for (bool es : {false, true}) {
        std::string log;
        EXPECT_TRUE(renderer_->CompileBuiltInShaders(es, log)) << log;
    }
}

TEST_F(GlRendererTest, NightIsDarkerThanDay) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    engine.RunFrames(1, 1.0 / 60.0);
    float day = Brightness(Draw(engine));
    // Changes the settings and the light in place between two draws, with no frame run, so
    // particles and poses are identical in both pictures.
    test::MakeNight(*scene.settings, *scene.light->GetComponent<DirectionalLight>());
    float night = Brightness(Draw(engine));
    // An absolute floor for the day; without it, two almost black pictures could satisfy the ratio
    // below.
    EXPECT_GT(day, 0.35f);
    EXPECT_LT(night, day * 0.4f);
}

TEST_F(GlRendererTest, TheColourLookupTurnsThePictureIcyBlue) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    // Added before the first frame and left at its defaults for the plain picture, so both draws
    // have the component and differ only in intensity.
    auto* post = scene.camera->AddComponent<PostProcessSettings>();
    engine.RunFrames(1, 1.0 / 60.0);
    glm::vec3 plain = MeanColor(Draw(engine));
    post->colorLookupIntensity = 1.0f;
    glm::vec3 frozen = MeanColor(Draw(engine));
    // Measures the shift towards blue as blue minus red, which a mere change of brightness moves
    // far less than a change of tint.
    EXPECT_GT(frozen.b - frozen.r, plain.b - plain.r + 0.15f)
        << "plain " << plain.r << "," << plain.g << "," << plain.b << "; frozen " << frozen.r << ","
        << frozen.g << "," << frozen.b;
    EXPECT_GT(frozen.b, frozen.g);
}

float LumaSpread(const PixelImage& image) {
    double sum = 0.0, squares = 0.0;
    const double n = static_cast<double>(image.rgba.size() / 4);
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        double l =
            (0.299 * image.rgba[i] + 0.587 * image.rgba[i + 1] + 0.114 * image.rgba[i + 2]) / 255.0;
        sum += l;
        squares += l * l;
    }
    const double mean = sum / n;
    // On a flat picture rounding can make the variance slightly negative, and its square root
    // would be NaN; max keeps it at 0.
    return static_cast<float>(std::sqrt(std::max(squares / n - mean * mean, 0.0)));
}

// Frozen, the fight must still be readable: cooled, not bleached into a flat pale haze.
TEST_F(GlRendererTest, TheIcyGradeKeepsThePictureReadable) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    auto* post = scene.camera->AddComponent<PostProcessSettings>();
    engine.RunFrames(1, 1.0 / 60.0);
    const PixelImage plain = Draw(engine);
    post->colorLookupIntensity = 1.0f;
    const PixelImage frozen = Draw(engine);
    // Two limits together: the grade may not lift the mean brightness beyond a small margin, and
    // it must keep at least 80 percent of the contrast.
    EXPECT_LE(Brightness(frozen), Brightness(plain) + 0.01f);
    EXPECT_GE(LumaSpread(frozen), LumaSpread(plain) * 0.8f)
        << "plain " << LumaSpread(plain) << ", frozen " << LumaSpread(frozen);
}

TEST_F(GlRendererTest, CameraComponentsPassesReachThePicture) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    scene.camera->AddComponent<RedFilter>();
    engine.RunFrames(1, 1.0 / 60.0);
    glm::vec3 mean = MeanColor(Draw(engine));
    // Red has to survive while the other two vanish; a black picture would meet the second
    // condition alone.
    EXPECT_GT(mean.r, 0.3f);
    EXPECT_LT(mean.g + mean.b, 0.01f);
}

// Passes in place on the camera's picture, then one copy out: the shape of a camera's effect
// chain.
struct InPlaceChain : Component {
    // Run in order, each step working on what the one before left. When empty, the component
    // simply copies the picture out.
    std::vector<std::shared_ptr<Material>> steps;
    void OnAfterRender(RenderTexture& source, RenderTexture* destination) override {
        // Source and destination are the same texture. Sampling a texture while drawing into it is
        // undefined in GL, so Blit must cope with this case on its own.
        for (const auto& step : steps) Graphics::Blit(source, &source, step.get());
        // The steps change only the source; without this copy the result would not reach the
        // destination.
        Graphics::Blit(source, destination);
    }
};

// Makes a material for one fullscreen shader with the given float properties set by name.
std::shared_ptr<Material> Pass(const char* shader,
                               std::initializer_list<std::pair<const char*, float>> floats) {
    auto material = std::make_shared<Material>(shader);
    for (const auto& [name, value] : floats) material->SetFloat(name, value);
    return material;
}

// Largest change in any colour channel, 0 to 255, over rows fromRow up to but not including toRow,
// with row 0 at the top. Both images must have the same size, as the loop is bounded by the first
// alone.
int LargestDifference(const PixelImage& a, const PixelImage& b, int fromRow, int toRow) {
    int largest = 0;
    const std::size_t row = static_cast<std::size_t>(a.width) * 4;
    for (std::size_t i = fromRow * row; i < toRow * row && i < a.rgba.size(); ++i) {
        // Each fourth byte is alpha, which is no part of the visible picture.
        if (i % 4 == 3) continue;
        largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    }
    return largest;
}

// The blur radius is a share of the picture's height: the freeze's small figures soften a
// picture of any size, where counted in pixels they would blur nothing.
TEST_F(GlRendererTest, TheBlurRadiusIsAShareOfThePicturesHeight) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    auto* post = scene.camera->AddComponent<PostProcessSettings>();
    engine.RunFrames(1, 1.0 / 60.0);
    const PixelImage sharp = Draw(engine);
    // On a frame 200 high this is 4 pixels.
    post->blurRadius = 0.02f;
    const PixelImage soft = Draw(engine);
    EXPECT_GT(LargestDifference(sharp, soft, 0, sharp.height), 24);
}

TEST_F(GlRendererTest, APassInPlaceLeavesItsResultInTheSource) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    scene.camera->AddComponent<InPlaceChain>([](InPlaceChain& c) {
        auto red = std::make_shared<Material>("Fullscreen/Tint");
        red->SetColor("_Color", {1.0f, 0.0f, 0.0f, 1.0f});
        // The same red tint as RedFilter, but written back over the source, so it shows only if
        // the following plain copy picks up the changed picture.
        c.steps = {red};
    });
    engine.RunFrames(1, 1.0 / 60.0);
    glm::vec3 mean = MeanColor(Draw(engine));
    EXPECT_EQ(renderer_->TakeErrors(), "");
    EXPECT_GT(mean.r, 0.3f);
    EXPECT_LT(mean.g + mean.b, 0.01f);
}

TEST_F(GlRendererTest, CameraEffectShadersAtRestLeaveThePictureAsDrawn) {
    struct Case {
        const char* name;
        std::shared_ptr<Material> pass;
    };
    // Neutral settings for each shader. The two distortion cases set one factor to 0 and leave the
    // other non-zero, so either one alone must be enough to switch the effect off. The blur
    // likewise has a real size but is toggled off.
    const Case cases[] = {
        {"full saturation", Pass("Fullscreen/Saturation", {{"_SaturationValue", 1.0f}})},
        {"no distortion", Pass("Fullscreen/LensDistortion", {{"_DistortionStrength", 0.0f},
                                                             {"_BarrelDistortion", 0.05f},
                                                             {"_PincushionDistortion", 0.05f}})},
        {"strength without a bow",
         Pass("Fullscreen/LensDistortion", {{"_DistortionStrength", 0.1f},
                                            {"_BarrelDistortion", 0.0f},
                                            {"_PincushionDistortion", 0.0f}})},
        {"blur toggled off",
         Pass("Fullscreen/DepthBlur", {{"_BlurSize", 10.0f}, {"_Toggle", 0.0f}})},
        {"pass-through", Pass("Fullscreen/PassThrough", {})},
    };
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    auto* chain = scene.camera->AddComponent<InPlaceChain>();
    engine.RunFrames(1, 1.0 / 60.0);
    // Drawn with the chain in place but empty, so the reference already includes its final copy
    // and any difference comes from the pass alone.
    const PixelImage plain = Draw(engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the previous pass instead of adding to it, so the cases do not build on each
        // other.
        chain->steps = {c.pass};
        const PixelImage image = Draw(engine);
        EXPECT_EQ(renderer_->TakeErrors(), "");
        // Two steps out of 255 allow for rounding in the extra trip through a texture.
        EXPECT_LE(LargestDifference(plain, image, 0, plain.height), 2);
    }
}

TEST_F(GlRendererTest, CameraEffectShadersChangeThePictureAsTheirNumbersSay) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    auto* chain = scene.camera->AddComponent<InPlaceChain>();
    engine.RunFrames(1, 1.0 / 60.0);
    const PixelImage plain = Draw(engine);
    const int h = plain.height;

    chain->steps = {Pass("Fullscreen/Saturation", {{"_SaturationValue", 0.0f}})};
    const PixelImage grey = Draw(engine);
    int colourful = 0;
    for (std::size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
        // A grey has equal channels. Comparing red with green and green with blue covers all three
        // pairs, again with a margin of 2 for rounding.
        if (std::abs(int(grey.rgba[i]) - int(grey.rgba[i + 1])) > 2 ||
            std::abs(int(grey.rgba[i + 1]) - int(grey.rgba[i + 2])) > 2)
            ++colourful;
    }
    EXPECT_EQ(colourful, 0) << "saturation 0 leaves only greys";

    // The blur softens above and below the middle band and leaves the band itself sharp.
    chain->steps = {Pass("Fullscreen/DepthBlur", {{"_BlurSize", 12.0f}, {"_Toggle", 1.0f}})};
    const PixelImage blurred = Draw(engine);
    // With 200 rows this is rows 96 to 103, which must stay as drawn, while the bottom 20 rows
    // must visibly change.
    EXPECT_LE(LargestDifference(plain, blurred, h / 2 - 4, h / 2 + 4), 2);
    EXPECT_GT(LargestDifference(plain, blurred, h - 20, h), 8);

    chain->steps = {Pass("Fullscreen/LensDistortion", {{"_DistortionStrength", 1.0f},
                                                       {"_BarrelDistortion", 0.4f},
                                                       {"_PincushionDistortion", 0.0f}})};
    const PixelImage bowed = Draw(engine);
    // Only asks that the picture moved; the direction of the bow is not checked.
    EXPECT_GT(LargestDifference(plain, bowed, 0, h), 8);
    EXPECT_EQ(renderer_->TakeErrors(), "");
}

// Pixels that differ by more than rounding.
int DifferingPixels(const PixelImage& a, const PixelImage& b) {
    int count = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        for (std::size_t k = 0; k < 3; ++k) {
            if (std::abs(int(a.rgba[i + k]) - int(b.rgba[i + k])) > 8) {
                ++count;
                // One channel is enough, and leaving the loop here counts the pixel once.
                break;
            }
        }
    }
    return count;
}

// A mesh group draws its parts in one call; the picture must be the one its parts make when
// each is drawn on its own, posed, turned, scaled and switched off alike, shadows included.
TEST_F(GlRendererTest, AMeshGroupLooksAsItsPartsDrawnOneByOne) {
    Engine engine;
    test::BuildScene();
    Object* model = Object::Create("Model");
    model->transform().SetPosition({-6.0f, 4.0f, 12.0f});
    model->transform().SetEulerAngles({0.0f, 25.0f, 0.0f});
    model->transform().SetLocalScale(glm::vec3(2.5f));
    // All parts share this material and differ only in mesh, colour and pose.
    auto skin = Material::Make("Standard");
    std::vector<MeshRenderer*> parts;
    // Each part becomes the parent of the next, so offsets, turns and uneven scales pile up along
    // the chain and the last part carries five of each.
    Object* parent = model;
    for (int i = 0; i < 5; ++i) {
        Object* part = Object::Create("Part", parent);
        part->transform().SetLocalPosition({0.9f, 0.3f, 0.0f});
        part->transform().SetLocalEulerAngles({10.0f * i, 0.0f, 20.0f});
        part->transform().SetLocalScale({1.0f, 0.8f, 1.2f});
        const glm::vec4 colour{0.2f * i, 0.8f - 0.1f * i, 0.5f, 1.0f};
        parts.push_back(part->AddComponent<MeshRenderer>([&](MeshRenderer& m) {
            // Even parts are boxes and odd ones spheres, so the group has to join meshes of
            // different sizes.
            m.mesh = i % 2 ? Mesh::Sphere(0.7f, 8, 5, colour) : Mesh::Box(glm::vec3(1.0f), colour);
            m.material = skin;
        }));
        parent = part;
    }
    auto* group = model->AddComponent<MeshGroup>();
    engine.RunFrames(1, 1.0 / 60.0);

    // Draws the same moment with the group on and then off. It leaves the group off, which is
    // harmless because each call switches it on first. The grouped picture is returned for
    // comparison across calls.
    auto drawBothWays = [&] {
        group->SetEnabled(true);
        PixelImage grouped = Draw(engine);
        group->SetEnabled(false);
        PixelImage alone = Draw(engine);
        // A handful of pixels along edges may fall either way, out of 64,000.
        EXPECT_LE(DifferingPixels(grouped, alone), 8);
        return grouped;
    };
    const PixelImage whole = drawBothWays();
    // Switches off the middle part's renderer only; the parts hanging below it stay visible.
    parts[2]->SetEnabled(false);
    const PixelImage missingOne = drawBothWays();
    // Needed because both ways could agree and still be wrong, by both going on drawing the part.
    EXPECT_GT(DifferingPixels(whole, missingOne), 100) << "the part switched off still shows";
    EXPECT_EQ(renderer_->TakeErrors(), "");
}

TEST_F(GlRendererTest, ACameraDrawsIntoItsRenderTexture) {
    Engine engine;
    test::SceneParts scene = test::BuildScene();
    RenderTexture portrait(64, 48);
    // The camera keeps only the address, so the texture must live for as long as the camera draws.
    scene.camera->GetComponent<Camera>()->targetTexture = &portrait;
    engine.RunFrames(1, 1.0 / 60.0);
    PixelImage frame = Draw(engine);
    PixelImage image;
    // Reads the texture after Draw has read the frame, so both results come from the same render.
    ASSERT_TRUE(renderer_->ReadPixels(&portrait, image));
    EXPECT_EQ(image.width, 64);
    EXPECT_EQ(image.height, 48);
    EXPECT_GT(Brightness(image), 0.3f);
    // The scene's only camera was redirected, so the frame itself must stay black.
    EXPECT_LT(Brightness(frame), 0.01f) << "no camera drew on the frame";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(GlRendererTest, ScreenTextDrawsEveryScriptInTheColoursOfItsRuns) {
    // One line a row, each word in a colour of its own, on a black frame with no camera.
    struct Row {
        const char* text;
        bool green;  // whether a green word follows the red one
    };
    const Row rows[] = {
        {"<color=#ff0000>Quest</color> <color=#00ff00>done</color>", true},
        {"<color=#ff0000>اكتملت</color> <color=#00ff00>250</color>", true},
        {"<color=#ff0000>मिशन पूरा</color>", false},
        {"<color=#ff0000>ภารกิจสำเร็จ</color>", false},
        {"<color=#ff0000>クエスト達成</color>", false},
    };
    // Five rows of 40 fill the frame's height of 200 exactly; another row would need smaller ones.
    constexpr int kRowHeight = 40;
    Engine engine;
    auto* canvas = Object::Create("Canvas")->AddComponent<Canvas>(
        [](Canvas& c) { c.scaleMode = ScaleMode::ConstantPixelSize; });
    canvas->SetScreenSize(320, 200);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        Object* o = Object::Create("Row", &canvas->object());
        o->AddComponent<RectTransform>([](RectTransform& r) { r.sizeDelta = {300, kRowHeight}; });
        // Canvas y runs upwards, so the first row's centre is 200 - 40 × 0.5 = 180 and the last
        // row's is 20.
        o->transform().SetPosition(
            {160.0f, 200.0f - kRowHeight * (static_cast<float>(i) + 0.5f), 0.0f});
        o->AddComponent<Text>([&](Text& t) {
            t.text = rows[i].text;
            t.fontSize = 26;
            t.alignment = TextAnchor::MiddleCenter;
        });
    }
    PixelImage image = Draw(engine);
    EXPECT_EQ(renderer_->TakeErrors(), "");
    // Checked before the loops, which count on a picture as wide as the canvas.
    ASSERT_EQ(image.width, 320);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].text);
        int red = 0, green = 0;
        // The picture's rows run from the top down, so row i starts at i × 40 without flipping.
        for (int y = static_cast<int>(i) * kRowHeight; y < static_cast<int>(i + 1) * kRowHeight;
             ++y) {
            for (int x = 0; x < image.width; ++x) {
                const std::uint8_t* p =
                    &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
                // Each comparison adds 0 or 1. Only pixels strong in one channel and weak in the
                // other count, so faint letter edges against the black are left out.
                red += p[0] > 160 && p[1] < 60;
                green += p[1] > 160 && p[0] < 60;
            }
        }
        EXPECT_GT(red, 60);
        // Works both ways: the green word must show where there is one, and no such amount of
        // green may appear in a row that is all red. Where in the row a word stands is not
        // checked, so right-to-left text passes as well.
        EXPECT_EQ(green > 60, rows[i].green);
    }
}

}  // namespace
}  // namespace engine

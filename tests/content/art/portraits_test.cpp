// Pictures of every dinosaur for the HUD slots, the map markers and the roster: stand-ins
// headless, renders of the models once a renderer can make pixels.

#include <cmath>
#include <set>
#include <string>

#include <dlfcn.h>

#include <gtest/gtest.h>

#include "content/art/Portraits.h"
#include "content/data/GameData.h"
#include "content/prefabs/Dinosaur.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/kits/hudnav/HudNavElement.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/ui/Sprite.h"
#include "game/quest/EnemyAiTutorial.h"

namespace {

using game::GameData;
using game::SpeciesModel;

TEST(Portraits, EveryDinosaurHasOneOfTheAgreedSizeShownWhereItsKindIsNamed) {
    engine::Log::SetEcho(false);
    std::string error;
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    const GameData& data = GameData::Get();
    engine::Engine engine;

    for (const game::RosterEntry& entry : data.roster) {
        SCOPED_TRACE(entry.name);
        auto portrait = game::RosterPortrait(entry);
        ASSERT_TRUE(portrait);
        EXPECT_EQ(portrait->name, entry.name);
        EXPECT_EQ(portrait->width, game::kRosterPortraitSize);
        EXPECT_EQ(portrait->height, game::kRosterPortraitSize);
        EXPECT_EQ(engine::Sprites::Find(entry.name), portrait);
        EXPECT_EQ(game::RosterPortrait(entry), portrait) << "made twice";
    }
    std::vector<game::EnemyKind> kinds = data.enemyKinds;
    kinds.insert(kinds.end(), data.npcKinds.begin(), data.npcKinds.end());
    for (const game::EnemyKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto portrait = game::EnemyPortrait(kind);
        ASSERT_TRUE(portrait);
        EXPECT_EQ(portrait->name, kind.picture);
        EXPECT_EQ(portrait->width, game::kEnemyPortraitSize);
        EXPECT_EQ(portrait->height, game::kEnemyPortraitSize);
        // Headless nothing makes pixels: the stand-in draws flat.
        EXPECT_TRUE(portrait->pixels.empty());

        engine::Object* enemy = game::BuildEnemyDinosaur(kind);
        EXPECT_EQ(enemy->GetComponent<game::EnemyAiTutorial>()->enemySprite, portrait);
        auto* marker = enemy->Find("MapItem")->GetComponent<engine::HudNavElement>();
        EXPECT_EQ(marker->minimapIcon.sprite, portrait->name);
        engine::Destroy(enemy);
    }
}

class PortraitRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log::SetEcho(false);
        // Kept mapped for the whole run, as the renderer's own tests do: where no driver
        // starts, SDL unloads the EGL it tried, and its allocations would read as leaks.
        dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
        engine::GlRendererOptions options;
        options.width = 64;
        options.height = 64;
        options.offscreen = true;
        renderer_ = engine::CreateGlRenderer(options, &error_).release();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    void SetUp() override {
        if (!renderer_) GTEST_SKIP() << "no GL context here: " << error_;
    }

    static engine::GlRenderer* renderer_;
    static std::string error_;
};

engine::GlRenderer* PortraitRenderTest::renderer_ = nullptr;
std::string PortraitRenderTest::error_;

SpeciesModel Species(const char* species, glm::vec3 primary, float size) {
    SpeciesModel m;
    m.species = species;
    m.size = size;
    m.primaryColor = primary;
    m.secondaryColor = {0.9f, 0.85f, 0.7f};
    m.pattern = "stripes";
    return m;
}

int DistinctColours(const std::vector<std::uint8_t>& rgba) {
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16);
    }
    return static_cast<int>(colours.size());
}

double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
    return sum / static_cast<double>(a.size());
}

TEST_F(PortraitRenderTest, TheFirstFramePaintsARenderOfTheModelOnce) {
    engine::Engine engine;
    auto trike =
        game::Portrait("PortraitTest/trike", Species("ceratopsian", {0.3f, 0.5f, 0.2f}, 1.8f), 96);
    auto rex =
        game::Portrait("PortraitTest/rex", Species("tyrannosaur", {0.55f, 0.3f, 0.2f}, 2.0f), 96);
    EXPECT_TRUE(trike->pixels.empty()) << "painted before any frame";

    renderer_->Render(engine);
    EXPECT_EQ(renderer_->TakeErrors(), "");
    for (const auto& portrait : {trike, rex}) {
        SCOPED_TRACE(portrait->name);
        ASSERT_EQ(portrait->pixels.size(), 96u * 96u * 4u);
        // Shaded facets on a gradient: far more than a flat picture's handful of colours.
        EXPECT_GT(DistinctColours(portrait->pixels), 60);
        // The dinosaur fills the middle: it is not the backdrop of the corner.
        const std::size_t corner = 0, middle = (48u * 96u + 48u) * 4u;
        int apart = 0;
        for (int c = 0; c < 3; ++c)
            apart +=
                std::abs(int(portrait->pixels[corner + c]) - int(portrait->pixels[middle + c]));
        EXPECT_GT(apart, 60);
    }
    EXPECT_GT(MeanDifference(trike->pixels, rex->pixels), 8.0);

    const std::uint32_t version = trike->version;
    renderer_->Render(engine);
    EXPECT_EQ(trike->version, version) << "painted again";
}

// The profile's avatars are round: clear outside the disc, a light rim at its edge, the
// dinosaur opaque inside.
TEST_F(PortraitRenderTest, AnAvatarIsItsDinosaurCutToADisc) {
    std::string error;
    ASSERT_TRUE(game::LoadGameDataOnce(error)) << error;
    engine::Engine engine;
    const game::RosterEntry& entry = GameData::Get().roster[2];
    auto avatar = game::AvatarPortrait(entry);
    EXPECT_EQ(avatar->name, "Avatar" + entry.name);
    EXPECT_EQ(avatar->width, game::kAvatarSize);
    renderer_->Render(engine);
    EXPECT_EQ(renderer_->TakeErrors(), "");
    const int size = game::kAvatarSize;
    ASSERT_EQ(avatar->pixels.size(), static_cast<std::size_t>(size * size * 4));
    auto at = [&](int x, int y) {
        return &avatar->pixels[(static_cast<std::size_t>(y) * size + x) * 4];
    };
    for (const auto& [x, y] :
         {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;
    }
    EXPECT_EQ(at(size / 2, size / 2)[3], 255);
    // Just inside the dark edge at the top: the cream rim.
    const std::uint8_t* rim = at(size / 2, 6);
    EXPECT_EQ(rim[3], 255);
    EXPECT_GT(rim[0], 220);
    EXPECT_GT(rim[1], 200);
}

}  // namespace

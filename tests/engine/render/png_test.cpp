// Our PNG files read back as the picture that was written, checked by a reader written here
// from the file format, not from the writer.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/PngReader.h"

namespace engine {
namespace {

TEST(Png, ChecksumsMatchTheirPublishedCheckValues) {
    const std::string digits = "123456789";
    EXPECT_EQ(Png::Crc32(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()),
              0xCBF43926u);
    const std::string word = "Wikipedia";
    EXPECT_EQ(Png::Adler32(reinterpret_cast<const std::uint8_t*>(word.data()), word.size()),
              0x11E60398u);
    // Long enough for the sums to be folded more than once.
    std::vector<std::uint8_t> ones(100000, 0xFF);
    std::uint64_t a = 1, b = 0;
    for (std::uint8_t v : ones) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(Png::Adler32(ones.data(), ones.size()), static_cast<std::uint32_t>(b << 16 | a));
}

TEST(Png, RoundTripsRgbAndRgbaOfEverySize) {
    struct Case {
        int width, height;
        bool alpha;
    };
    // One pixel; odd rows; and pictures of more than one 64 KiB stored block.
    for (Case c :
         {Case{1, 1, false}, Case{7, 3, true}, Case{150, 150, false}, Case{300, 120, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.alpha ? " rgba" : " rgb"));
        PixelImage image{c.width, c.height, {}};
        for (int i = 0; i < c.width * c.height; ++i) {
            image.rgba.insert(
                image.rgba.end(),
                {static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 3),
                 static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 13)});
        }
        int channels = 0;
        auto decoded = test::DecodeStoredPng(Png::Encode(image, c.alpha), channels);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(channels, c.alpha ? 4 : 3);
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        if (!c.alpha) {
            for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
        }
        EXPECT_EQ(decoded->rgba, image.rgba);
    }
}

TEST(Png, WriteReportsAFileThatCannotBeMade) {
    PixelImage image{2, 2, std::vector<std::uint8_t>(16, 9)};
    std::string error;
    EXPECT_FALSE(Png::Write("/nonexistent-dir/shot.png", image, false, &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos);
    EXPECT_FALSE(Png::Write("/tmp/empty.png", PixelImage{}, false, &error));
}

}  // namespace
}  // namespace engine

// A script's screenshots come out at the size the command line asks for.

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/core/Log.h"
#include "tests/engine/render/PngReader.h"

namespace {

TEST(ScriptScreenshot, TakesThePictureAtTheSizeGiven) {
    engine::Log::SetEcho(false);
    // Kept mapped for the whole run: where no driver starts, SDL unloads the EGL it tried, and
    // the driver's allocations would then read as leaks nothing can name.
    dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
    // Of this process alone: test runs of other checkouts share the temporary directory.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      ("script_screenshot_test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string picture = (dir / "menu.png").string();
    const std::string script = (dir / "shot.qa").string();
    std::ofstream(script) << "frames 2\nscreenshot \"" << picture << "\"\n";

    std::ostringstream out, err;
    const int code = app::Main({"--script", script, "--size", "96x54", "--scene", "Menu",
                                "--data-dir", (dir / "data").string()},
                               out, err);
    if (code != 0 && err.str().find("cannot take a screenshot") != std::string::npos) {
        GTEST_SKIP() << "no GL context here: " << err.str();
    }
    ASSERT_EQ(code, 0) << err.str();

    std::ifstream file(picture, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                    std::istreambuf_iterator<char>());
    int channels = 0;
    auto image = engine::test::DecodeStoredPng(bytes, channels);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 96);
    EXPECT_EQ(image->height, 54);
    std::filesystem::remove_all(dir);
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/App.h"

namespace {

namespace fs = std::filesystem;

// --language stores the choice before the first scene starts, so the scene's texts come up
// in it, and it stays saved for the runs after.
TEST(LanguageOption, StoresTheLanguageAndTheSceneShowsIt) {
    const fs::path dir =
        fs::temp_directory_path() / ("dino-language-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "arabic.qa";
    std::ofstream(script) << "frames 1\n"
                             "expect prefs Language == 1\n"
                             "expect text \"Canvas/Instructions/Texts/Title\" == "
                             "\"اصطد هذه الديناصورات!\"\n"
                             "expect text \"Canvas/Instructions/Start/Label\" == \"ابدأ\"\n";
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"--headless", "--data-dir", (dir / "data").string(), "--scene",
                         "MainScene art", "--language", "1", "--script", script.string()},
                        out, err),
              0)
        << out.str() << err.str();

    out.str("");
    EXPECT_EQ(
        app::Main({"prefs", "get", "Language", "--data-dir", (dir / "data").string()}, out, err), 0)
        << err.str();
    EXPECT_EQ(out.str(), "1\n");
    fs::remove_all(dir);
}

}  // namespace

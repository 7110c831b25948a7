/*
 * Checks how the game's command line is read and how app::Main answers it. The parser tests call
 * ParseCommandLine alone and compare options or the exact error text. The others run Main with
 * string streams in place of the console and check its exit code: 0 for success, 2 for words it
 * cannot accept, 1 for data that fails validation. Tests that need files work in a folder under
 * the system's temporary directory, named with the process id so that parallel runs stay apart,
 * and remove it at the end.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/App.h"
#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsEveryOption) {
    auto parsed = app::ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--scene",
                                         "MainScene art", "--frames", "12", "--seed", "7"});
    // ASSERT ends the test here on a parse error, since the options below are worth reading only
    // after a good parse.
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/d");
    EXPECT_EQ(parsed.options.scene, "MainScene art");
    EXPECT_EQ(parsed.options.frames, 12);
    EXPECT_EQ(parsed.options.seed, 7u);
    // "-5" has to stay a word of the command although it begins with a dash, while --data-dir
    // after it must still be read as an option.
    auto prefs = app::ParseCommandLine({"prefs", "set", "Coins", "int", "-5", "--data-dir", "/d"});
    ASSERT_EQ(prefs.error, "");
    EXPECT_EQ(prefs.options.command,
              (std::vector<std::string>{"prefs", "set", "Coins", "int", "-5"}));
    EXPECT_EQ(prefs.options.dataDir, "/d");
    auto autoplay = app::ParseCommandLine(
        {"--autoplay", "50", "--report", "r.md", "--language", "18", "--fullscreen"});
    ASSERT_EQ(autoplay.error, "");
    EXPECT_EQ(autoplay.options.autoplay, 50);
    EXPECT_EQ(autoplay.options.report, "r.md");
    EXPECT_EQ(autoplay.options.language, 18);
    EXPECT_TRUE(autoplay.options.fullscreen);
    auto services = app::ParseCommandLine({"--services", "off", "--bridge", "jni"});
    ASSERT_EQ(services.error, "");
    EXPECT_FALSE(services.options.services);
    EXPECT_TRUE(services.options.jniBridge);
    // An empty command line shows the defaults, services on and bridge off. Both are the opposite
    // of what was parsed above, so those checks prove that the options really change something.
    EXPECT_TRUE(app::ParseCommandLine({}).options.services);
    EXPECT_FALSE(app::ParseCommandLine({}).options.jniBridge);
}

TEST(CommandLine, BadWordsAreNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Errors are compared whole, so rewording a message means changing its row here. The two
    // length limits agree at 60 frames a second: 86400 × 60 = 5184000. The rows with 86400.5 and
    // 5184001 sit just past each limit.
    const Case cases[] = {
        {{"--fly"}, "unknown option \"--fly\""},
        {{"fly"}, "unknown command \"fly\""},
        {{"--data-dir"}, "--data-dir needs a directory"},
        {{"--scene"}, "--scene needs a scene name"},
        {{"--seconds", "soon"},
         "--seconds needs a number of seconds from 0 to 86400, not \"soon\""},
        {{"--seconds", "-2"}, "--seconds needs a number of seconds from 0 to 86400, not \"-2\""},
        // Past a day the frame count would overflow long before it ran: 1e9 once ran none.
        {{"--seconds", "1e9"}, "--seconds needs a number of seconds from 0 to 86400, not \"1e9\""},
        {{"--seconds", "86400.5"},
         "--seconds needs a number of seconds from 0 to 86400, not \"86400.5\""},
        {{"--frames", "2.5"}, "--frames needs a whole number from 0 to 5184000, not \"2.5\""},
        {{"--frames", "5184001"},
         "--frames needs a whole number from 0 to 5184000, not \"5184001\""},
        {{"--seed", "x"}, "--seed needs a whole number, not \"x\""},
        {{"--jostle", "3"}, "--jostle needs --autoplay"},
        {{"--autoplay", "2", "--jostle", "-1"}, "--jostle needs a whole number, not \"-1\""},
        {{"--seconds", "1", "--frames", "2"}, "--seconds and --frames cannot be used together"},
        {{"--script", "a.qa", "--frames", "2"},
         "--script sets its own length; drop --seconds and --frames"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT in pixels, such as 1280x720, not \"big\""},
        {{"--ads"}, "--ads needs settings, such as \"fill=0.5,latency=2\""},
        {{"--services", "maybe"}, "--services needs on or off, not \"maybe\""},
        {{"--bridge", "java"}, "--bridge needs jni or none, not \"java\""},
        {{"--language", "19"}, "--language needs a language number from 0 to 18, not \"19\""},
        {{"--autoplay", "0"}, "--autoplay needs a number of quests, 1 or more, not \"0\""},
        {{"--report", "r.md"}, "--report needs --autoplay"},
        {{"--autoplay", "2", "--frames", "9"},
         "--autoplay plays until its quests are done; drop --script, --screenshot, --seconds and "
         "--frames"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch; the printed texts
    // tell which row it was.
    for (const Case& c : cases) {
        EXPECT_EQ(app::ParseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLine, MainExitsTwoOnBadWordsAndZeroOnHelp) {
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"--fly"}, out, err), 2);
    // Main wraps the parser's bare message with the program's name and a pointer to the help, and
    // ends it with a newline.
    EXPECT_EQ(err.str(), "dino-island: unknown option \"--fly\" (see dino-island --help)\n");
    EXPECT_EQ(app::Main({"--help"}, out, err), 0);
    EXPECT_NE(out.str().find("usage: dino-island"), std::string::npos);
}

TEST(CommandLine, AScriptThatIsADirectoryIsAnError) {
    // A directory opened as an empty script once ran nothing and passed.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dino-script-dir-" + std::to_string(::getpid()));
    // Makes the script directory and a data directory inside it in one call, so the single
    // remove_all below clears both.
    std::filesystem::create_directories(dir / "data");
    std::ostringstream out, err;
    EXPECT_EQ(
        app::Main({"--script", dir.string(), "--data-dir", (dir / "data").string()}, out, err), 2);
    // Unlike a bad option, this error carries no pointer to the help.
    EXPECT_EQ(err.str(), "dino-island: the script \"" + dir.string() + "\" is a directory\n");
    std::filesystem::remove_all(dir);
}

// A quest's start is reported to analytics.jsonl in the data directory, unless the services
// are off.
TEST(CommandLine, ServicesOffWritesNoReports) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("dino-services-test-" + std::to_string(::getpid()));
    // A process id can come round again, and a leftover analytics.jsonl would make the "off" pass
    // fail.
    std::filesystem::remove_all(root);
    for (const char* services : {"on", "off"}) {
        SCOPED_TRACE(services);
        // Each pass has its own data directory; sharing one would let the reports of the "on" pass
        // show up in the "off" pass.
        const auto dir = root / services;
        std::ostringstream out, err;
        ASSERT_EQ(app::Main({"--headless", "--data-dir", dir.string(), "--scene", "MainScene art",
                             "--seconds", "1", "--services", services},
                            out, err),
                  0)
            << err.str();
        std::ifstream file(dir / "analytics.jsonl");
        // With services off the file does not open and this stays empty, which does no harm as
        // only the "on" branch reads it.
        std::string first;
        std::getline(file, first);
        // The conversion matters: comparing two char pointers with == would compare addresses, not
        // letters.
        if (std::string(services) == "on") {
            // The line is compared as text, so key order and spacing count as well. The level is 0
            // because the save in this new directory is fresh.
            EXPECT_EQ(first, R"({"event":"level_start","params":{"levelID":0}})");
            EXPECT_TRUE(std::filesystem::exists(dir / "attribution.jsonl"));
        } else {
            EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
            EXPECT_FALSE(std::filesystem::exists(dir / "attribution.jsonl"));
        }
    }
    std::filesystem::remove_all(root);
}

}  // namespace

namespace {

TEST(Validate, ChecksTheShippedDataOrAGivenFolder) {
    // Without a folder the command checks the data the game ships with, so this test also fails
    // when a bad edit is made to those files.
    std::ostringstream out, err;
    EXPECT_EQ(app::Main({"validate"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind("data ok: ", 0), 0u) << out.str();

    const std::filesystem::path broken = std::filesystem::temp_directory_path() /
                                         ("dino-validate-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(broken);
    std::filesystem::create_directories(broken);
    // All three files are copied intact, so the one overwritten next is the only possible cause of
    // the failure.
    for (const char* file : {"roster.json", "enemies.json", "quests.json"}) {
        std::filesystem::copy_file(std::filesystem::path(DINO_ASSETS_DIR) / "data" / file,
                                   broken / file);
    }
    // The unnamed stream truncates the copy and closes at the end of the statement, so the bad
    // text is on disk before Main reads it.
    std::ofstream(broken / "quests.json") << "{ not json";
    // The streams still hold what the earlier run printed; emptying them keeps the message checks
    // to this run.
    out.str("");
    err.str("");
    EXPECT_EQ(app::Main({"validate", broken.string()}, out, err), 1);
    const std::string message = err.str();
    EXPECT_NE(message.find("quests.json"), std::string::npos) << message;
    // Exactly one newline means the problem is told in a single line, not as a list or a parser's
    // dump.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "one line";

    // A second folder is a mistake in the command's words, so it exits with 2, apart from the 1
    // that reports bad data.
    EXPECT_EQ(app::Main({"validate", "a", "b"}, out, err), 2);
    std::filesystem::remove_all(broken);
}

}  // namespace

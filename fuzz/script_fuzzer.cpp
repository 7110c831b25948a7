// A QA console script as the game runs it (--script on a scratch save): any text is checked
// line by line first and then runs, ending 0, 1 or 2, never a crash. Lines that would only
// make a run long or write files elsewhere are left to the scenario tests.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/console/Console.h"
#include "engine/core/Log.h"

namespace {

constexpr double kLongestSeconds = 2.0;

bool WorthRunning(std::string_view text) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::string> words;
        std::string error;
        if (app::SplitWords(text.substr(start, end - start), words, error) && !words.empty()) {
            const std::string& first = words[0];
            if (first == "screenshot" || first == "record") return false;
            if ((first == "run" || first == "frames") && words.size() > 1) {
                const double limit = first == "run" ? kLongestSeconds : kLongestSeconds * 60.0;
                char* rest = nullptr;
                const double length = std::strtod(words[1].c_str(), &rest);
                if (!(length <= limit)) return false;
            }
        }
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!WorthRunning(text)) return -1;
    static const fs::path directory =
        fs::temp_directory_path() / ("dino-fuzz-script-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    const fs::path script = directory / "fuzz.qa";
    std::ofstream(script, std::ios::binary) << text;
    std::ostringstream out, err;
    const int code = app::Main(
        {"--script", script.string(), "--data-dir", (directory / "data").string()}, out, err);
    if (code < 0 || code > 2) __builtin_trap();
    return 0;
}

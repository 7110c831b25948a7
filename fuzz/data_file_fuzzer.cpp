// One authored data file, as the loader reads it: any bytes give the data or one error line,
// never a crash. The other files stay the shipped ones, so a mutation reaches the checks
// behind the parse.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/data/GameData.h"

namespace {

std::filesystem::path& Directory() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    Directory() = fs::temp_directory_path() / ("dino-fuzz-data-" + std::to_string(::getpid()));
    fs::remove_all(Directory());
    fs::create_directories(Directory());
    for (const auto& entry : fs::directory_iterator(game::ShippedDataDirectory())) {
        if (entry.path().extension() == ".json")
            fs::copy_file(entry.path(), Directory() / entry.path().filename());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(Directory() / DINO_FUZZ_DATA_FILE, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    const bool loaded = game::LoadGameData(Directory().string(), error).has_value();
    // Every refusal is one line that names the file.
    if (!loaded && (error.empty() || error.find('\n') != std::string::npos)) __builtin_trap();
    return 0;
}

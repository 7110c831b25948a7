// A random file where the saved game should be: opening it gives a store (moving a damaged
// file aside) or an error, never a crash, and the store it gives reads and writes.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path directory =
        fs::temp_directory_path() / ("dino-fuzz-store-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    const fs::path file = directory / "prefs.sqlite";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    if (auto store = engine::PrefsStore::OpenFile(file)) {
        for (const engine::PrefEntry& entry : store->List()) (void)entry;
        store->SetInt("QuestId", 3);
        if (store->GetInt("QuestId", 0) != 3) __builtin_trap();
    }
    return 0;
}

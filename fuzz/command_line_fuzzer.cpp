// The command line's words, split at NUL bytes: any words parse to options or one error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back().push_back(static_cast<char>(data[i]));
        }
    }
    const app::ParseResult result = app::ParseCommandLine(words);
    if (!result.error.empty() && result.error.find('\n') != std::string::npos) __builtin_trap();
    return 0;
}

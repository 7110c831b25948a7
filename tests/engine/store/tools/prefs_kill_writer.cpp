// Plays at progress for the kill test: bumps counters in a store until it is killed. It prints
// "<key> <count>" for each write once its setter has returned (the write is accepted), and
// "flushed" after every few writes once a flush has made all of them durable.

#include "GameCounters.h"

#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // One write(2) per line, so a kill never leaves half a line in the pipe.
    if (write(STDOUT_FILENO, text.data(), text.size()) != ssize_t(text.size())) _exit(3);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace engine::store_test;
    if (argc != 3) return 2;
    Say("opening");
    // A low threshold so that kills also land while the writer checkpoints between batches.
    auto store = engine::PrefsStore::OpenFile(argv[1], {.vfs = {}, .checkpointPages = 8});
    std::mt19937 random(std::stoul(argv[2]));
    std::uniform_int_distribution<std::size_t> pick(0, std::size(kCounters) - 1);
    std::uniform_int_distribution<int> flushOneIn(0, 7);
    Say("ready");
    for (int i = 0; i < 1'000'000; ++i) {
        const Counter& counter = kCounters[pick(random)];
        const int next = Count(*store, counter) + 1;
        SetCount(*store, counter, next);
        Say(std::string(counter.key) + " " + std::to_string(next));
        if (flushOneIn(random) == 0 && store->Flush(std::chrono::seconds(2))) Say("flushed");
    }
    return 0;
}

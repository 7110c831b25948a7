// A durable write survives kill -9 of the process that made it, and the file never holds a
// mixture that the game did not write: it is the state after some run of the first writes.

#include "engine/store/StoreTestSupport.h"
#include "engine/store/tools/GameCounters.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <sstream>

extern char** environ;

namespace engine::store_test {
namespace {

using Clock = std::chrono::steady_clock;
using ::testing::IsEmpty;

/// The writer tool, started with fork+exec and read line by line from its standard output.
class Writer {
public:
    Writer(const fs::path& store, unsigned seed) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = DINO_PREFS_KILL_WRITER, path = store.string(),
                    seedText = std::to_string(seed);
        char* argv[] = {program.data(), path.data(), seedText.data(), nullptr};
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) close(out_);
    }

    bool started() const { return pid_ > 0; }

    /// The next whole line, or nothing once `deadline` has passed or the pipe has closed.
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{out_, POLLIN, 0};
            if (left.count() <= 0 || poll(&ready, 1, int(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, std::size_t(n));
        }
    }

    /// Kills the writer; true when SIGKILL is what ended it (not a crash or an exit before).
    bool Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

using Counts = std::map<std::string, int>;

/// Whether `stored` is the state after some prefix of `writes` no shorter than `durable`, applied
/// to `start`; or the state after all of them and one more bump that the writer made but did
/// not live to report.
bool HoldsAPrefix(const Counts& stored, Counts start,
                  const std::vector<std::pair<std::string, int>>& writes, std::size_t durable) {
    auto same = [&](const Counts& state) {
        return std::ranges::all_of(kCounters, [&](const Counter& counter) {
            const auto held = state.find(counter.key);
            return stored.at(counter.key) == (held == state.end() ? 0 : held->second);
        });
    };
    for (std::size_t n = 0; n <= writes.size(); ++n) {
        if (n > 0) start[writes[n - 1].first] = writes[n - 1].second;
        if (n >= durable && same(start)) return true;
    }
    return std::ranges::any_of(kCounters, [&](const Counter& counter) {
        Counts bumped = start;
        ++bumped[counter.key];
        return same(bumped);
    });
}

TEST(KillDurability, EveryDurableWriteSurvivesSigkillAndTheFileHoldsTheWritesInOrder) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    Counts start;  // what the file held after the previous round
    std::mt19937 random(20261229);
    int accepted = 0, flushes = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Writer writer(path, random());
        ASSERT_TRUE(writer.started());
        // Every fourth round is killed within moments of starting to open the store (the
        // first round's open creates the file); the others a moment after their first flush.
        const bool whileOpening = round % 4 == 0;
        const int maxDelayUs = whileOpening ? 2'000 : 4'000;
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution(0, maxDelayUs)(random));
        const auto startLimit = Clock::now() + std::chrono::seconds(30);
        ASSERT_EQ(writer.ReadLine(startLimit), "opening");

        std::vector<std::pair<std::string, int>> writes;  // accepted, in order
        std::size_t durable = 0;                          // how many of them a flush committed
        auto take = [&](const std::string& line) {
            if (line == "flushed") {
                durable = writes.size();
                ++flushes;
                return;
            }
            std::istringstream words(line);
            std::string key;
            int count = 0;
            if (words >> key >> count) {
                writes.emplace_back(key, count);
                ++accepted;
            }
        };
        if (!whileOpening) {
            // The delay starts at the first flush, so that every such round has durable writes.
            ASSERT_EQ(writer.ReadLine(startLimit), "ready");
            while (durable == 0) {
                auto line = writer.ReadLine(startLimit);
                ASSERT_TRUE(line);
                take(*line);
            }
        }
        const auto deadline = Clock::now() + delay;
        while (auto line = writer.ReadLine(deadline)) take(*line);
        ASSERT_TRUE(writer.Kill()) << "the writer ended before it was killed";
        while (auto line = writer.ReadLine(Clock::now() + std::chrono::seconds(5))) take(*line);

        if (fs::exists(path)) {
            EXPECT_EQ(QueryFile(path, "PRAGMA integrity_check"), "ok");
        }
        LogCapture log;
        auto store = PrefsStore::OpenFile(path);
        EXPECT_THAT(log.Errors(), IsEmpty());
        Counts stored;
        std::ostringstream held;
        for (const auto& counter : kCounters) {
            stored[counter.key] = Count(*store, counter);
            held << " " << counter.key << "=" << stored[counter.key];
        }
        EXPECT_TRUE(HoldsAPrefix(stored, start, writes, durable))
            << "the file holds" << held.str() << " after " << writes.size()
            << " accepted writes, of which the first " << durable << " were flushed";
        start = stored;
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(flushes, 0);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::store_test

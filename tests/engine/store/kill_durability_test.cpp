// A write that has returned survives kill -9 of the process that made it.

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

TEST(KillDurability, EveryAcknowledgedWriteSurvivesSigkill) {
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    std::map<std::string, int> durable;  // what the file held after the previous round
    std::mt19937 random(20261229);
    int acknowledged = 0;
    for (int round = 0; round < 16; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Writer writer(path, random());
        ASSERT_TRUE(writer.started());
        // Every fourth round is killed within moments of starting to open the store (the
        // first round's open creates the file); the others a moment after their first write.
        const bool whileOpening = round % 4 == 0;
        const int maxDelayUs = whileOpening ? 2'000 : 4'000;
        const auto delay =
            std::chrono::microseconds(std::uniform_int_distribution(0, maxDelayUs)(random));
        const auto startLimit = Clock::now() + std::chrono::seconds(30);
        ASSERT_EQ(writer.ReadLine(startLimit), "opening");

        std::map<std::string, int> acks;
        auto take = [&](const std::string& line) {
            std::istringstream words(line);
            std::string key;
            int count = 0;
            if (words >> key >> count) {
                acks[key] = count;
                ++acknowledged;
            }
        };
        if (!whileOpening) {
            ASSERT_EQ(writer.ReadLine(startLimit), "ready");
            auto first = writer.ReadLine(startLimit);
            ASSERT_TRUE(first);
            take(*first);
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
        for (const auto& counter : kCounters) {
            const int last = acks.contains(counter.key) ? acks[counter.key] : durable[counter.key];
            const int stored = Count(*store, counter);
            // The writer may have died after committing the next count but before saying so.
            EXPECT_TRUE(stored == last || stored == last + 1)
                << counter.key << " holds " << stored << ", last acknowledged " << last;
            durable[counter.key] = stored;
        }
    }
    EXPECT_GT(acknowledged, 0);
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::store_test

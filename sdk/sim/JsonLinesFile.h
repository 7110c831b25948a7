#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace sdk {

/// An append-only file of JSON lines, written off the caller's thread. Lines wait in a bounded
/// queue and a writer thread of the file's own appends them at least once a second, and at
/// once when asked to flush. A caller never waits on the disk: when the queue is full the new
/// line is dropped, and when the disk refuses a write (full, gone) that batch is dropped; each
/// trouble is logged with one error line until writing works again. The file is made with its
/// first line, so a file that was never written to does not exist.
class JsonLinesFile {
public:
    struct Options {
        /// Lines the queue holds; beyond that new lines are dropped.
        std::size_t capacity = 4096;
        /// The longest a queued line waits for the writer.
        std::chrono::milliseconds flushInterval{1000};
    };

    /// `service` names the lines' owner in the error lines ("analytics").
    JsonLinesFile(std::filesystem::path path, std::string service);
    JsonLinesFile(std::filesystem::path path, std::string service, Options options);
    /// Writes what is queued (one last attempt), then stops the writer.
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    /// Queues one line, given without its newline. Safe from any thread.
    void Append(std::string line);
    /// Has the writer take everything queued so far at once, and waits at most `budget` for
    /// it. Returns whether every line queued before the call was settled (written or dropped).
    bool Flush(std::chrono::milliseconds budget = kFlushBudget);

    /// A flush asked for in play (an app pause) waits no longer than a frame may stall.
    static constexpr std::chrono::milliseconds kFlushBudget{50};

    const std::filesystem::path& path() const { return path_; }
    /// Lines written to the file, and lines lost to a full queue or a refused write.
    std::uint64_t written() const;
    std::uint64_t dropped() const;

private:
    void Run();
    bool WriteBatch(const std::deque<std::string>& batch, std::string& error);
    void ReportWrite(bool ok, const std::string& error);

    const std::filesystem::path path_;
    const std::string service_;
    const Options options_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<std::string> queue_;
    std::uint64_t appended_ = 0;
    std::uint64_t settledCount_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t dropped_ = 0;
    bool flushAsked_ = false;
    bool stopping_ = false;
    bool queueFullReported_ = false;
    // The writer's own: whether the last write failed.
    bool writeFailing_ = false;
    std::thread writer_;
};

}  // namespace sdk

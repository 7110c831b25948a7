#pragma once

#include "engine/store/Prefs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// One accepted write on its way to the file: a key's new value, or the removal of every key.
struct QueuedWrite {
    /// `Adopt` marks the moment the game took over the values of a file that it could not read
    /// at start: the writes before it were made on defaults and yield to what the file holds.
    enum class Kind : std::uint8_t { Set, DeleteAll, Adopt };
    Kind kind = Kind::Set;
    std::string key;
    PrefValue value;
};

/// Writes in the order they were accepted. The writer keeps one and clears it after each
/// commit, so that its memory stays put instead of going back to the allocator every batch.
using WriteBatch = std::vector<QueuedWrite>;

/// Where the writer thread sends its batches. Called on the writer thread only.
class BatchSink {
public:
    virtual ~BatchSink() = default;
    /// Commits every write of `batch`, in order, in one transaction. On failure the file is left
    /// as it was, `error` says why, and the same writes (and any newer ones) come again later.
    virtual bool Commit(const WriteBatch& batch, std::string& error) = 0;
    /// Runs after a batch has committed, before the next one starts: the place for upkeep of the
    /// file, such as checkpoints, that must not race a commit. `idle` when no newer write waits,
    /// the end of a burst.
    virtual void BetweenBatches(bool idle) { (void)idle; }
    /// True while the sink has no file to write to yet: the writer then calls `Commit` on its
    /// retry schedule even with nothing queued, so the sink can try the file again.
    virtual bool Pending() const { return false; }
    /// The writes that the writer's last attempt, as it stopped, could not commit.
    virtual void Lost(const WriteBatch& batch) { (void)batch; }
};

/// The queue between the frame thread and the file, and the one thread that drains it.
///
/// `Push` takes no lock and, once the queue has warmed up, allocates nothing of its own: it
/// fills a slot of a chunk and publishes it with one atomic store, so the frame thread never
/// waits for the writer, let alone for the disk. The writer takes everything published as one
/// batch as soon as a write arrives on an idle queue, and again as soon as a batch has
/// committed, so batches grow with the load (group commit). A batch that fails stays at the
/// head of the queue, ahead of newer writes, and is tried again with the next write or flush,
/// and on its own after a back-off (see RetrySchedule): nothing accepted is dropped or
/// reordered while the writer lives.
///
/// One thread pushes, flushes and stops; the writer thread is the only other.
class PrefsWriter {
public:
    /// Starts the thread; `sink` must outlive the writer.
    explicit PrefsWriter(BatchSink& sink, RetrySchedule retry = {});
    /// Stop(), then frees the queue.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

    /// Queues a write; the frame thread's side.
    void Push(QueuedWrite write);
    /// Asks for a commit of everything pushed so far and waits at most `budget` for the outcome
    /// of the attempt. True when all of it is durable.
    bool Flush(std::chrono::milliseconds budget);
    /// Makes one last attempt at whatever is queued, however long the file takes, and ends the
    /// thread. What that attempt cannot commit is lost; the sink has reported why.
    void Stop();

    PrefsBacklog Backlog() const;

private:
    /// Slots for writes, linked in the order they fill. The writer hands emptied chunks back
    /// for reuse, so a steady game allocates none.
    struct Chunk {
        static constexpr std::size_t kSlots = 128;
        QueuedWrite slots[kSlots];
        std::atomic<Chunk*> next{nullptr};
    };

    void Run();
    bool HasWork() const;
    void Wake();
    /// Moves the writes published up to `covered` from the chunks to the end of `batch_`.
    void Take(std::uint64_t covered);
    void Recycle(Chunk* chunk);
    Chunk* FreshChunk();

    BatchSink& sink_;
    const RetrySchedule retry_;

    // Published by the frame thread: writes are numbered in the order they were pushed.
    std::atomic<std::uint64_t> accepted_{0};
    std::atomic<std::uint64_t> flushesAsked_{0};
    std::atomic<bool> stop_{false};
    // The writer's doorbell: it sleeps on `bell_` after setting `asleep_`, and the frame thread
    // rings only when it finds it set, so a burst of writes makes one wake-up at most.
    std::atomic<std::uint32_t> bell_{0};
    std::atomic<bool> asleep_{false};
    // Chunks the writer has emptied, for the frame thread to take back all at once.
    std::atomic<Chunk*> spare_{nullptr};
    std::atomic<int> spareCount_{0};

    // The frame thread's own.
    Chunk* tail_;
    std::size_t tailUsed_ = 0;
    Chunk* reuse_ = nullptr;  // taken from `spare_`, linked by `next`

    // The writer thread's own.
    Chunk* head_;
    std::size_t headTaken_ = 0;
    std::uint64_t taken_ = 0;
    std::uint64_t flushesSeen_ = 0;
    WriteBatch batch_;  // taken from the chunks and not committed yet

    // What the writer reports; a flush waits on `done_` for it.
    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::uint64_t durable_ = 0;
    std::uint64_t flushesServed_ = 0;
    bool failing_ = false;
    std::string error_;

    std::thread thread_;  // last, so that it starts once everything above exists
};

}  // namespace engine

#include "engine/store/PrefsWriter.h"

#include <algorithm>
#include <utility>

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace engine {
namespace {

// Emptied chunks kept for reuse beyond this many are freed: enough for a burst of some
// thousand writes, without holding on to the memory of a rare larger one.
constexpr int kMaxSpareChunks = 64;

// While a retry is due, the writer sleeps in steps this long instead of on the doorbell alone
// (which has no timeout); a new write or flush is then taken up within one step.
constexpr std::chrono::milliseconds kRetryStep{5};

}  // namespace

PrefsWriter::PrefsWriter(BatchSink& sink, RetrySchedule retry)
    : sink_(sink), retry_(retry), tail_(new Chunk), head_(tail_), thread_([this] { Run(); }) {}

PrefsWriter::~PrefsWriter() {
    Stop();
    auto freeChain = [](Chunk* chunk) {
        while (chunk) delete std::exchange(chunk, chunk->next.load(std::memory_order_relaxed));
    };
    freeChain(head_);
    freeChain(spare_.load(std::memory_order_acquire));
    freeChain(reuse_);
}

void PrefsWriter::Push(QueuedWrite write) {
    if (tailUsed_ == Chunk::kSlots) {
        Chunk* next = FreshChunk();
        tail_->next.store(next, std::memory_order_release);
        tail_ = next;
        tailUsed_ = 0;
    }
    tail_->slots[tailUsed_++] = std::move(write);
    // Publishes the slot. Sequentially consistent, with the load below and the writer's side of
    // the doorbell: either the writer sees this write before it sleeps, or this thread sees it
    // asleep and rings.
    accepted_.fetch_add(1, std::memory_order_seq_cst);
    if (asleep_.load(std::memory_order_seq_cst) && asleep_.exchange(false)) Wake();
}

bool PrefsWriter::Flush(std::chrono::milliseconds budget) {
    const std::uint64_t target = accepted_.load();
    std::unique_lock lock(mutex_);
    if (durable_ >= target) return true;
    // A ticket, so that a failing writer makes a fresh attempt for this flush rather than
    // answer with the outcome of one that ended before it was asked.
    const std::uint64_t ticket = flushesAsked_.fetch_add(1) + 1;
    Wake();
    done_.wait_for(lock, budget, [&] { return durable_ >= target || flushesServed_ >= ticket; });
    return durable_ >= target;
}

void PrefsWriter::Stop() {
    if (!thread_.joinable()) return;
    stop_.store(true);
    Wake();
    thread_.join();
}

PrefsBacklog PrefsWriter::Backlog() const {
    std::lock_guard lock(mutex_);
    return {accepted_.load() - durable_, failing_, failing_ ? error_ : std::string()};
}

void PrefsWriter::Wake() {
    bell_.fetch_add(1);
    bell_.notify_one();
}

bool PrefsWriter::HasWork() const {
    return stop_.load() || accepted_.load() > taken_ || flushesAsked_.load() > flushesSeen_;
}

PrefsWriter::Chunk* PrefsWriter::FreshChunk() {
    if (!reuse_) reuse_ = spare_.exchange(nullptr, std::memory_order_acquire);
    if (!reuse_) return new Chunk;
    Chunk* chunk = std::exchange(reuse_, reuse_->next.load(std::memory_order_relaxed));
    chunk->next.store(nullptr, std::memory_order_relaxed);
    spareCount_.fetch_sub(1, std::memory_order_relaxed);
    return chunk;
}

void PrefsWriter::Recycle(Chunk* chunk) {
    if (spareCount_.load(std::memory_order_relaxed) >= kMaxSpareChunks) {
        delete chunk;
        return;
    }
    Chunk* top = spare_.load(std::memory_order_relaxed);
    do {
        chunk->next.store(top, std::memory_order_relaxed);
    } while (!spare_.compare_exchange_weak(top, chunk, std::memory_order_release,
                                           std::memory_order_relaxed));
    spareCount_.fetch_add(1, std::memory_order_relaxed);
}

void PrefsWriter::Take(std::uint64_t covered) {
    for (; taken_ < covered; ++taken_) {
        if (headTaken_ == Chunk::kSlots) {
            // The frame thread linked the next chunk before it published a write in it.
            Chunk* next = head_->next.load(std::memory_order_acquire);
            Recycle(head_);
            head_ = next;
            headTaken_ = 0;
        }
        batch_.push_back(std::move(head_->slots[headTaken_++]));
    }
}

void PrefsWriter::Run() {
#ifdef __linux__
    // A batch thread is never preferred on wake-up: the frame thread that rings the doorbell
    // keeps its processor instead of yielding it for a tick to the writer it just woke.
    const sched_param batch{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &batch);
#endif
    using Clock = std::chrono::steady_clock;
    std::string error;
    std::chrono::milliseconds backoff = retry_.first;
    // Set while a failed batch, or a sink without its file, waits for its next attempt.
    bool retrying = sink_.Pending();
    Clock::time_point retryAt = Clock::now() + backoff;
    for (;;) {
        for (;;) {
            const std::uint32_t bell = bell_.load();
            asleep_.store(true);
            if (HasWork()) break;
            if (!retrying) {
                bell_.wait(bell);
                continue;
            }
            const auto now = Clock::now();
            if (now >= retryAt) break;
            std::this_thread::sleep_for(std::min<Clock::duration>(kRetryStep, retryAt - now));
        }
        asleep_.store(false);

        const bool last = stop_.load();
        // The flushes first: a flush counted here has read its target before it asked, so the
        // writes taken below cover it.
        const std::uint64_t serving = flushesAsked_.load();
        const std::uint64_t covered = accepted_.load(std::memory_order_acquire);
        flushesSeen_ = serving;
        Take(covered);

        const bool committed = (batch_.empty() && !sink_.Pending()) || sink_.Commit(batch_, error);
        const bool wrote = committed && !batch_.empty();
        if (committed) batch_.clear();
        {
            std::lock_guard lock(mutex_);
            flushesServed_ = serving;
            if (committed) durable_ = covered;
            failing_ = !committed && !batch_.empty();
            error_ = failing_ ? error : std::string();
        }
        done_.notify_all();
        if (last) {
            if (!committed && !batch_.empty()) sink_.Lost(batch_);
            return;
        }
        if (committed) {
            backoff = retry_.first;
        } else {
            backoff = std::min(backoff * 2, retry_.longest);
        }
        retrying = !committed || sink_.Pending();
        retryAt = Clock::now() + backoff;
        if (wrote) sink_.BetweenBatches(!HasWork());
    }
}

}  // namespace engine

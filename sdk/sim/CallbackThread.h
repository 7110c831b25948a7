#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::sim {

/// The thread a simulated network raises its callbacks on, as a real one may raise them off
/// the main thread. Work is handed over in batches and the hand-over waits until the batch has
/// run, so what the callbacks post to the main thread is there by the next frame: the thread
/// is real, the timing is deterministic.
class CallbackThread {
public:
    CallbackThread();
    /// Finishes what was handed over and joins.
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    /// Runs `batch` in order on the thread and returns when it has all run. A callback that
    /// throws is logged and the rest still run. Callbacks must not wait on the caller's thread.
    void RunAll(std::vector<std::function<void()>> batch);

    std::thread::id id() const { return thread_.get_id(); }

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace sdk::sim

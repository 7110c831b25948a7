#include "sdk/sim/CallbackThread.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace sdk::sim {

CallbackThread::CallbackThread() : thread_([this] { Loop(); }) {}

CallbackThread::~CallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void CallbackThread::RunAll(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    std::unique_lock lock(mutex_);
    for (auto& work : batch) queue_.push_back(std::move(work));
    wake_.notify_one();
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void CallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("an ad callback threw: ") + e.what());
        } catch (...) {
            engine::Log::Error("an ad callback threw");
        }
        work = nullptr;  // what it held goes before the batch counts as done
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace sdk::sim

#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
    Queue& queue = TheQueue();
    std::lock_guard lock(queue.mutex);
    queue.work.push_back(std::move(work));
}

void MainThread::Drain() {
    Queue& queue = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue.mutex);
        batch.swap(queue.work);
    }
    // Work posted while this batch runs waits for the next frame.
    for (auto& work : batch) work();
}

}  // namespace engine

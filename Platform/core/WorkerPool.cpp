/*
 * Runs tasks on a fixed set of threads sharing one queue under a mutex. submit() appends and wakes
 * one worker; work() loops until the destructor sets stopping_ and wakes them all.
 */
#include "core/WorkerPool.h"

#include <pthread.h>

#include <algorithm>

namespace core {

WorkerPool& WorkerPool::shared() {
    // hardware_concurrency() may answer 0 when unknown; the clamp then gives two threads.
    static WorkerPool pool(std::clamp(std::thread::hardware_concurrency(), 2u, 4u));
    return pool;
}

WorkerPool::WorkerPool(unsigned threadCount) {
    threadCount = std::max(threadCount, 1u);
    for (unsigned i = 0; i < threadCount; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        // A worker that ends the process cannot join itself.
        if (thread.get_id() == std::this_thread::get_id()) {
            thread.detach();
        } else {
            thread.join();
        }
    }
}

void WorkerPool::submit(Task task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    pthread_setname_np(pthread_self(), "core.worker");
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Checked before the queue, so tasks still waiting at shutdown are dropped.
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs unlocked, so a task can itself call submit().
        task();
    }
}

}  // namespace core

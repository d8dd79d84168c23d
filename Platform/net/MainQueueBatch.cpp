/*
 * A thread-local pointer names the innermost open batch and each batch remembers the one around
 * it, so closing a batch hands its tasks outward, and the outermost reaches the main run loop.
 */
#include "net/MainQueueBatch.h"

#include <memory>
#include <utility>

namespace net {

namespace {
thread_local MainQueueBatch* openBatch = nullptr;
}  // namespace

MainQueueBatch::MainQueueBatch() : outer_(openBatch) { openBatch = this; }

MainQueueBatch::~MainQueueBatch() {
    // Must come before flush(), whose post() would otherwise add the tasks back to this dying
    // batch.
    openBatch = outer_;
    flush();
}

void MainQueueBatch::post(core::Task task) {
    if (openBatch)
        openBatch->tasks_.push_back(std::move(task));
    else
        core::RunLoop::main().post(std::move(task));
}

void MainQueueBatch::flush() {
    if (tasks_.empty()) return;
    if (tasks_.size() == 1) {
        post(std::move(tasks_.front()));
        return;
    }
    auto tasks = std::make_shared<std::vector<core::Task>>(std::move(tasks_));
    post([tasks] {
        for (auto& task : *tasks) task();
    });
}

}  // namespace net

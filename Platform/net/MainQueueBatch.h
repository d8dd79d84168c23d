#pragma once

#include <vector>

#include "core/RunLoop.h"

namespace net {

// Gathers the tasks one thread posts to the main run loop during one turn of its
// work and hands them over as a single task when the batch closes, so that the main
// thread wakes once per turn. Tasks keep their order. Batches nest per thread; only
// the thread that opened a batch adds to it.
class MainQueueBatch {
public:
    MainQueueBatch();
    ~MainQueueBatch();
    MainQueueBatch(const MainQueueBatch&) = delete;
    MainQueueBatch& operator=(const MainQueueBatch&) = delete;

    // Posts to the main run loop: into the calling thread's open batch, if it has
    // one, otherwise at once.
    static void post(core::Task task);

private:
    void flush();

    std::vector<core::Task> tasks_;
    MainQueueBatch* outer_;
};

}  // namespace net

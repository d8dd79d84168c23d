/*
 * Keeps a first-in, first-out list of operations and starts detached worker threads on demand to
 * run them. Adding an operation or changing the limit works out under the mutex how many workers
 * are missing, counts them at once, and starts them after unlocking. A worker takes operations
 * until none wait or there are too many workers, then exits, so an idle queue has no threads.
 * List, limit and counters sit in a State shared with the workers, which lets added work finish
 * after the queue object is destroyed.
 */
#include "core/OperationQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/Assert.h"
#include "core/Thread.h"

namespace core {

namespace {

class BlockOperation : public Operation {
public:
    explicit BlockOperation(std::function<void()> block) : block_(std::move(block)) {}
    void main() override {
        if (block_) block_();
    }

private:
    std::function<void()> block_;
};

}  // namespace

struct OperationQueue::State : std::enable_shared_from_this<OperationQueue::State> {
    explicit State(std::string queueName) : name(std::move(queueName)) {}

    const std::string name;
    mutable std::mutex mutex;
    std::condition_variable idle;
    std::deque<std::shared_ptr<Operation>> waiting;
    std::vector<std::shared_ptr<Operation>> running;
    // Stays above zero while an operation's last reference here is being released, when it has
    // already left running; isIdle() needs this to cover destructors too.
    std::size_t inFlight = 0;  // taken by a worker and not yet dropped
    int maxConcurrent = kDefaultMaxConcurrentOperationCount;
    int workers = 0;

    // Called with the mutex held.
    int limit() const {
        if (maxConcurrent >= 0) return maxConcurrent;
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    bool isIdle() const { return waiting.empty() && inFlight == 0; }

    // Called with the mutex held: how many more workers the waiting operations need.
    int workersWanted() const {
        // With a limit of 4, 1 worker and 2 waiting, wanted is min(4, 3) = 3, so 2 more start.
        // After the limit drops below workers the difference is negative and becomes 0.
        int wanted = std::min(limit(), workers + static_cast<int>(waiting.size()));
        return std::max(0, wanted - workers);
    }

    void startWorkers(int count) {
        // Each thread's lambda holds a reference to the State, so it outlives the queue object.
        auto self = shared_from_this();
        for (int i = 0; i < count; ++i) Thread::detach(name, [self] { self->work(); });
    }

    void work() {
        for (;;) {
            std::shared_ptr<Operation> operation;
            {
                std::lock_guard lock(mutex);
                // The second test retires surplus workers after the limit was lowered. Leaving and
                // --workers share one lock with the test, so an operation added later sees the
                // right count.
                if (waiting.empty() || workers > limit()) {
                    --workers;
                    return;
                }
                operation = std::move(waiting.front());
                waiting.pop_front();
                running.push_back(operation);
                ++inFlight;
            }
            operation->start();
            {
                // The local pointer still holds the operation, so this erase cannot run its
                // destructor under the lock.
                std::lock_guard lock(mutex);
                running.erase(std::find(running.begin(), running.end(), operation));
            }
            // Dropped outside the lock: its destructor may call back into the queue.
            operation.reset();
            std::lock_guard lock(mutex);
            --inFlight;
            if (isIdle()) idle.notify_all();
        }
    }
};

OperationQueue::OperationQueue(std::string name) : state_(std::make_shared<State>(std::move(name))) {}

OperationQueue::~OperationQueue() = default;

const std::string& OperationQueue::name() const { return state_->name; }

int OperationQueue::maxConcurrentOperationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->maxConcurrent;
}

void OperationQueue::setMaxConcurrentOperationCount(int count) {
    int toStart = 0;
    {
        std::lock_guard lock(state_->mutex);
        state_->maxConcurrent = count < 0 ? kDefaultMaxConcurrentOperationCount : count;
        toStart = state_->workersWanted();
        // Counted before the threads exist, so a concurrent call does not start the same workers
        // again.
        state_->workers += toStart;
    }
    state_->startWorkers(toStart);
}

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
    SOLVRA_ASSERT(operation != nullptr, "OperationQueue::addOperation needs an operation");
    if (!operation) return;
    // The atomic exchange lets just one of several competing calls add the operation.
    const bool alreadyAdded = operation->enqueued_.exchange(true);
    SOLVRA_ASSERT(!alreadyAdded, "an operation can be added to a queue only once");
    if (alreadyAdded) return;
    int toStart = 0;
    {
        std::lock_guard lock(state_->mutex);
        state_->waiting.push_back(std::move(operation));
        toStart = state_->workersWanted();
        state_->workers += toStart;
    }
    state_->startWorkers(toStart);
}

void OperationQueue::addOperationWithBlock(std::function<void()> block) {
    addOperation(std::make_shared<BlockOperation>(std::move(block)));
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::shared_ptr<Operation>> all(state_->running.begin(), state_->running.end());
    all.insert(all.end(), state_->waiting.begin(), state_->waiting.end());
    return all;
}

std::size_t OperationQueue::operationCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->running.size() + state_->waiting.size();
}

// Waiting operations stay listed until a worker takes them; start() then skips main() and marks
// them finished.
void OperationQueue::cancelAllOperations() {
    std::lock_guard lock(state_->mutex);
    for (auto& operation : state_->running) operation->cancel();
    for (auto& operation : state_->waiting) operation->cancel();
}

void OperationQueue::waitUntilAllOperationsAreFinished() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [this] { return state_->isIdle(); });
}

}  // namespace core

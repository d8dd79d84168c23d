#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Operation.h"

namespace core {

// Runs operations on its own background threads in the order they were added, at most
// maxConcurrentOperationCount at a time (1 makes a serial queue). The queue drops an
// operation as soon as its main returns. Operations already added still run when the
// queue object goes away.
class OperationQueue {
public:
    // As many operations at a time as the machine has cores.
    static constexpr int kDefaultMaxConcurrentOperationCount = -1;

    explicit OperationQueue(std::string name = "OperationQueue");
    ~OperationQueue();
    OperationQueue(const OperationQueue&) = delete;
    OperationQueue& operator=(const OperationQueue&) = delete;

    const std::string& name() const;

    int maxConcurrentOperationCount() const;
    void setMaxConcurrentOperationCount(int count);

    // An operation belongs to one queue, once.
    void addOperation(std::shared_ptr<Operation> operation);
    void addOperationWithBlock(std::function<void()> block);

    // The running operations, then the waiting ones, in the order they were added.
    std::vector<std::shared_ptr<Operation>> operations() const;
    std::size_t operationCount() const;

    void cancelAllOperations();
    // Blocks until every operation added so far has finished and been dropped. Never
    // call it from a thread that an operation waits for (such as the main thread while
    // operations post to it and wait), or both wait forever.
    void waitUntilAllOperationsAreFinished();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace core

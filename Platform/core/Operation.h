#pragma once

#include <atomic>
#include <memory>

namespace core {

// A unit of work run by an OperationQueue on one of its threads. Subclasses put the
// work in main(), which may poll isCancelled() to end early. A cancelled operation
// whose main has not started never runs it.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;

    virtual void main() = 0;

    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }

    // Runs main() unless cancelled, then marks the operation finished (the queue calls it).
    void start();

private:
    friend class OperationQueue;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> executing_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> enqueued_{false};
};

}  // namespace core

/*
 * Callers on other threads only append start and stop commands to a locked queue and wake the
 * loop; the worker thread takes the queue over, applies it to the multi loop, performs the
 * transfers and waits. Adding, removing and performing therefore stay on one thread.
 */
#include "net/CurlWorker.h"

#include <pthread.h>

#include "net/MainQueueBatch.h"

namespace net {

CurlWorker& CurlWorker::shared() {
    static CurlWorker worker;
    return worker;
}

// `thread_` is the last member declared, so the loop, the queue and the flags exist before run()
// touches them.
CurlWorker::CurlWorker() : thread_([this] { run(); }) {}

CurlWorker::~CurlWorker() {
    // Set before the wakeup: a thread woken first could see the flag still false and wait again.
    stopping_ = true;
    loop_.wakeup();
    thread_.join();
}

std::uint64_t CurlWorker::start(std::unique_ptr<CurlTransfer> transfer) {
    std::uint64_t id = nextId_++;
    queue({id, std::move(transfer)});
    return id;
}

void CurlWorker::stop(std::uint64_t id) { queue({id, nullptr}); }

void CurlWorker::queue(Command command) {
    bool first;
    {
        std::lock_guard lock(mutex_);
        first = commands_.empty();
        commands_.push_back(std::move(command));
    }
    // Commands queued behind the first ride on its wakeup.
    if (first) loop_.wakeup();
}

void CurlWorker::applyCommands() {
    std::vector<Command> commands;
    {
        std::lock_guard lock(mutex_);
        // Emptying the queue makes the next caller's command the first again, which wakes the
        // loop.
        commands.swap(commands_);
    }
    for (auto& command : commands) {
        if (command.transfer)
            loop_.add(command.id, std::move(command.transfer));
        else
            loop_.remove(command.id);
    }
}

void CurlWorker::run() {
    pthread_setname_np(pthread_self(), "net.CurlWorker");
    while (!stopping_) {
        {
            // Everything this turn reports reaches the main thread as one task.
            MainQueueBatch batch;
            applyCommands();
            loop_.perform();
        }
        loop_.wait(std::chrono::milliseconds(1000));
    }
}

}  // namespace net

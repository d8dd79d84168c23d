#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/CurlMultiLoop.h"
#include "net/CurlTransfer.h"

namespace net {

// The one thread that runs every asynchronous transfer through one multi handle.
// Its clients post the results wherever they belong.
class CurlWorker {
public:
    static CurlWorker& shared();

    // Hands a transfer to the thread; answers its id.
    std::uint64_t start(std::unique_ptr<CurlTransfer> transfer);
    // Stops a transfer; it reports nothing more.
    void stop(std::uint64_t id);

    ~CurlWorker();

private:
    CurlWorker();
    struct Command {
        std::uint64_t id;
        std::unique_ptr<CurlTransfer> transfer;  // none: stop the transfer
    };

    void run();
    void queue(Command command);
    void applyCommands();

    CurlMultiLoop loop_;
    std::mutex mutex_;
    std::vector<Command> commands_;
    std::atomic<std::uint64_t> nextId_{1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace net

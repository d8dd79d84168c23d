#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include <curl/curl.h>

#include "net/CurlTransfer.h"

namespace net {

// A libcurl multi handle and its transfers, driven from one thread. Only wakeup()
// may be called from other threads.
class CurlMultiLoop {
public:
    CurlMultiLoop();
    ~CurlMultiLoop();
    CurlMultiLoop(const CurlMultiLoop&) = delete;
    CurlMultiLoop& operator=(const CurlMultiLoop&) = delete;

    void add(std::uint64_t id, std::unique_ptr<CurlTransfer> transfer);
    // Drops a transfer without reporting anything more.
    void remove(std::uint64_t id);
    bool empty() const { return transfers_.empty(); }

    // Moves every transfer on and reports those that ended or timed out.
    void perform();
    // Waits for activity up to maxWait (less when a time-out falls due sooner).
    void wait(std::chrono::milliseconds maxWait);
    // perform(), then wait().
    void runOnce(std::chrono::milliseconds maxWait);
    // Ends a wait early; a wakeup that comes while no wait runs ends the next one.
    void wakeup();

private:
    void reportFinished();
    void reportTimeouts();
    std::chrono::milliseconds waitUntilNextDeadline(std::chrono::milliseconds maxWait) const;

    CURLM* multi_;
    std::map<std::uint64_t, std::unique_ptr<CurlTransfer>> transfers_;
    std::map<CURL*, std::uint64_t> ids_;
};

}  // namespace net

/*
 * Drives a set of CurlTransfer objects through one libcurl multi handle. transfers_ owns them by
 * id, and ids_ leads from libcurl's handle back to that id, so the two maps change together.
 * perform() reports finished transfers before overdue ones, so a transfer that ended in the same
 * round reports its real result. A transfer leaves both maps before its completion calls run.
 */
#include "net/CurlMultiLoop.h"

#include <algorithm>

namespace net {

CurlMultiLoop::CurlMultiLoop() {
    ensureCurlInitialised();
    multi_ = curl_multi_init();
}

CurlMultiLoop::~CurlMultiLoop() {
    // The transfers' destructors clean up their easy handles, and libcurl wants those taken out of
    // the multi handle first.
    for (auto& [id, transfer] : transfers_) curl_multi_remove_handle(multi_, transfer->handle());
    transfers_.clear();
    curl_multi_cleanup(multi_);
}

void CurlMultiLoop::add(std::uint64_t id, std::unique_ptr<CurlTransfer> transfer) {
    CURL* handle = transfer->handle();
    if (curl_multi_add_handle(multi_, handle) != CURLM_OK) {
        // A rejected transfer never enters the maps; it reports its failure here and is destroyed
        // on return.
        transfer->complete(CURLE_FAILED_INIT);
        return;
    }
    ids_[handle] = id;
    transfers_[id] = std::move(transfer);
}

void CurlMultiLoop::remove(std::uint64_t id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(multi_, it->second->handle());
    ids_.erase(it->second->handle());
    transfers_.erase(it);
}

void CurlMultiLoop::perform() {
    int running = 0;
    curl_multi_perform(multi_, &running);
    reportFinished();
    reportTimeouts();
}

void CurlMultiLoop::wait(std::chrono::milliseconds maxWait) {
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(waitUntilNextDeadline(maxWait).count()), nullptr);
}

void CurlMultiLoop::runOnce(std::chrono::milliseconds maxWait) {
    perform();
    wait(maxWait);
}

void CurlMultiLoop::wakeup() { curl_multi_wakeup(multi_); }

void CurlMultiLoop::reportFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto id = ids_.find(message->easy_handle);
        if (id == ids_.end()) continue;
        auto transfer = std::move(transfers_[id->second]);
        transfers_.erase(id->second);
        ids_.erase(id);
        // Copied first, because removing the handle invalidates the message.
        CURLcode result = message->data.result;
        curl_multi_remove_handle(multi_, transfer->handle());
        transfer->complete(result);
    }
}

void CurlMultiLoop::reportTimeouts() {
    auto now = std::chrono::steady_clock::now();
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (it->second->deadline() > now) {
            ++it;
            continue;
        }
        auto transfer = std::move(it->second);
        ids_.erase(transfer->handle());
        it = transfers_.erase(it);
        curl_multi_remove_handle(multi_, transfer->handle());
        transfer->completeWithTimeout();
    }
}

std::chrono::milliseconds CurlMultiLoop::waitUntilNextDeadline(std::chrono::milliseconds maxWait) const {
    auto now = std::chrono::steady_clock::now();
    auto wait = maxWait;
    for (const auto& [id, transfer] : transfers_) {
        // The cast rounds down, so one millisecond is added: a deadline 0.4 ms away waits 1 ms and
        // does not spin at 0.
        auto untilDeadline = std::chrono::duration_cast<std::chrono::milliseconds>(transfer->deadline() - now) +
                             std::chrono::milliseconds(1);
        wait = std::min(wait, untilDeadline);
    }
    // A deadline already past gives a negative wait, which curl_multi_poll() does not accept.
    return std::max(wait, std::chrono::milliseconds(0));
}

}  // namespace net

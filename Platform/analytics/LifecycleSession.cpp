/*
 * Stamps life-cycle events, keeps them in a file-backed queue and posts the queue once an endpoint
 * is configured. recordEvent appends and then calls flush. Records leave the queue only after the
 * server accepts them, so a refused batch is offered again by a later flush.
 */
#include "analytics/LifecycleSession.h"

#include "core/MainThread.h"
#include "core/Date.h"
#include "core/FileManager.h"
#include "core/JSON.h"
#include "core/Log.h"

namespace analytics {

std::shared_ptr<LifecycleSession> LifecycleSession::shared() {
    static std::shared_ptr<LifecycleSession> session =
        std::make_shared<LifecycleSession>(core::FileManager::cachesDirectory() + "/analytics/lifecycle.json");
    return session;
}

LifecycleSession::LifecycleSession(std::string queuePath) : queue_(std::move(queuePath)) {}

void LifecycleSession::configure(const std::string& accountId, const core::URL& endpoint) {
    accountId_ = accountId;
    endpoint_ = endpoint;
}

void LifecycleSession::recordEvent(const std::string& name, core::Value::Dictionary details) {
    SOLVRA_ASSERT_MAIN_THREAD();
    // These two keys replace entries of the same name in the caller's details.
    details["type"] = name;
    details["time"] = core::Date::now().timeIntervalSince1970();
    core::Value record(std::move(details));
    // The queue is saved and uploaded as one array, so a single unwritable record would block both
    // for everything queued with it.
    if (!core::JSON::write(record)) {
        core::Log::warning("analytics: dropping a life-cycle event without a JSON form: " + name);
        return;
    }
    queue_.append(std::move(record));
    flush();
}

bool LifecycleSession::flush() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!endpoint_ || queue_.empty() || uploader_.isUploading()) return false;
    core::Value::Array batch = queue_.front(queue_.size());
    std::size_t sent = batch.size();
    std::weak_ptr<bool> alive = alive_;
    return uploader_.upload(*endpoint_, accountId_, batch, [this, alive, sent](bool accepted) {
        if (alive.lock() && accepted) queue_.removeFront(sent);
    });
}

}  // namespace analytics

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analytics/BatchUploader.h"
#include "analytics/RecordQueue.h"
#include "core/URL.h"
#include "core/Value.h"

namespace analytics {

// The life-cycle kit's own data collection: launch, background, foreground,
// remote-notification and terminate events, queued in a file under the caches folder and
// sent to the endpoint once one is configured. What could not be sent stays queued and
// goes with the next event. Main thread only.
class LifecycleSession {
public:
    static constexpr const char* kLaunch = "launch";
    static constexpr const char* kBackground = "background";
    static constexpr const char* kForeground = "foreground";
    static constexpr const char* kRemoteNotification = "remote-notification";
    static constexpr const char* kTerminate = "terminate";

    // The process's session (queue <caches>/analytics/lifecycle.json).
    static std::shared_ptr<LifecycleSession> shared();
    explicit LifecycleSession(std::string queuePath);

    // Where and for which account the events go; until configured they are only queued.
    void configure(const std::string& accountId, const core::URL& endpoint);

    // Queues the event (with the time and any details) and sends what is queued.
    void recordEvent(const std::string& name, core::Value::Dictionary details = {});
    // Sends the queued events now; false when not configured, nothing is queued or a send is under way.
    bool flush();

    std::size_t pendingCount() const { return queue_.size(); }

private:
    RecordQueue queue_;
    BatchUploader uploader_;
    std::string accountId_;
    std::optional<core::URL> endpoint_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analytics

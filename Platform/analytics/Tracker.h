#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analytics/BatchUploader.h"
#include "analytics/RecordQueue.h"
#include "analytics/TrackerDelegate.h"
#include "core/Clock.h"
#include "core/Error.h"
#include "core/Result.h"
#include "core/RunLoop.h"
#include "core/URL.h"

namespace analytics {

// The page-view and event tracker. Page views and events are queued in a file under the
// caches folder and sent in batches to the endpoint every dispatch period (on the main run
// loop's clock); what could not be sent stays queued for the next dispatch. Main thread only.
class Tracker {
public:
    static constexpr const char* kErrorDomain = "analytics.Tracker";
    enum ErrorCode : long { NotStarted = 1, InvalidArgument = 2 };
    static constexpr std::size_t kBatchSize = 100;

    // The process's tracker.
    static std::shared_ptr<Tracker> sharedTracker();
    // A tracker with its own queue file (the shared one uses <caches>/analytics/pageviews.json).
    explicit Tracker(std::string queuePath);
    ~Tracker();
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    // Starts recording for the account. A period above 0 dispatches every `dispatchPeriod`
    // seconds; 0 or below dispatches only when asked. Starting again replaces the settings.
    void startTracker(const std::string& accountId, core::TimeInterval dispatchPeriod, const core::URL& endpoint,
                      std::weak_ptr<TrackerDelegate> delegate = {});
    void stopTracker();
    bool isStarted() const { return started_; }

    // Queue a page view of the path; an error before start or for an empty path.
    core::Result<void> trackPageview(const std::string& path);
    // Queue an event; an error before start or for an empty category or action.
    core::Result<void> trackEvent(const std::string& category, const std::string& action, const std::string& label,
                                  int value);

    // Sends the oldest queued records now; false when not started, nothing is queued or a
    // dispatch is already under way.
    bool dispatch();
    std::size_t pendingCount() const { return queue_.size(); }
    // The queued records, oldest first.
    core::Value::Array pendingRecords() const { return queue_.front(queue_.size()); }
    const std::string& queuePath() const { return queue_.path(); }

private:
    core::Result<void> enqueue(core::Value::Dictionary record);
    void dispatchFinished(std::size_t sent, bool accepted);

    RecordQueue queue_;
    BatchUploader uploader_;
    bool started_ = false;
    std::string accountId_;
    std::optional<core::URL> endpoint_;
    std::weak_ptr<TrackerDelegate> delegate_;
    std::shared_ptr<core::Timer> timer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace analytics

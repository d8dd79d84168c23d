/*
 * Queues page views and events in a file and sends them in batches, from a repeating timer or a
 * direct dispatch call. The track methods validate their input and pass it to enqueue, which
 * refuses records until the tracker is started. dispatch copies the oldest records to the
 * uploader, and dispatchFinished removes them if accepted and then tells the delegate. Stopping
 * leaves the queue alone, so its records wait for the next start.
 */
#include "analytics/Tracker.h"

#include "core/MainThread.h"
#include "core/Date.h"
#include "core/FileManager.h"
#include "core/JSON.h"

namespace analytics {

namespace {

core::Error fail(long code, const std::string& description) {
    return core::Error::make(Tracker::kErrorDomain, code, description);
}

}  // namespace

std::shared_ptr<Tracker> Tracker::sharedTracker() {
    static std::shared_ptr<Tracker> shared =
        std::make_shared<Tracker>(core::FileManager::cachesDirectory() + "/analytics/pageviews.json");
    return shared;
}

Tracker::Tracker(std::string queuePath) : queue_(std::move(queuePath)) {}

Tracker::~Tracker() { stopTracker(); }

void Tracker::startTracker(const std::string& accountId, core::TimeInterval dispatchPeriod, const core::URL& endpoint,
                           std::weak_ptr<TrackerDelegate> delegate) {
    // Stopping first cancels the previous timer and any upload in flight; otherwise a second start
    // would leave two timers dispatching.
    stopTracker();
    started_ = true;
    accountId_ = accountId;
    endpoint_ = endpoint;
    delegate_ = std::move(delegate);
    if (dispatchPeriod > 0) {
        // The timer callback holds a raw this, so it checks a weak handle to alive_, which expires
        // with the tracker.
        std::weak_ptr<bool> alive = alive_;
        timer_ = core::RunLoop::main().scheduleRepeating(dispatchPeriod, [this, alive] {
            if (alive.lock()) dispatch();
        });
    }
}

void Tracker::stopTracker() {
    if (timer_) timer_->cancel();
    timer_.reset();
    // Cancelling drops the completion, so the records of an unfinished batch stay queued and the
    // delegate hears nothing about it.
    uploader_.cancel();
    started_ = false;
}

core::Result<void> Tracker::trackPageview(const std::string& path) {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (path.empty()) return fail(InvalidArgument, "A page view needs a path.");
    return enqueue({{"type", "pageview"}, {"path", path}});
}

core::Result<void> Tracker::trackEvent(const std::string& category, const std::string& action,
                                       const std::string& label, int value) {
    // The label may be empty; it is stored as given.
    if (category.empty() || action.empty()) return fail(InvalidArgument, "An event needs a category and an action.");
    return enqueue({{"type", "event"}, {"category", category}, {"action", action}, {"label", label}, {"value", value}});
}

core::Result<void> Tracker::enqueue(core::Value::Dictionary record) {
    if (!started_) return fail(NotStarted, "The tracker has not been started.");
    record["time"] = core::Date::now().timeIntervalSince1970();
    core::Value value(std::move(record));
    // A record that cannot be written as JSON could never be sent.
    if (!core::JSON::write(value)) return fail(InvalidArgument, "The record holds text that is not UTF-8.");
    queue_.append(std::move(value));
    return {};
}

bool Tracker::dispatch() {
    SOLVRA_ASSERT_MAIN_THREAD();
    if (!started_ || !endpoint_ || queue_.empty() || uploader_.isUploading()) return false;
    // With 250 records queued this takes the oldest 100 and leaves 150 for later dispatches, since
    // finishing one batch does not start another.
    core::Value::Array batch = queue_.front(kBatchSize);
    std::size_t sent = batch.size();
    std::weak_ptr<bool> alive = alive_;
    return uploader_.upload(*endpoint_, accountId_, batch, [this, alive, sent](bool accepted) {
        if (alive.lock()) dispatchFinished(sent, accepted);
    });
}

void Tracker::dispatchFinished(std::size_t sent, bool accepted) {
    // The queue is trimmed before the delegate is called, so pendingCount() read there already
    // excludes accepted records. A batch of 40 is reported as 40 and 0 when accepted, or as 0 and
    // 40 when refused.
    if (accepted) queue_.removeFront(sent);
    if (auto delegate = delegate_.lock()) {
        delegate->trackerDispatchDidComplete(*this, accepted ? static_cast<int>(sent) : 0,
                                             accepted ? 0 : static_cast<int>(sent));
    }
}

}  // namespace analytics

/*
 * Captures what the app's two tracking singletons send, without network traffic. While a
 * TrackingRecorder lives, both singletons share one tracker, so page views and events land in a
 * single queue in the order they were made. Its destructor puts the earlier trackers back, so
 * recorders that overlap must end in reverse order of creation.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/UsageTracker.h"
#include "analytics/Tracker.h"
#include "core/FileManager.h"
#include "core/URL.h"

// Points both tracking singletons at a started tracker that never dispatches by itself,
// and reads back what was queued.
class TrackingRecorder {
public:
    TrackingRecorder() : tracker_(std::make_shared<analytics::Tracker>(freshQueuePath())) {
        tracker_->startTracker("test-account", 0, *core::URL::parse("http://127.0.0.1:1/unused"));
        // Both old trackers are fetched before either is replaced, as the destructor needs them.
        previousPages_ = RozUviDuzure::sharedInstance()->tracker();
        previousEvents_ = UsageTracker::sharedInstance()->tracker();
        RozUviDuzure::sharedInstance()->setTracker(tracker_);
        UsageTracker::sharedInstance()->setTracker(tracker_);
    }
    ~TrackingRecorder() {
        RozUviDuzure::sharedInstance()->setTracker(previousPages_);
        UsageTracker::sharedInstance()->setTracker(previousEvents_);
    }

    // "page <path>" or "event <category>/<action>/<label>/<value>", oldest first.
    std::vector<std::string> records() const {
        std::vector<std::string> out;
        for (const auto& record : tracker_->pendingRecords()) {
            if (record.stringOr("type") == "pageview") {
                out.push_back("page " + record.stringOr("path"));
            } else {
                // The value is dereferenced without a test, so an event record must carry one; -1
                // appears as "/-1".
                out.push_back("event " + record.stringOr("category") + "/" + record.stringOr("action") + "/" +
                              record.stringOr("label") + "/" + record.find("value")->description());
            }
        }
        return out;
    }

private:
    static std::string freshQueuePath() {
        // The path is fixed, so the old file is removed first; otherwise records left by an
        // earlier recorder could be read back as new ones.
        std::string path = core::FileManager::cachesDirectory() + "/tracking-test.json";
        (void)core::FileManager::remove(path);
        return path;
    }

    std::shared_ptr<analytics::Tracker> tracker_;
    std::shared_ptr<analytics::Tracker> previousPages_;
    std::shared_ptr<analytics::Tracker> previousEvents_;
};

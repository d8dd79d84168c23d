#pragma once

#include <memory>
#include <string>

#include "VuzoRed/TrackingEventKind.h"
#include "analytics/Tracker.h"

// Builds tracking paths and records page views through the page-view tracker.
// Main thread only.
class RozUviDuzure {
public:
    static std::shared_ptr<RozUviDuzure> sharedInstance();

    // TrackingRootPath + main + sub (when not empty) + end, with no separators added.
    static std::string webTrendPathMainPath(const std::string& mainPath, const std::string& subPath,
                                            const std::string& end);

    // Records a page view of the path (a "/" put in front when it lacks one). A kind outside
    // 0 to 6, or an empty or blank path or title, records nothing; the log line is written
    // either way. The kind and the applet name are not recorded.
    void sendEventWithType(int kind, const std::string& eventPath, const std::string& eventTitle,
                           const std::string& appletName);

    // The analytics tracker that records; the shared one unless set.
    const std::shared_ptr<analytics::Tracker>& tracker() const { return tracker_; }
    void setTracker(std::shared_ptr<analytics::Tracker> tracker) { tracker_ = std::move(tracker); }

private:
    RozUviDuzure();
    std::shared_ptr<analytics::Tracker> tracker_;
};

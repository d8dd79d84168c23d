#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

// What the demo server has seen since it started: every request (method, host, path and the
// status answered; never a body or a query) and what the tracking endpoint received. Safe on
// any thread.
class DemoStatus {
public:
    struct Request {
        std::string method;
        std::string host;
        std::string path;
        int status = 0;  // 0 while it is being answered
    };
    struct TrackerCounts {
        int batches = 0;
        int records = 0;
        std::map<std::string, int> byType;      // "pageview", "event", "launch", ...
        std::map<std::string, int> pageViews;  // by path
    };

    // Answers the request's place, for setStatus once it is answered.
    std::size_t recordRequest(Request request);
    void setStatus(std::size_t request, int status);
    // Counts a batch {"account": ..., "records": [...]}; false when the body is not one.
    bool recordTrackerBatch(const std::string& body);

    std::vector<Request> requests() const;
    TrackerCounts trackerCounts() const;
    // The status page.
    std::string html() const;

private:
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    TrackerCounts tracker_;
};

}  // namespace demo

/*
 * Keeps a growing list of requests and the tracker's counts under one mutex, and renders both as a
 * page. A request is entered first and gets its status later through the index it was given.
 * html() works on copies, so no lock is held while the text is built.
 */
#include "demo-server/DemoStatus.h"

#include "core/JSON.h"
#include "demo-server/HtmlText.h"

namespace demo {

namespace {

void countList(std::string& html, const std::map<std::string, int>& counts) {
    html += "<ul>\n";
    for (const auto& [name, count] : counts) html += "<li>" + escapedHTML(name) + ": " + std::to_string(count) + "</li>\n";
    html += "</ul>\n";
}

}  // namespace

std::size_t DemoStatus::recordRequest(Request request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
    // The index stays valid because entries are only ever appended.
    return requests_.size() - 1;
}

void DemoStatus::setStatus(std::size_t request, int status) {
    std::lock_guard lock(mutex_);
    if (request < requests_.size()) requests_[request].status = status;
}

bool DemoStatus::recordTrackerBatch(const std::string& body) {
    auto batch = core::JSON::read(body);
    const core::Value* records = batch ? batch->find("records") : nullptr;
    const core::Value::Array* list = records ? records->asArray() : nullptr;
    // Refused before the lock and before a count is touched. An empty list passes and counts as a
    // batch with no records.
    if (!list) return false;
    std::lock_guard lock(mutex_);
    ++tracker_.batches;
    for (const core::Value& record : *list) {
        ++tracker_.records;
        const std::string type = record.stringOr("type", "(no type)");
        ++tracker_.byType[type];
        // Page views are counted twice, by type and by path; other types only by type.
        if (type == "pageview") ++tracker_.pageViews[record.stringOr("path", "(no path)")];
    }
    return true;
}

std::vector<DemoStatus::Request> DemoStatus::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

DemoStatus::TrackerCounts DemoStatus::trackerCounts() const {
    std::lock_guard lock(mutex_);
    return tracker_;
}

std::string DemoStatus::html() const {
    // These calls take the lock themselves, so html() must not hold it: the mutex is not
    // recursive. A request may arrive between the two copies.
    const TrackerCounts tracker = trackerCounts();
    const std::vector<Request> seen = requests();
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Demo server</title></head><body>\n"
                       "<h1>Demo server</h1>\n<h2>Usage tracking</h2>\n<p>" +
                       std::to_string(tracker.batches) + " batches, " + std::to_string(tracker.records) +
                       " records</p>\n";
    countList(html, tracker.byType);
    if (!tracker.pageViews.empty()) {
        html += "<h3>Page views</h3>\n";
        countList(html, tracker.pageViews);
    }
    html += "<h2>Requests (" + std::to_string(seen.size()) + ")</h2>\n<ol>\n";
    for (const auto& request : seen) {
        // Method, host and path come from the client and are escaped. Status 0 is shown as an
        // ellipsis.
        html += "<li>" + escapedHTML(request.method) + " " + escapedHTML(request.host) + " " + escapedHTML(request.path) + " → " +
                (request.status ? std::to_string(request.status) : std::string("…")) + "</li>\n";
    }
    html += "</ol>\n</body></html>\n";
    return html;
}

}  // namespace demo

/*
 * Keeps one dictionary per feed, keyed by the URL text, in a property list that is opened anew on
 * each call. addConditionalHeaders reads the entry that storeValidators wrote, so the URL passed
 * there has to be the same text as the request's absolute URL.
 */
#include "LocationFeedValidators.h"

#include <mutex>

#include "core/FileManager.h"
#include "core/UserDefaults.h"

namespace {

// Held across the whole read or write of the file, so that one thread's change is not lost under
// another's.
std::mutex& storeMutex() {
    static std::mutex mutex;
    return mutex;
}

}  // namespace

std::string LocationFeedValidators::storePath() {
    return core::FileManager::cachesDirectory() + "/LocationFeedValidators.plist";
}

void LocationFeedValidators::addConditionalHeaders(net::URLRequest& request) {
    if (!request.url()) return;
    std::lock_guard lock(storeMutex());
    core::UserDefaults store(storePath());
    auto entry = store.dictionaryForKey(request.url()->absoluteString());
    if (!entry) return;
    core::Value stored(*entry);
    // The two headers are independent; a feed that sent just one validator gets just that one
    // back.
    if (auto etag = stored.find("ETag"); etag && etag->asString()) {
        request.setValueForHTTPHeaderField(*etag->asString(), "If-None-Match");
    }
    if (auto modified = stored.find("Last-Modified"); modified && modified->asString()) {
        request.setValueForHTTPHeaderField(*modified->asString(), "If-Modified-Since");
    }
}

void LocationFeedValidators::storeValidators(const std::string& url, const net::URLResponse& response) {
    core::Value::Dictionary entry;
    if (auto etag = response.valueForHTTPHeaderField("ETag")) entry["ETag"] = *etag;
    if (auto modified = response.valueForHTTPHeaderField("Last-Modified")) entry["Last-Modified"] = *modified;
    std::lock_guard lock(storeMutex());
    core::UserDefaults store(storePath());
    // The old entry has to go, or the next request would carry validators of an earlier body than
    // the one now stored.
    if (entry.empty()) {
        store.removeObjectForKey(url);
    } else {
        store.setDictionary(entry, url);
    }
    store.synchronize();
}

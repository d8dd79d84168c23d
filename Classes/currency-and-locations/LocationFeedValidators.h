#pragma once

#include <optional>
#include <string>

#include "net/URLRequest.h"
#include "net/URLResponse.h"

// The validators (ETag, Last-Modified) of the last good reply of each location feed,
// kept across runs in the caches folder so that the next fetch can be conditional.
// Safe to use from any thread.
class LocationFeedValidators {
public:
    // Adds If-None-Match and If-Modified-Since from the stored validators of the URL.
    static void addConditionalHeaders(net::URLRequest& request);
    // Keeps the validators of a reply whose body was stored (forgets them when it has none).
    static void storeValidators(const std::string& url, const net::URLResponse& response);
    static std::string storePath();
};

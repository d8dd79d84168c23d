#pragma once

#include <optional>
#include <string>

#include "core/Error.h"
#include "net/URLRequest.h"
#include "net/URLResponse.h"

namespace net {

// What a redirect response asks for, for connections that follow redirects one by one.
// A load goes on only to http or https, and one that started on https only to https; a
// redirect to another scheme (an app's, never a file) is named but not loaded.
class HTTPRedirect {
public:
    static constexpr int kMaxRedirects = 16;

    // A 301, 302, 303, 307 or 308 response with a Location.
    static bool isRedirect(const URLResponse& response);

    // The request after `current` (the `count`-th redirect of a load that began with
    // `first`); on a 303, or a 301/302 answering a POST, a GET without a body. The
    // credentials of the request (Authorization, Cookie) do not go on to another host.
    // Otherwise the error that ends the load, with the request it names when that is an
    // address of another scheme, so that the one who decides may take it over.
    struct Step {
        std::optional<URLRequest> request;
        std::optional<core::Error> error;
    };
    static Step next(const URLRequest& first, const URLRequest& current, const URLResponse& response, int count);
};

}  // namespace net

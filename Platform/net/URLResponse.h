#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/URL.h"
#include "net/HTTPHeaderFields.h"

namespace net {

// The status and header of the final response of a load (after redirects).
class URLResponse {
public:
    using HeaderLines = std::vector<std::pair<std::string, std::string>>;

    URLResponse(core::URL url, int statusCode, HeaderLines headerLines, long long expectedContentLength = -1);

    // The final URL, after redirects.
    const core::URL& url() const { return url_; }
    int statusCode() const { return statusCode_; }
    // Every field once; repeated fields are joined with ", ".
    const HTTPHeaderFields& headerFields() const { return headerFields_; }
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const;
    // The fields as received, repeats kept (Set-Cookie).
    const HeaderLines& headerLines() const { return headerLines_; }
    // -1 when the server sent no length.
    long long expectedContentLength() const { return expectedContentLength_; }

private:
    core::URL url_;
    int statusCode_;
    HeaderLines headerLines_;
    HTTPHeaderFields headerFields_;
    long long expectedContentLength_;
};

}  // namespace net

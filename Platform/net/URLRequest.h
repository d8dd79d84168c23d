#pragma once

#include <optional>
#include <string>

#include "core/Clock.h"
#include "core/URL.h"
#include "core/Value.h"
#include "net/HTTPHeaderFields.h"

namespace net {

enum class HTTPMethod { Get, Post, Head, Put, Delete };

enum class URLRequestCachePolicy {
    UseProtocolCachePolicy = 0,
    ReloadIgnoringLocalCacheData = 1,
};

// What to load and how. A request without a URL (or with text that did not parse)
// fails with a bad-URL error when loaded.
class URLRequest {
public:
    static constexpr core::TimeInterval kDefaultTimeout = 60.0;

    URLRequest() = default;
    explicit URLRequest(core::URL url, core::TimeInterval timeout = kDefaultTimeout);
    // Parses the text; a text that does not parse leaves the request without a URL.
    static URLRequest withURLString(const std::string& text, core::TimeInterval timeout = kDefaultTimeout);

    const std::optional<core::URL>& url() const { return url_; }
    void setURL(std::optional<core::URL> url) { url_ = std::move(url); }

    HTTPMethod method() const { return method_; }
    void setMethod(HTTPMethod method) { method_ = method; }
    std::string methodName() const;

    const HTTPHeaderFields& headerFields() const { return headerFields_; }
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const;
    // Replaces the field; an empty value removes it.
    void setValueForHTTPHeaderField(const std::string& value, const std::string& field);
    // Appends to the field, comma-separated.
    void addValueForHTTPHeaderField(const std::string& value, const std::string& field);

    const core::Data& body() const { return body_; }
    void setBody(core::Data body) { body_ = std::move(body); }

    // Seconds without progress after which the load fails with a time-out.
    core::TimeInterval timeoutInterval() const { return timeoutInterval_; }
    void setTimeoutInterval(core::TimeInterval seconds) { timeoutInterval_ = seconds; }

    URLRequestCachePolicy cachePolicy() const { return cachePolicy_; }
    void setCachePolicy(URLRequestCachePolicy policy) { cachePolicy_ = policy; }

    // When on (the default), stored cookies are sent and response cookies stored.
    bool shouldHandleCookies() const { return shouldHandleCookies_; }
    void setShouldHandleCookies(bool on) { shouldHandleCookies_ = on; }

private:
    std::optional<core::URL> url_;
    HTTPMethod method_ = HTTPMethod::Get;
    HTTPHeaderFields headerFields_;
    core::Data body_;
    core::TimeInterval timeoutInterval_ = kDefaultTimeout;
    URLRequestCachePolicy cachePolicy_ = URLRequestCachePolicy::UseProtocolCachePolicy;
    bool shouldHandleCookies_ = true;
};

}  // namespace net

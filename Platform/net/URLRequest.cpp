/*
 * Implements the request value: its URL, time-out, method name and header fields, where setting
 * replaces a field and adding extends it.
 */
#include "net/URLRequest.h"

namespace net {

URLRequest::URLRequest(core::URL url, core::TimeInterval timeout) : url_(std::move(url)), timeoutInterval_(timeout) {}

URLRequest URLRequest::withURLString(const std::string& text, core::TimeInterval timeout) {
    URLRequest request;
    request.url_ = core::URL::parse(text);
    request.timeoutInterval_ = timeout;
    return request;
}

std::string URLRequest::methodName() const {
    switch (method_) {
    case HTTPMethod::Get: return "GET";
    case HTTPMethod::Post: return "POST";
    case HTTPMethod::Head: return "HEAD";
    case HTTPMethod::Put: return "PUT";
    case HTTPMethod::Delete: return "DELETE";
    }
    // Reached only by a value that no case lists, which then reads as GET.
    return "GET";
}

std::optional<std::string> URLRequest::valueForHTTPHeaderField(const std::string& field) const {
    auto it = headerFields_.find(field);
    if (it == headerFields_.end()) return std::nullopt;
    return it->second;
}

void URLRequest::setValueForHTTPHeaderField(const std::string& value, const std::string& field) {
    // emplace does not overwrite, so the old entry has to go first; an empty value therefore just
    // removes the field.
    headerFields_.erase(field);
    if (!value.empty()) headerFields_.emplace(field, value);
}

// Joins values into a comma-separated list: adding "a" and then "b" gives "a, b".
void URLRequest::addValueForHTTPHeaderField(const std::string& value, const std::string& field) {
    auto it = headerFields_.find(field);
    if (it == headerFields_.end())
        headerFields_.emplace(field, value);
    else
        it->second += ", " + value;
}

}  // namespace net

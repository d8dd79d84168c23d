/*
 * Keeps a response's header in two forms, the received lines and a lookup by field name that the
 * constructor builds from them once.
 */
#include "net/URLResponse.h"

namespace net {

URLResponse::URLResponse(core::URL url, int statusCode, HeaderLines headerLines, long long expectedContentLength)
    : url_(std::move(url)),
      statusCode_(statusCode),
      headerLines_(std::move(headerLines)),
      expectedContentLength_(expectedContentLength) {
    for (const auto& [name, value] : headerLines_) {
        auto [it, inserted] = headerFields_.emplace(name, value);
        // Lines "A" and "B" under one name become "A, B", in the order received.
        if (!inserted) it->second += ", " + value;
    }
}

std::optional<std::string> URLResponse::valueForHTTPHeaderField(const std::string& field) const {
    auto it = headerFields_.find(field);
    if (it == headerFields_.end()) return std::nullopt;
    return it->second;
}

}  // namespace net

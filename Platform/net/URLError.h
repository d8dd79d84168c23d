#pragma once

#include <string>

#include "core/Error.h"

namespace net {

// The errors URL loading reports, all in one domain.
struct URLError {
    static constexpr const char* kDomain = "net.URLError";
    // User-info key: the URL that failed, as text.
    static constexpr const char* kFailingURLKey = "FailingURL";

    enum Code : long {
        Unknown = -1,
        Cancelled = -999,
        BadURL = -1000,
        TimedOut = -1001,
        UnsupportedURL = -1002,
        CannotFindHost = -1003,
        CannotConnectToHost = -1004,
        NetworkConnectionLost = -1005,
        TooManyRedirects = -1007,
        BadServerResponse = -1011,
        CannotDecodeContentData = -1016,
        SecureConnectionFailed = -1200,
    };

    // An error of this domain with a readable description; `detail` (such as the
    // library's own message) is appended when given.
    static core::Error make(Code code, const std::string& failingURL = {}, const std::string& detail = {});
    static std::string describe(Code code);
};

}  // namespace net

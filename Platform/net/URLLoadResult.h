#pragma once

#include <optional>

#include "core/Error.h"
#include "core/Value.h"
#include "net/URLResponse.h"

namespace net {

// What a synchronous load brings back.
struct URLLoadResult {
    std::optional<URLResponse> response;  // none when no response came
    core::Data data;
    std::optional<core::Error> error;  // none on success

    bool succeeded() const { return !error; }
    // The HTTP status, 0 when no response came.
    int statusCode() const { return response ? response->statusCode() : 0; }
};

}  // namespace net

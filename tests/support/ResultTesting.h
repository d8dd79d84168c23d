#pragma once

#include <string>

#include "core/Error.h"

namespace testsupport {

// Whether a result is good; a failed one's error is kept in `error`, for checks that look at it.
template <class Result>
bool succeeded(const Result& result, core::Error& error) {
    if (!result.ok()) error = result.error();
    return result.ok();
}

}  // namespace testsupport

namespace testsupport {

// A failed result's description, or nothing for a good one (for failure messages).
template <class Result>
std::string errorText(const Result& result) {
    return result.ok() ? std::string() : result.error().localizedDescription();
}

}  // namespace testsupport

#pragma once

#include "core/Error.h"
#include "core/Value.h"

namespace social {

class Request;

// Hears exactly one of loaded or failed for a request, on the main thread.
class RequestDelegate {
public:
    virtual ~RequestDelegate() = default;
    virtual void requestDidLoad(Request& /*request*/, const core::Value& /*result*/) {}
    virtual void requestDidFail(Request& /*request*/, const core::Error& /*error*/) {}
};

}  // namespace social

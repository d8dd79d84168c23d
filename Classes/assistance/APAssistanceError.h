#pragma once

#include <string>

#include "core/Error.h"

// Failures of the assistance orders that are neither the network's nor the SOAP runtime's.
struct APAssistanceError {
    static constexpr const char* kDomain = "APAssistanceError";

    enum Code : long {
        NoResult = 1,        // a reply without the operation's result element
        MissingSetting = 2,  // the service address, user name or password is not set
    };

    static core::Error make(Code code, const std::string& detail);
};

#pragma once

#include "core/Value.h"

// Hears the outcome of one parse, on the main thread.
class APParseControllerDelegate {
public:
    virtual ~APParseControllerDelegate() = default;

    // The parse succeeded.
    virtual void didFinishParsing() {}
    // The parse produced this object (sent after didFinishParsing).
    virtual void didFinishParsingData(const core::Value& /*result*/) {}
    // The parse failed or was stopped.
    virtual void didFailParsing() {}
};

#pragma once

#include <optional>

#include "core/Error.h"
#include "core/Value.h"

// Hears one download's progress and end, on the main thread. Every operation is
// optional. A job ends with exactly one of: didFailDownloadingWithError, or
// didFinishDownloadingData (then, with a parser, didFinishParsing and, when the parser
// produced an object, didFinishParsing(result)).
class APURLConnectionDelegate {
public:
    virtual ~APURLConnectionDelegate() = default;

    // A network request has been started.
    virtual void didStartDownloading() {}
    // After each piece of the body when the expected length is known: 0.0 to 1.0.
    virtual void didUpdateDownloadProgressToPercentage(float /*percentage*/) {}
    // Whether this delegate follows progress (only decides a diagnostic line).
    virtual bool implementsDownloadProgress() const { return false; }
    // The request failed (its error), the body was empty or the parse failed (nullopt).
    virtual void didFailDownloadingWithError(const std::optional<core::Error>& /*error*/) {}
    // The whole body, from the network or the cache file.
    virtual void didFinishDownloadingData(const core::Data& /*data*/) {}
    // The parse produced this object.
    virtual void didFinishParsing(const core::Value& /*result*/) {}
    // The parse succeeded.
    virtual void didFinishParsing() {}
};

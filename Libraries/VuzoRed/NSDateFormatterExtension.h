#pragma once

#include <mutex>

#include "core/DateFormatter.h"

// The app's one date formatter, shared by the main thread and the parse threads. Hold its
// lock for the whole of every use: set the pattern, locale and zone, then parse or format.
class NSDateFormatterExtension {
public:
    struct SharedFormatter {
        std::mutex lock;
        core::DateFormatter formatter;
    };
    static SharedFormatter& sharedFormatter();
};

/*
 * Reports failed assertions to the log, then either ends the process or adds them to a list
 * guarded by a mutex. The mode is a separate atomic, so it can be read and changed without that
 * lock.
 */
#include "core/Assert.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "core/Log.h"

namespace core {

namespace {

std::atomic<AssertMode> gMode{AssertMode::Abort};

// Built on first use, so an assertion that fails during static initialisation still finds it
// constructed.
std::mutex& recordMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<AssertionRecord>& records() {
    static std::vector<AssertionRecord> list;
    return list;
}

}  // namespace

void Assertions::setMode(AssertMode mode) { gMode = mode; }

AssertMode Assertions::mode() { return gMode; }

std::vector<AssertionRecord> Assertions::recorded() {
    std::lock_guard<std::mutex> lock(recordMutex());
    return records();
}

void Assertions::clearRecorded() {
    std::lock_guard<std::mutex> lock(recordMutex());
    records().clear();
}

void Assertions::fail(const char* file, int line, const std::string& message) {
    // Logged before the mode is checked, since abort does not return.
    Log::error(std::string(file) + ":" + std::to_string(line) + ": assertion failed: " + message);
    if (gMode == AssertMode::Abort) std::abort();
    std::lock_guard<std::mutex> lock(recordMutex());
    records().push_back({file, line, message});
}

}  // namespace core

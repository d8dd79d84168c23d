#pragma once

#include <string>
#include <vector>

namespace core {

// What a failed assertion does: stop the process (the default), or record the
// failure and let execution go on, which tests use to check assertion paths.
enum class AssertMode { Abort, RecordAndContinue };

struct AssertionRecord {
    std::string file;
    int line = 0;
    std::string message;
};

class Assertions {
public:
    static void setMode(AssertMode mode);
    static AssertMode mode();
    static std::vector<AssertionRecord> recorded();
    static void clearRecorded();

    // Logs "<file>:<line>: assertion failed: <message>", then aborts or records.
    static void fail(const char* file, int line, const std::string& message);
};

}  // namespace core

#define SOLVRA_ASSERT(condition, message)                                   \
    do {                                                                   \
        if (!(condition)) ::core::Assertions::fail(__FILE__, __LINE__, (message)); \
    } while (0)

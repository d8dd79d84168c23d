#pragma once

#include <string>

namespace testsupport {

// An X display of its own for tests that need a real window or the web engine: Xvfb on a free
// display number, started on first use and ended with the test process. Tests call
// ensure() and skip when it answers false (no Xvfb installed), so the suite stays headless.
class VirtualDisplay {
public:
    // Starts the display once and points DISPLAY at it; false, with the reason, when it cannot.
    static bool ensure(std::string& reason);
};

}  // namespace testsupport

/*
 * Starts Xvfb as a child process, lets it choose a free display number and exports that as
 * DISPLAY. The child reports the number through a pipe, which the parent reads before going on.
 * The outcome is kept for the life of the process, so later calls repeat the first success or
 * failure without another try.
 */
#include "support/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {

namespace {

std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::string path = std::string(dir) + "/Xvfb";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return {};
}

// Xvfb writes the display number it took to `fd` once it accepts clients.
bool start(std::string& display, std::string& reason) {
    const std::string xvfb = findXvfb();
    if (xvfb.empty()) {
        reason = "Xvfb is not installed (scripts/setup installs it)";
        return false;
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        reason = "no pipe for Xvfb";
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The display ends with the test process, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(fds[1], 3);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        // Reached only when the exec fails. _exit skips the exit handlers copied from the parent,
        // and the pipe closes without a number having been written.
        _exit(127);
    }
    // The parent must give up its write end, or its read would never see end of file if Xvfb exits
    // early.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        reason = "cannot start Xvfb";
        return false;
    }
    // Reads byte by byte up to the newline: "99" and a newline become display ":99". The
    // ten-second limit applies to each byte, and a timeout or end of file also ends the loop.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        // The child is ended and reaped, so a failed start leaves no zombie process.
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        reason = "Xvfb did not start";
        return false;
    }
    display = ":" + number;
    return true;
}

}  // namespace

bool VirtualDisplay::ensure(std::string& reason) {
    static std::string display, failure;
    // A static initializer runs once, even with concurrent callers. The two strings are declared
    // first because start() fills them.
    static bool started = start(display, failure);
    if (!started) {
        reason = failure;
        return false;
    }
    setenv("DISPLAY", display.c_str(), 1);
    // No accessibility bus to look for.
    setenv("NO_AT_BRIDGE", "1", 1);
    return true;
}

}  // namespace testsupport

/*
 * Opens URLs of a fixed set of schemes by starting xdg-open as a child process. The return value
 * says only whether the child started; the completion later reports whether it succeeded. Waiting
 * for the child happens on a background queue, and the completion is passed back through
 * dispatchMain.
 */
#include "ui/DesktopURLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "core/Log.h"
#include "core/RunLoop.h"

extern char** environ;

namespace ui {

DesktopURLOpener::DesktopURLOpener() : schemes_{"http", "https", "mailto", "tel", "sms"} {}

bool DesktopURLOpener::canOpenURL(const core::URL& url) const { return schemes_.count(url.scheme()) > 0; }

bool DesktopURLOpener::openURL(const core::URL& url) { return openURL(url, {}); }

bool DesktopURLOpener::openURL(const core::URL& url, Completion completion) {
    auto tell = [&completion](bool opened) {
        // The completion is posted even for an immediate failure, and copied because the posted
        // work can outlive this call.
        if (completion) core::dispatchMain([completion, opened] { completion(opened); });
    };
    if (!canOpenURL(url)) {
        tell(false);
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = url.absoluteString();
    // The URL is passed as one argument with no shell in between, so characters such as & and ?
    // reach xdg-open unchanged.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Searches PATH for the program and returns the error number itself, so 0 means success.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        core::Log::warning("could not start xdg-open for a " + url.scheme() + " URL");
        tell(false);
        return false;
    }
    // Reap the child off the main thread so that it leaves no zombie; its status says whether
    // the desktop had a program for the URL.
    core::dispatchGlobal([pid, completion = std::move(completion)] {
        int status = 0;
        // Only a normal exit with status 0 counts as opened; a child ended by a signal counts as a
        // failure.
        bool opened = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (completion) core::dispatchMain([completion, opened] { completion(opened); });
    });
    return true;
}

}  // namespace ui

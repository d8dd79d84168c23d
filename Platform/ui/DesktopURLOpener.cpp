#include "ui/DesktopURLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "core/Log.h"
#include "core/RunLoop.h"

extern char** environ;

namespace ui {

DesktopURLOpener::DesktopURLOpener() : schemes_{"http", "https", "mailto", "tel", "sms"} {}

bool DesktopURLOpener::canOpenURL(const core::URL& url) const { return schemes_.count(url.scheme()) > 0; }

bool DesktopURLOpener::openURL(const core::URL& url) {
    if (!canOpenURL(url)) return false;
    std::string program = "xdg-open";
    std::string argument = url.absoluteString();
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        core::Log::warning("could not start xdg-open for a " + url.scheme() + " URL");
        return false;
    }
    // Reap the child off the main thread so that it leaves no zombie.
    core::dispatchGlobal([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    });
    return true;
}

}  // namespace ui

#pragma once

#include <functional>

namespace host {

// Turns SIGTERM and SIGINT into a task on the main run loop, so that the app ends through its
// will-terminate path instead of dying where it stands. The signal handler only writes the
// signal to a pipe; a watcher thread reads it and posts the task.
class TerminationSignals {
public:
    // Installs the handlers (the watcher starts on first use); `onSignal` runs on the main run
    // loop once for each signal that arrives. A later call replaces the task.
    static void install(std::function<void()> onSignal);
    // Gives both signals back their default action and drops the task.
    static void uninstall();
};

}  // namespace host

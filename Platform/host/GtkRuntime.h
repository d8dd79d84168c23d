#pragma once

#include <functional>
#include <string>

namespace host {

// GTK on the process's display, started once, and the GLib main context it runs on.
class GtkRuntime {
public:
    // Starts GTK on $DISPLAY; false, with the reason, when there is none.
    static bool start(std::string& error);
    static bool isStarted();
    // Runs GLib events (and, when asked, the main run loop's tasks) until the predicate holds
    // or `seconds` of real time pass; answers the predicate's last value.
    static bool runUntil(const std::function<bool()>& predicate, double seconds, bool runMainLoopTasks = true);
    // Runs what GLib has ready now, without waiting.
    static void runPending();
};

}  // namespace host

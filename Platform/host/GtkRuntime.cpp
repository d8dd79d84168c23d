/*
 * Starts GTK at most once per process and drives the default GLib main context by hand, since
 * nothing here hands control to a GTK main loop. The wait loop alternates between GLib's events
 * and the main run loop's tasks, testing the caller's predicate after each turn.
 */
#include "host/GtkRuntime.h"

#include <gtk/gtk.h>

#include "core/RunLoop.h"

namespace host {

namespace {
bool started = false;
// How long one wait for GLib events lasts before the run loop's tasks get their turn.
constexpr guint kSliceMilliseconds = 5;
}  // namespace

bool GtkRuntime::start(std::string& error) {
    if (started) return true;
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = g_getenv("DISPLAY");
        error = display && *display ? std::string("cannot open display ") + display : "no display (DISPLAY is not set)";
        return false;
    }
    started = true;
    return true;
}

bool GtkRuntime::isStarted() { return started; }

void GtkRuntime::runPending() {
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
}

bool GtkRuntime::runUntil(const std::function<bool()>& predicate, double seconds, bool runMainLoopTasks) {
    const gint64 deadline = g_get_monotonic_time() + gint64(seconds * G_USEC_PER_SEC);
    // The empty repeating timeout wakes the blocking iteration below. Without it, a quiet context
    // could sleep past the deadline or leave the run loop's tasks waiting. It is removed before
    // returning.
    guint slice = g_timeout_add(kSliceMilliseconds, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    bool holds = predicate();
    while (!holds && g_get_monotonic_time() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
        runPending();
        if (runMainLoopTasks) core::RunLoop::main().runUntilIdle();
        holds = predicate();
    }
    g_source_remove(slice);
    return holds;
}

}  // namespace host

/*
 * Bridges GTK signals to the ui layer and back. The static callbacks receive the host as user
 * data; input, focus and window-state changes are posted to the main run loop, while drawing
 * happens directly inside GTK's draw signal. open() has to succeed before launch(), because it
 * creates the widgets that launch() shows and turn() redraws. Each turn() then runs posted tasks,
 * queues a redraw if needed and blocks briefly in GLib, where new events are picked up for the
 * next turn. Closing only clears the running flag, so the loop ends at its next check and the
 * widgets live until the destructor.
 */
#include "host/WindowHost.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "gfx/Context.h"
#include "host/GtkRuntime.h"
#include "host/TerminationSignals.h"
#include "host/WebKitEngine.h"
#include "ui/Animator.h"
#include "ui/Application.h"
#include "ui/DisplayState.h"
#include "ui/Renderer.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace host {

namespace {

WindowHost* hostOf(gpointer data) { return static_cast<WindowHost*>(data); }

gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer data) {
    hostOf(data)->paint(cr);
    return TRUE;
}

gboolean onButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    // GTK reports a double click as an extra GDK_2BUTTON_PRESS beside the ordinary presses;
    // dropping it keeps one Began for each physical press.
    if (event->button != 1 || (event->type != GDK_BUTTON_PRESS && event->type != GDK_BUTTON_RELEASE)) return FALSE;
    int phase = int(event->type == GDK_BUTTON_PRESS ? ui::TouchPhase::Began : ui::TouchPhase::Ended);
    hostOf(data)->pointer(phase, event->x, event->y);
    return TRUE;
}

gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
    hostOf(data)->pointer(int(ui::TouchPhase::Moved), event->x, event->y);
    return TRUE;
}

gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer data) {
    hostOf(data)->key(event->keyval);
    return TRUE;
}

gboolean onFocus(GtkWidget*, GdkEventFocus* event, gpointer) {
    core::dispatchMain([in = bool(event->in)] {
        auto& app = ui::Application::shared();
        if (in) app.becomeActive();
        else app.resignActive();
    });
    // FALSE lets GTK's own focus handling run as well.
    return FALSE;
}

gboolean onState(GtkWidget*, GdkEventWindowState* event, gpointer) {
    // This signal also reports changes such as maximising or tiling, which must not move the app
    // between background and foreground.
    if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
    core::dispatchMain([iconified = bool(event->new_window_state & GDK_WINDOW_STATE_ICONIFIED)] {
        auto& app = ui::Application::shared();
        if (iconified) app.enterBackground();
        else app.enterForeground();
    });
    return FALSE;
}

gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
    hostOf(data)->close();
    // TRUE stops GTK's default answer to a delete event, which would destroy the window while
    // run() and this object still use it.
    return TRUE;
}

}  // namespace

WindowHost::WindowHost() : WindowHost(Options{}) {}

WindowHost::WindowHost(Options options) : options_(std::move(options)) {}

WindowHost::~WindowHost() {
    // Null when open() was never called or failed. The handlers go first, so that nothing emitted
    // during destruction calls back into this half-destroyed object.
    if (window_) {
        g_signal_handlers_disconnect_by_data(window_, this);
        g_signal_handlers_disconnect_by_data(area_, this);
        gtk_widget_destroy(window_);
    }
}

core::Result<void> WindowHost::open() {
    if (std::string error; !GtkRuntime::start(error)) return core::Error::make(kErrorDomain, 1, error);
    auto& screen = ui::Screen::main();
    screen.setTall(options_.tallScreen);
    gfx::Rect bounds = screen.bounds();
    scale_ = options_.scale;
    // Picks 2 only if the work area holds the doubled height: for bounds 800 high, 1600 usable
    // pixels give 2 and 1599 give 1. With no monitor found, usable stays zero and the scale is 1.
    if (scale_ <= 0) {
        GdkRectangle usable{};
        GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default());
        if (!monitor) monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
        if (monitor) gdk_monitor_get_workarea(monitor, &usable);
        scale_ = usable.height >= bounds.height() * 2 ? 2 : 1;
    }
    screen.setScale(scale_);
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), options_.title.c_str());
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
    area_ = gtk_drawing_area_new();
    gtk_widget_set_size_request(area_, int(bounds.width() * scale_), int(bounds.height() * scale_));
    // A drawing area gets no button events unless asked. Motion is requested only while button 1
    // is held, so plain hovering is not delivered.
    gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_BUTTON1_MOTION_MASK);
    gtk_container_add(GTK_CONTAINER(window_), area_);
    g_signal_connect(area_, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(onButton), this);
    g_signal_connect(area_, "button-release-event", G_CALLBACK(onButton), this);
    g_signal_connect(area_, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(onKey), this);
    g_signal_connect(window_, "focus-in-event", G_CALLBACK(onFocus), this);
    g_signal_connect(window_, "focus-out-event", G_CALLBACK(onFocus), this);
    g_signal_connect(window_, "window-state-event", G_CALLBACK(onState), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(onDelete), this);
    WebKitEngine::installIfDisplayed();
    return {};
}

int WindowHost::run(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options) {
    if (!launch(std::move(delegate), options)) return 1;
    while (running_) turn();
    gtk_widget_hide(window_);
    ui::Application::shared().terminate();
    TerminationSignals::uninstall();
    return 0;
}

// Needs open() first. If the app declines, the signal handler is removed again, since it captures
// this object.
bool WindowHost::launch(std::shared_ptr<ui::ApplicationDelegate> delegate, const core::Value::Dictionary& options) {
    // A termination signal ends the loop as closing the window does.
    TerminationSignals::install([this] { running_ = false; });
    if (!ui::Application::shared().launch(std::move(delegate), options)) {
        TerminationSignals::uninstall();
        return false;
    }
    gtk_widget_show_all(window_);
    running_ = true;
    return true;
}

void WindowHost::turn() {
    core::RunLoop::main().runUntilIdle();
    long minute = static_cast<long>(core::Clock::shared()->now() / 60);
    // The minute is compared so that the clock on screen advances even when nothing else changes.
    // The starting values, all ones and -1, make the first turn draw.
    if (ui::DisplayState::generation() != drawn_ || ui::Animator::hasRunningAnimations() || minute != drawnMinute_) {
        gtk_widget_queue_draw(area_);
        drawn_ = ui::DisplayState::generation();
        drawnMinute_ = minute;
    }
    // Tasks posted from other threads do not wake GLib, so the wait stays short.
    bool woke = false;
    // Bounds the blocking iteration below. The callback writes to a local variable, so the source
    // must not outlive this call.
    guint slice = g_timeout_add(
        guint(waitMilliseconds()),
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &woke);
    g_main_context_iteration(nullptr, TRUE);
    GtkRuntime::runPending();
    // A source that fired has already removed itself through G_SOURCE_REMOVE; removing it twice
    // would make GLib complain.
    if (!woke) g_source_remove(slice);
}

bool WindowHost::screenshot(const std::string& path) const {
    GdkWindow* shown = area_ ? gtk_widget_get_window(area_) : nullptr;
    // There is no GDK window until the widget is realized, so a call before launch() answers
    // false.
    if (!shown) return false;
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(shown, 0, 0, gtk_widget_get_allocated_width(area_), gtk_widget_get_allocated_height(area_));
    if (!pixels) return false;
    bool saved = gdk_pixbuf_save(pixels, path.c_str(), "png", nullptr, nullptr);
    g_object_unref(pixels);
    return saved;
}

// Until the next timer, a frame while something moves, and at most a fiftieth of a second.
int WindowHost::waitMilliseconds() const {
    if (ui::Animator::hasRunningAnimations()) return 16;
    core::TimeInterval next = 0;
    if (!core::RunLoop::main().nextTimerTime(next)) return 20;
    double ms = (next - core::Clock::shared()->now()) * 1000;
    // Rounding up avoids waking just before the timer is due: 3.2 ms away waits 4, an overdue
    // timer waits 0, and one 500 ms away is cut to 20.
    return std::clamp(int(std::ceil(ms)), 0, 20);
}

// Events act on the main run loop's next turn, never inside a wait for the web engine.
void WindowHost::pointer(int phase, double x, double y) {
    // From window pixels to the view tree's points: at scale 2, pixel (300, 90) becomes (150, 45).
    gfx::Point point(x / scale_, y / scale_);
    auto touch = ui::TouchPhase(phase);
    // Moves and releases count only after a press seen here, so the views never get an Ended
    // without a Began. The release itself still passes, as the flag is cleared after the check.
    if (touch == ui::TouchPhase::Began) mouseDown_ = true;
    else if (!mouseDown_) return;
    if (touch == ui::TouchPhase::Ended) mouseDown_ = false;
    core::dispatchMain([touch, point] {
        if (auto window = ui::Application::shared().keyWindow()) window->sendTouch(touch, point);
    });
}

void WindowHost::key(unsigned keyval) {
    std::string text;
    // Handled apart because Enter maps to a control character, which the filter below would drop.
    if (keyval == GDK_KEY_Return || keyval == GDK_KEY_KP_Enter) {
        text = "\n";
    } else if (keyval != GDK_KEY_BackSpace) {
        gunichar c = gdk_keyval_to_unicode(keyval);
        // Keys without a character, such as Shift or the arrows, end here. That leaves empty text
        // to mean Backspace alone, which the posted task relies on.
        if (!c || g_unichar_iscntrl(c)) return;
        // g_unichar_to_utf8 writes at most six bytes and no terminator; the zeroed buffer supplies
        // it.
        char utf8[8] = {};
        g_unichar_to_utf8(c, utf8);
        text = utf8;
    }
    core::dispatchMain([text] {
        auto first = ui::Responder::firstResponder();
        if (!first) return;
        if (text.empty()) first->deleteBackward();
        else first->insertText(text);
    });
}

void WindowHost::paint(cairo_t* cr) {
    auto window = ui::Application::shared().keyWindow();
    if (!window) return;
    gfx::Context context(cr);
    // Lets the renderer work in points while Cairo fills the scaled widget, the inverse of the
    // division in pointer().
    context.scale(scale_, scale_);
    ui::Renderer::renderScreen(*window, context);
}

}  // namespace host

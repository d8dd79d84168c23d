#pragma once

#include <gtk/gtk.h>

#include "gfx/Point.h"

namespace journey {

// Presses and releases the mouse button at a point of the app's window (scale 1), as GTK hands
// the window a person's click. False when there is no mapped window.
inline bool clickInWindow(gfx::Point point) {
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* area = nullptr;
    for (GList* item = toplevels; item && !area; item = item->next)
        if (gtk_widget_get_mapped(GTK_WIDGET(item->data)) && !GTK_IS_OFFSCREEN_WINDOW(item->data))
            area = gtk_bin_get_child(GTK_BIN(item->data));
    g_list_free(toplevels);
    if (!area || !gtk_widget_get_window(area)) return false;
    for (auto type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->button.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(area)));
        event->button.x = point.x;
        event->button.y = point.y;
        event->button.button = 1;
        gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_event(area, event);
        gdk_event_free(event);
    }
    return true;
}

}  // namespace journey

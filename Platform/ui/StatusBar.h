#pragma once

#include <string>

#include "core/Date.h"
#include "gfx/Context.h"
#include "gfx/Rect.h"
#include "ui/Application.h"

namespace ui {

// The phone's status bar as the screen shows it: signal strength on the left (with the network
// activity spinner while it is on), the time of day in the middle and the battery on the right.
// The default style is a light bar with dark content; the other styles a black bar with white
// content.
class StatusBar {
public:
    static void draw(gfx::Context& context, const gfx::Rect& frame, StatusBarStyle style, core::Date now,
                     bool networkActivity);
    // "HH:mm" in the device's time zone.
    static std::string timeText(core::Date now);
};

}  // namespace ui

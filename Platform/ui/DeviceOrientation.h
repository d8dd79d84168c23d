#pragma once

#include "ui/ViewController.h"

namespace ui {

// How the device is held, and so where the status bar stands. The desktop stands in for a
// phone held upright; turning the device (in code) turns the status bar with it. Main thread.
class DeviceOrientation {
public:
    static InterfaceOrientation statusBarOrientation();
    static void setOrientation(InterfaceOrientation orientation);
    // Upright again (between tests).
    static void reset() { setOrientation(InterfaceOrientation::Portrait); }
};

}  // namespace ui

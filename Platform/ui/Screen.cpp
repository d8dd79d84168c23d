/*
 * Provides one shared screen, made on first use; a 20-point bar leaves an application frame 460
 * points high out of 480.
 */
#include "ui/Screen.h"

#include "ui/Application.h"

namespace ui {

Screen& Screen::main() {
    static Screen screen;
    return screen;
}

gfx::Rect Screen::applicationFrame() const {
    gfx::Rect b = bounds();
    double bar = Application::shared().statusBarFrame().height();
    return {0, bar, b.width(), b.height() - bar};
}

}  // namespace ui

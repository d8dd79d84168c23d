#pragma once

#include <memory>
#include <string>

#include "gfx/Context.h"
#include "gfx/Image.h"

namespace ui {

class View;
class Window;

// Draws a view tree as it looks at this moment: every view at its animations' presentation
// values, with its shadow, background, content (drawRect), subviews and border, clipped where
// it masks to its bounds, and any transition between its old and new look.
class Renderer {
public:
    // The view's bounds are drawn at the context's origin; its own position is ignored, and
    // it is drawn even when hidden. Lays the tree out first.
    static void render(View& view, gfx::Context& context);
    // The view as an image of its bounds' size at a scale.
    static std::shared_ptr<gfx::Image> renderToImage(View& view, double scale);
    static bool writePNG(View& view, const std::string& path, double scale);

    // A window as the screen shows it: with the application's status bar over its top while
    // the bar shows. The hosts draw the key window this way.
    static void renderScreen(Window& window, gfx::Context& context);
    static std::shared_ptr<gfx::Image> renderScreenToImage(Window& window, double scale);
    static bool writeScreenPNG(Window& window, const std::string& path, double scale);
};

}  // namespace ui

#pragma once

#include <memory>

#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/View.h"

// The web pages' loading overlay: over the page but under the close button, so that a hanging
// load can still be left, with its spinner and the status bar's network indicator.
class ShellLoadingOverlay {
public:
    static void show(ui::View& host, const std::shared_ptr<ui::View>& overlay,
                     const std::shared_ptr<ui::ActivityIndicatorView>& activity,
                     const std::shared_ptr<ui::Button>& closeButton, bool show);
};

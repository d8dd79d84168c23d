#pragma once

#include <string>

#include "ui/NavigationBar.h"

// The bar image that suits the running system.
class UINavigationBarVisualProperties {
public:
    // The bundle image NavigationBarImageUtil names for `imageName` as the bar's background.
    static void setSystemDependentBackgroundImageNamed(ui::NavigationBar& bar, const std::string& imageName);
};

#pragma once

#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/InterfaceBindings.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/View.h"

// The bar items the article screens share: loading their interface files with a screen as
// owner, and the left item of a back or home button beside the screen's title.
class ArticleBarItems {
public:
    static constexpr const char* kLeftInterface = "ArticleViewControllerLeftBarItem";
    static constexpr const char* kRightInterface = "ArticleViewControllerRightBarItem";

    // Logs and answers false when the file cannot be loaded.
    static bool load(const std::string& name, ui::InterfaceOwner& owner);
    // The button gets the image at its own size, the label the title look and the text, and
    // the view becomes the item's left bar button.
    static void setupLeftItem(ui::NavigationItem& item, const std::shared_ptr<ui::View>& backButtonView,
                              ui::Button* backButton, ui::Label* title, const std::string& imageName,
                              const std::string& text);
};

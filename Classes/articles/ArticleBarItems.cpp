/*
 * Loads interface files for the article screens and dresses the left bar item. Loading with a
 * screen as owner is what fills that screen's outlets, so load has to run before the screen hands
 * those outlets to setupLeftItem.
 */
#include "articles/ArticleBarItems.h"

#include "articles/ContentListLook.h"
#include "core/Log.h"
#include "ui/BarButtonItem.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"

bool ArticleBarItems::load(const std::string& name, ui::InterfaceOwner& owner) {
    auto loaded = ui::InterfaceLoader::load(name, &owner);
    if (!loaded) core::Log::error(loaded.error().description());
    return static_cast<bool>(loaded);
}

void ArticleBarItems::setupLeftItem(ui::NavigationItem& item, const std::shared_ptr<ui::View>& backButtonView,
                                    ui::Button* backButton, ui::Label* title, const std::string& imageName,
                                    const std::string& text) {
    // Each part is optional: a null button, label or view is passed over and the others are still
    // set up. When the named image is not found, the button keeps its look and frame.
    if (backButton) {
        if (auto image = ui::NamedImages::image(imageName)) {
            backButton->setBackgroundImage(image, ui::ControlStateNormal);
            gfx::Rect frame = backButton->frame();
            frame.size = image->size();
            backButton->setFrame(frame);
        }
    }
    if (title) {
        ContentListLook::styleTitleLabel(*title);
        title->setText(text);
    }
    if (backButtonView) item.setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backButtonView));
}

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gfx/Image.h"
#include "ui/BarView.h"
#include "ui/NavigationItem.h"

namespace ui {

class Button;
class Label;

// The bar across the top of a navigation controller (or standing alone): a stack of items, of
// which it shows the top one's title and buttons, and a back button titled after the item below.
class NavigationBar : public BarView {
public:
    NavigationBar();
    explicit NavigationBar(const gfx::Rect& frame);

    std::string className() const override { return "NavigationBar"; }

    const std::vector<std::shared_ptr<NavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<NavigationItem>> items, bool animated = false);
    void pushNavigationItem(const std::shared_ptr<NavigationItem>& item, bool animated = false);
    std::shared_ptr<NavigationItem> popNavigationItem(bool animated = false);
    std::shared_ptr<NavigationItem> topItem() const;
    std::shared_ptr<NavigationItem> backItem() const;
    // The back button's title: the back item's own back button title, else its title, else "Back".
    std::string backButtonTitle() const;
    const std::shared_ptr<Button>& backButton() const { return backButton_; }

    // A back-button tap; the navigation controller pops. Without a handler the bar pops its item.
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

    const std::shared_ptr<gfx::Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<gfx::Image> image);

    void itemChanged(const NavigationItem& item);

    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void showTopItem();

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<Label> titleLabel_;
    std::function<void()> backAction_;
    std::shared_ptr<gfx::Image> backgroundImage_;
};

}  // namespace ui

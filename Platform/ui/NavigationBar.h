#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "gfx/Image.h"
#include "ui/NavigationItem.h"
#include "ui/View.h"

namespace ui {

class Button;
class Label;

enum class BarStyle { Default, Black, BlackTranslucent };

// The bar across the top of a navigation controller (or standing alone): a stack of items, of
// which it shows the top one's title and buttons, and a back button titled after the item below.
class NavigationBar : public View {
public:
    static constexpr double kHeight = 44;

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

    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style);
    const gfx::Color& tintColor() const { return tintColor_; }
    void setTintColor(const gfx::Color& color);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }
    const std::shared_ptr<gfx::Image>& backgroundImage() const { return backgroundImage_; }
    void setBackgroundImage(std::shared_ptr<gfx::Image> image);

    void itemChanged(const NavigationItem& item);

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    bool setProperty(const std::string& name, const core::Value& value, std::string& error) override;

private:
    void showTopItem();

    std::vector<std::shared_ptr<NavigationItem>> items_;
    std::vector<std::shared_ptr<View>> shown_;
    std::shared_ptr<Button> backButton_;
    std::shared_ptr<Label> titleLabel_;
    std::function<void()> backAction_;
    BarStyle barStyle_ = BarStyle::Default;
    gfx::Color tintColor_ = gfx::Color(0.43, 0.52, 0.64);
    bool translucent_ = false;
    std::shared_ptr<gfx::Image> backgroundImage_;
};

}  // namespace ui

#pragma once

#include <memory>
#include <string>

#include "ui/BarButtonItem.h"
#include "ui/InterfaceObject.h"

namespace ui {

class NavigationBar;
class View;

// What a navigation bar shows for one screen: a title or title view, left and right items, and
// the back item that the next screen's bar shows to return here.
class NavigationItem : public InterfaceObject {
public:
    NavigationItem() = default;
    explicit NavigationItem(std::string title) : title_(std::move(title)) {}

    std::string className() const override { return "NavigationItem"; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::shared_ptr<View>& titleView() const { return titleView_; }
    void setTitleView(std::shared_ptr<View> view);
    const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
    void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
    void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated = false);
    const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // The bar showing this item, told of changes.
    void setBar(const std::shared_ptr<NavigationBar>& bar);
    std::shared_ptr<NavigationBar> bar() const { return bar_.lock(); }

    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    void changed();

    std::string title_;
    std::shared_ptr<View> titleView_;
    std::shared_ptr<BarButtonItem> left_;
    std::shared_ptr<BarButtonItem> right_;
    std::shared_ptr<BarButtonItem> back_;
    bool hidesBackButton_ = false;
    std::weak_ptr<NavigationBar> bar_;
};

}  // namespace ui

/*
 * Declares a view that is data source and delegate of its own table, so rows, heights and taps are
 * answered from one item list. Setting the items and reloading the table are separate steps, and
 * the caller has to do both, in that order.
 */
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "persons/AIIPhoneSearchDelegate.h"
#include "persons/AIPersonCell.h"
#include "persons/APPerson.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/View.h"

// The person picker's search results: a table of persons (and message rows), covered by a dark
// overlay button while the search text is too short.
class AIPersonSearchView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    using Item = std::variant<std::shared_ptr<APPerson>, std::string>;
    // Taken from the cell class, so the view and the cells it dequeues cannot disagree on the
    // identifier.
    static constexpr const char* kCellIdentifier = AIPersonCell::kIdentifier;

    static std::shared_ptr<AIPersonSearchView> initWithDefaultSetupWithDelegate(
        const std::shared_ptr<AIIPhoneSearchDelegate>& delegate);
    // Public so that std::make_shared can reach it, but it sets just the frame: no table, no
    // delegate.
    AIPersonSearchView();

    std::string className() const override { return "AIPersonSearchView"; }

    // Null once the delegate is gone; callers test the result before using it.
    std::shared_ptr<AIIPhoneSearchDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::Button>& footerButton() const { return footerButton_; }
    void setFooterButton(std::shared_ptr<ui::Button> button);
    const std::shared_ptr<ui::ImageView>& backGroundImage() const { return backGroundImage_; }
    void makeBackgroundImage();
    // The overlay (true) or the result list (false).
    void showFooter(bool show);
    bool isFooterShowing() const;
    const std::vector<Item>& searchContentArray() const { return searchContentArray_; }
    // Replaces the items without touching the table. Until reloadTableView runs, the table may
    // still ask for rows of the old list, which the row methods guard against by checking the
    // index.
    void setSearchContentArray(std::vector<Item> items) { searchContentArray_ = std::move(items); }
    void reloadTableView();

    // No items means no section at all, and one section otherwise. With three items the table has
    // one section of three rows.
    std::size_t numberOfSectionsInTableView(ui::TableView&) override { return searchContentArray_.empty() ? 0 : 1; }
    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) override { return searchContentArray_.size(); }
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return 60; }
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void scrollViewWillBeginDragging(ui::ScrollView& scrollView) override;

private:
    // Weak because the delegate may own this view, as the person picker does.
    std::weak_ptr<AIIPhoneSearchDelegate> delegate_;
    std::vector<Item> searchContentArray_;
    std::shared_ptr<ui::TableView> tableView_;
    // Kept here as well as in the table, so the button survives the switch to the result look,
    // where the shadow replaces it as footer.
    std::shared_ptr<ui::Button> footerButton_;
    std::shared_ptr<ui::ImageView> backGroundImage_;
    std::shared_ptr<ui::ImageView> footerShadow_;
};

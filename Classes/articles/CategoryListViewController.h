/*
 * Declares the category screen, which is its own table's data source and delegate, the category
 * model's listener, the search bar's delegate and the delegate of the article list it opens. The
 * set-up call supplies the addresses and starts the download; the view methods and model callbacks
 * then work on the same model, widgets and failure flag. Widgets may be missing until the
 * interface is bound, while the model and search bar exist from the set-up call on.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "articles/ArticleListViewControllerDelegate.h"
#include "articles/CategoryListModel.h"
#include "articles/CategoryListModelDelegate.h"
#include "articles/CategoryListTableViewCell.h"
#include "shell/AIBaseViewController.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"

// A forward declaration is enough for the shared_ptr below; the source file includes the full
// class where it makes and uses one.
class ArticleListViewController;

// The article site's categories; a tapped one opens its articles in the one article list
// this screen keeps for all of them.
class CategoryListViewController : public AIBaseViewController,
                                   public ui::TableViewDataSource,
                                   public ui::TableViewDelegate,
                                   public CategoryListModelDelegate,
                                   public ArticleListViewControllerDelegate,
                                   public ui::SearchBarDelegate {
public:
    static constexpr double kRowHeight = 44;

    CategoryListViewController() = default;
    ~CategoryListViewController() override;

    std::string className() const override { return "CategoryListViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Starts a new download at each call, even for an unchanged address, and replaces the model,
    // so do not hold on to an earlier categoryListModel() and expect this screen to follow it.
    void setURLStringTitleTrackingSubPathSearchURL(const std::optional<std::string>& address, const std::string& title,
                                                   const std::optional<std::string>& trackingSubPath,
                                                   const std::optional<std::string>& searchURL);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void categoryListReady() override;
    void categoriesDownloadFailed() override {}
    void downloadFailed() override;
    // Closes what was pushed above this screen; back() is the way to close this screen.
    void popViewController() override;
    void pressedbackButton(ui::InterfaceObject& sender);
    void back();

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // The same height for all rows, so the table need not build a cell to measure it.
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

    // Null when no delegate was set or when it has been destroyed.
    std::shared_ptr<ArticleListViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ArticleListViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::optional<std::string>& blogURL() const { return blogURL_; }
    const std::optional<std::string>& trackingSubPath() const { return trackingSubPath_; }
    const std::optional<std::string>& searchPageURL() const { return searchPageURL_; }
    const std::shared_ptr<CategoryListModel>& categoryListModel() const { return categoryListModel_; }
    // Null until the set-up call has made it; selecting a row relies on it being there.
    const std::shared_ptr<ArticleListViewController>& articleListViewController() const { return articleListViewController_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    const std::shared_ptr<ui::Label>& leftTitleLable() const { return leftTitleLable_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }
    // True from a failed fetch until the next set-up call clears it.
    bool hasFailed() const { return failed_; }

private:
    std::optional<std::string> blogURL_;
    // Passed to the screen tracking when a category is opened.
    std::optional<std::string> trackingSubPath_;
    // Not used for a search here but handed on to the article list with the chosen category.
    std::optional<std::string> searchPageURL_;
    std::shared_ptr<CategoryListModel> categoryListModel_;
    // Strong, so the list survives being popped and can be reused for the next category. It gets
    // this screen as its delegate.
    std::shared_ptr<ArticleListViewController> articleListViewController_;
    // Held here as well as by the table, because it is made before a table need exist.
    std::shared_ptr<ui::SearchBar> searchBar_;
    // Weak, so that an opener which keeps this screen and is also its delegate does not form a
    // cycle with it.
    std::weak_ptr<ArticleListViewControllerDelegate> delegate_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::Label> bannerTitleLabel_;
    std::shared_ptr<CategoryListTableViewCell> categoryListTableViewCell_;
    std::shared_ptr<ui::View> backButtonView_;
    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<ui::Label> leftTitleLable_;
    // Lets a failure that comes before the view has loaded still hide the table and show the error
    // text later.
    bool failed_ = false;
};

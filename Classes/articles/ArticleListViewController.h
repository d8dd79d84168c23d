/*
 * Declares the article list screen, which is at once the model's listener, the table's data source
 * and delegate, the search bar's delegate and the delegate of the article page it opens. It owns
 * its model and the last opened page, while the model points back only weakly, so they do not keep
 * each other alive. Rows and texts are read from the model on demand and not copied here.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "articles/ArticleListModel.h"
#include "articles/ArticleListModelDelegate.h"
#include "articles/ArticleListTableViewCell.h"
#include "articles/ArticleListViewControllerDelegate.h"
#include "articles/ArticleViewControllerDelegate.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// Only shared pointers to the page are held here, so the declaration is enough; the source file
// includes the full class.
class ArticleViewController;

// The articles of one RSS feed, with a search bar when the opener gave a search template. A
// tapped row opens the article page.
class ArticleListViewController : public ui::ViewController,
                                  public ArticleListModelDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public ui::SearchBarDelegate,
                                  public ArticleViewControllerDelegate {
public:
    static constexpr const char* kLeftBarItemInterface = "ArticleViewControllerLeftBarItem";
    // Given for each row whatever the length of its text, so a long description does not make its
    // row taller.
    static constexpr double kRowHeight = 80;

    // A new screen has no model and shows no rows until setURLStringWithTitleWithSearchURL is
    // called.
    ArticleListViewController() = default;
    ~ArticleListViewController() override;

    std::string className() const override { return "ArticleListViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // Replaces the model with one for the address and starts its download.
    void setURLStringWithTitleWithSearchURL(const std::string& address, const std::string& title,
                                            const std::optional<std::string>& searchURL);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void dataIsReady() override;
    // The model asks this before it calls dataIsReady, and the base class answers false. Without
    // this override a finished download would never reach the screen.
    bool implementsDataIsReady() const override { return true; }
    void dataDidFail(const core::Error& error) override;
    // Overrides the article page's delegate method; the page calls it when its back button is
    // pressed.
    void popViewController() override;
    void pressedbackButton(ui::InterfaceObject& sender);
    // Does nothing while the label or the model is missing.
    void setupBannerLabels();

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void searchBarSearchButtonClicked(ui::SearchBar& bar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

    // Null until an address has been set, and a different object after each search.
    const std::shared_ptr<ArticleListModel>& articleListModel() const { return articleListModel_; }
    const std::string& titleString() const { return titleString_; }
    const std::optional<std::string>& searchPageURL() const { return searchPageURL_; }
    const std::shared_ptr<ArticleViewController>& articleViewController() const { return articleViewController_; }
    std::shared_ptr<ArticleListViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ArticleListViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    const std::shared_ptr<ui::Label>& bannerTitleLabel() const { return bannerTitleLabel_; }
    const std::shared_ptr<ui::Label>& leftTitleLable() const { return leftTitleLable_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }

private:
    // Shared by success and failure, so that both end the screen's own indicator and the app-wide
    // one.
    void stopLoading();

    // Replaced as a whole for each new address and never reused for another feed.
    std::shared_ptr<ArticleListModel> articleListModel_;
    std::string titleString_;
    // No value means that the list offers no search.
    std::optional<std::string> searchPageURL_;
    std::shared_ptr<ArticleViewController> articleViewController_;
    // Weak because an opener may hold this list strongly, as the article page does in openedList_;
    // a strong pointer back would keep both alive.
    std::weak_ptr<ArticleListViewControllerDelegate> delegate_;
    // This and the next four are outlets of the screen's own interface and are null before it is
    // loaded.
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::Label> bannerTitleLabel_;
    std::shared_ptr<ArticleListTableViewCell> articleListTableViewCell_;
    // The three left bar outlets come from a separate interface file, loaded in viewDidLoad.
    std::shared_ptr<ui::View> backButtonView_;
    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<ui::Label> leftTitleLable_;
    // Made in code by viewDidLoad and not bound as an outlet, so it is null before then.
    std::shared_ptr<ui::SearchBar> searchBar_;
};

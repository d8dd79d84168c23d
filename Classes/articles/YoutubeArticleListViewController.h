/*
 * Declares the screen that joins the feed model, the table and the search bar by acting as the
 * delegate of all three. It has state before its view exists: the title label comes with the
 * constructor and the model with setURLStringWithTitle, while the outlets wait for the interface.
 * The answer of the feed and the loading of the view may therefore come in either order.
 */
#pragma once

#include <memory>
#include <string>

#include "articles/YoutubeArticleListCell.h"
#include "articles/YoutubeArticleListModel.h"
#include "articles/YoutubeArticleListModelDelegate.h"
#include "articles/YoutubeArticleListViewControllerDelegate.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Label.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

// The videos of one feed with their thumbnails, dates and descriptions; a tapped video opens
// its video page. Openers make it plainly, call setURLStringWithTitle and setDelegate, and
// push it.
class YoutubeArticleListViewController : public ui::ViewController,
                                         public ui::SearchBarDelegate,
                                         public YoutubeArticleListModelDelegate,
                                         public ui::TableViewDataSource,
                                         public ui::TableViewDelegate {
public:
    // The same for each row: the description is capped at 28, so a long text needs no taller row.
    static constexpr double kRowHeight = 70;

    YoutubeArticleListViewController();
    ~YoutubeArticleListViewController() override;

    std::string className() const override { return "YoutubeArticleListViewController"; }
    // Ties outlets to members by name, so renaming one in the interface file needs the same change
    // here.
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // The title of the bar; a new model for the feed address, started at once.
    void setURLStringWithTitle(const std::string& address, const std::string& title);

    // Wires up the table and the bars, then either shows an answer that is already there or starts
    // the spinner.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void dataIsReady() override;
    // The model asks this before it calls dataIsReady; with the base class's false the screen
    // would not hear that the feed was read.
    bool implementsDataIsReady() const override { return true; }
    // Can come before dataIsReady; when the table has no row for the item, the call changes
    // nothing.
    void imageIsReadyForItem(const std::shared_ptr<YoutubeItem>& item) override;
    // The home button: closes the list through its delegate.
    void popViewController();

    std::size_t tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void searchBarSearchButtonClicked(ui::SearchBar&) override {}
    void searchBarCancelButtonClicked(ui::SearchBar& bar) override;

    std::shared_ptr<YoutubeArticleListViewControllerDelegate> delegate() const { return delegate_.lock(); }
    // Held weakly, so the opener must be kept alive elsewhere; once it is gone, the home button
    // can only dismiss a modal list.
    void setDelegate(std::weak_ptr<YoutubeArticleListViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    // Null until setURLStringWithTitle is called, and replaced by each further call.
    const std::shared_ptr<YoutubeArticleListModel>& youtubeListModel() const { return youtubeListModel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityIndicator() const { return activityIndicator_; }
    const std::shared_ptr<ui::Label>& errorMessageLabel() const { return errorMessageLabel_; }
    const std::shared_ptr<ui::SearchBar>& searchBar() const { return searchBar_; }

private:
    // Spinner off; the list, or the error text when the feed gave no video.
    void showResult();

    std::shared_ptr<YoutubeArticleListModel> youtubeListModel_;
    // True once the current feed has answered, even with nothing; cleared for each new address.
    bool feedAnswered_ = false;
    std::shared_ptr<ui::Label> titleLabel_;
    std::weak_ptr<YoutubeArticleListViewControllerDelegate> delegate_;
    // This and the outlets below are null until the interface is bound, so code that can run
    // earlier has to check them.
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<ui::Label> errorMessageLabel_;
    std::shared_ptr<ui::SearchBar> searchBar_;
    // Holds a freshly loaded row for a moment; moving it out keeps the next row from getting the
    // same cell.
    std::shared_ptr<YoutubeArticleListCell> articleListTableViewCell_;
};

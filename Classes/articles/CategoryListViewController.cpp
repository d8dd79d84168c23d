/*
 * Runs the category screen from download to opened article list. Configuring it starts a fetch
 * through a new model, and the result may arrive before or after the view is loaded, so both the
 * result callbacks and the view methods bring the widgets up to date. The failure flag and the
 * model's list carry the outcome between them. Selecting a row reconfigures the one article list
 * kept here and pushes it; that list closes itself through this screen, while this screen closes
 * through its own delegate.
 */
#include "articles/CategoryListViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "articles/ArticleBarItems.h"
#include "articles/ArticleListViewController.h"
#include "articles/ArticleTracking.h"
#include "articles/ContentListLook.h"
#include "core/Log.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

CategoryListViewController::~CategoryListViewController() {
    // The model can outlive the screen if someone else holds it; clearing the delegate leaves it
    // nobody to report to.
    if (categoryListModel_) categoryListModel_->setDelegate({});
}

void CategoryListViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    // The quoted names are the keys by which the interface finds its members, so the leading
    // underscore here and the spelling of "leftTitleLable" have to stay the same on both sides.
    b.outlet("_tableView", tableView_);
    b.outlet("activityIndicator", activityIndicator_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("bannerTitleLabel", bannerTitleLabel_);
    b.outlet("categoryListTableViewCell", categoryListTableViewCell_);
    b.outlet("backButtonView", backButtonView_);
    b.outlet("backButton", backButton_);
    b.outlet("leftTitleLable", leftTitleLable_);
    b.action("pressedbackButton:", *this, &CategoryListViewController::pressedbackButton);
}

void CategoryListViewController::setURLStringTitleTrackingSubPathSearchURL(
    const std::optional<std::string>& address, const std::string& title, const std::optional<std::string>& trackingSubPath,
    const std::optional<std::string>& searchURL) {
    searchPageURL_ = searchURL;
    trackingSubPath_ = trackingSubPath;
    blogURL_ = address;
    // The title is parked in the navigation item; viewDidLoad reads it from there for the left bar
    // item.
    navigationItem()->setTitle(title);
    auto self = std::dynamic_pointer_cast<CategoryListViewController>(sharedController());
    // Detached before it is replaced: if address A is still loading when B is set, A's late result
    // must not fill or fail the screen that now waits for B.
    if (categoryListModel_) categoryListModel_->setDelegate({});
    // A failure of the former address would otherwise keep the spinner from starting in
    // viewWillAppear.
    failed_ = false;
    categoryListModel_ = std::make_shared<CategoryListModel>();
    // Set before the download starts, so the result finds its listener.
    categoryListModel_->setDelegate(std::static_pointer_cast<CategoryListModelDelegate>(self));
    categoryListModel_->downloadFromURL(address.value_or(""));
    // Made on the first call and reused after that; a later call changes neither the list nor its
    // delegate.
    if (!articleListViewController_) {
        articleListViewController_ = std::make_shared<ArticleListViewController>();
        articleListViewController_->setDelegate(std::static_pointer_cast<ArticleListViewControllerDelegate>(self));
    }
    searchBar_ = ContentListLook::makeSearchBar(320);
    searchBar_->setDelegate(std::static_pointer_cast<ui::SearchBarDelegate>(self));
    // Covers a view that is already loaded. If there is no table yet, viewDidLoad attaches the bar
    // instead.
    if (tableView_) tableView_->setTableHeaderView(searchBar_);
}

void CategoryListViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    if (bannerTitleLabel_) bannerTitleLabel_->setText(rmLocalizedString("CategoryListTitleKey"));
    // Loaded before the set-up below, which is handed the back button view, button and title label
    // bound through bindInterface.
    ArticleBarItems::load(ArticleBarItems::kLeftInterface, *this);
    auto item = navigationItem();
    ArticleBarItems::setupLeftItem(*item, backButtonView_, backButton_.get(), leftTitleLable_.get(), "btn_back.png",
                                   item->title());
    // Cleared after the title was passed on above; doing it earlier would pass an empty title to
    // the left item.
    item->setTitle("");
    if (tableView_) {
        auto self = std::dynamic_pointer_cast<CategoryListViewController>(sharedController());
        ContentListLook::apply(*view(), *tableView_);
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        if (searchBar_) tableView_->setTableHeaderView(searchBar_);
        // A fetch that failed before the view existed had no table to hide and no label to show,
        // so the remembered flag is applied to both here.
        tableView_->setHidden(failed_);
        tableView_->reloadData();  // a result may have come before the view
    }
    if (errorMessageLabel_) {
        errorMessageLabel_->setText(ContentListLook::errorText());
        errorMessageLabel_->setHidden(!failed_);
    }
}

void CategoryListViewController::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    if (searchBar_) searchBar_->setHidden(false);
    // Done on each appearance because back() scrolls to the very top, where the search bar would
    // be in view.
    if (tableView_) ContentListLook::hideHeader(*tableView_);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    // A list that already failed shows its error text, not a spinner.
    if (!failed_ && categoryListModel_ && categoryListModel_->getCategories().empty()) {
        // Reached while no result has come; returning from an article list with categories loaded
        // skips it.
        if (activityIndicator_) activityIndicator_->startAnimating();
        ui::Application::shared().setNetworkActivityIndicatorVisible(true);
    }
    navigationItem()->setTitle("");
}

void CategoryListViewController::viewWillDisappear(bool animated) {
    AIBaseViewController::viewWillDisappear(animated);
    // The indicator belongs to the whole application, so it is switched off on leaving even if the
    // fetch still runs. Coming back switches it on again while the list is empty.
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void CategoryListViewController::categoryListReady() {
    if (activityIndicator_) activityIndicator_->stopAnimating();
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
    // The model has stored its new list by now, so the row count and cells come from it. Without a
    // table nothing is lost: viewDidLoad reloads too.
    if (tableView_) tableView_->reloadData();
}

void CategoryListViewController::downloadFailed() {
    // Kept as state and not just shown, since the view may load or reappear after the failure.
    failed_ = true;
    if (tableView_) tableView_->setHidden(true);
    if (activityIndicator_) {
        activityIndicator_->stopAnimating();
        activityIndicator_->setHidden(true);
    }
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(false);
}

void CategoryListViewController::popViewController() {
    // Answers the article list opened from here by popping the top of this screen's navigation
    // stack. To close the category screen itself, back() asks the delegate.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void CategoryListViewController::pressedbackButton(ui::InterfaceObject&) { back(); }

void CategoryListViewController::back() {
    // The bar is hidden and the table scrolled to its origin before the screen goes;
    // viewWillAppear reverses both if this same controller is shown again.
    if (searchBar_) searchBar_->setHidden(true);
    if (tableView_) tableView_->setContentOffset(gfx::Point(0, 0), false);
    // With the delegate gone the press closes nothing, because this screen does not pop itself.
    if (auto d = delegate()) d->popViewController();
}

std::size_t CategoryListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    return categoryListModel_ ? categoryListModel_->getCategories().size() : 0;
}

std::shared_ptr<ui::TableViewCell> CategoryListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                            ui::IndexPath indexPath) {
    auto cell = ContentListLook::row<CategoryListTableViewCell>(table, *this, categoryListTableViewCell_);
    // The row is below the count given by tableViewNumberOfRowsInSection as long as the list is
    // unchanged; an index past the end would make at() throw.
    cell->configureWithCategory(categoryListModel_->getCategoryAtIndex(indexPath.row));
    return cell;
}

void CategoryListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                          ui::IndexPath indexPath) {
    ContentListLook::colourRow(cell, indexPath.row);
}

void CategoryListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    const auto& category = categoryListModel_->getCategoryAtIndex(indexPath.row);
    // The shared list gets the tapped category's address before it is pushed, as it may still hold
    // the category opened last. Its title is this screen's left label text, since the navigation
    // item's title has been cleared.
    articleListViewController_->setURLStringWithTitleWithSearchURL(
        category->articleListURL(), leftTitleLable_ ? leftTitleLable_->text() : std::string(), searchPageURL_);
    articleListViewController_->view();
    trackArticleScreen(trackingSubPath_, "/Artikkelliste");
    if (auto navigation = navigationController()) navigation->pushViewController(articleListViewController_, true);
    // Removes the selection without animation, so the row is not still marked on return.
    table.deselectRowAtIndexPath(indexPath, false);
}

void CategoryListViewController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
    ContentListLook::endSearch(bar, tableView_.get());
}

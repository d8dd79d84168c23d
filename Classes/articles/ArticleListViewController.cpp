/*
 * Shows the articles of one feed and moves between loading, list and error states as the model
 * reports back. An opener calls setURLStringWithTitleWithSearchURL, which starts the download;
 * viewDidLoad then builds the bar item, search bar and table, and dataIsReady or dataDidFail
 * decides what is visible. A search goes through the same entry method with a new address,
 * replacing the model on the same screen. Outlets are null until the interface is loaded, which is
 * why most uses test them first.
 */
#include "articles/ArticleListViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "articles/ArticleBarItems.h"
#include "articles/ArticleSearchURL.h"
#include "articles/ArticleViewController.h"
#include "articles/ContentListLook.h"
#include "core/Format.h"
#include "core/Log.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"

ArticleListViewController::~ArticleListViewController() {
    if (articleListModel_) articleListModel_->setDelegate({});
}

void ArticleListViewController::bindInterface(ui::InterfaceBindings& b) {
    ui::ViewController::bindInterface(b);
    b.outlet("_tableView", tableView_);
    b.outlet("activityIndicator", activityIndicator_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("bannerTitleLabel", bannerTitleLabel_);
    b.outlet("articleListTableViewCell", articleListTableViewCell_);
    b.outlet("backButtonView", backButtonView_);
    b.outlet("backButton", backButton_);
    b.outlet("leftTitleLable", leftTitleLable_);
    b.action("pressedbackButton:", *this, &ArticleListViewController::pressedbackButton);
}

// May be called before the view exists: the outlets are then null and only the model and strings
// are set, with viewDidLoad doing the visible part later.
void ArticleListViewController::setURLStringWithTitleWithSearchURL(const std::string& address, const std::string& title,
                                                                   const std::optional<std::string>& searchURL) {
    titleString_ = title;
    searchPageURL_ = searchURL;
    // The old model is cut off first, so a late answer to an earlier address cannot change the
    // screen.
    if (articleListModel_) articleListModel_->setDelegate({});
    articleListModel_ = std::make_shared<ArticleListModel>(core::URL::parse(address));
    // The delegate has to be in place before the download starts, or its result could go unheard.
    articleListModel_->setDelegate(std::dynamic_pointer_cast<ArticleListModelDelegate>(sharedController()));
    articleListModel_->startDownload();
    // The new model has no channel yet and counts 0 rows. Without this reload the table could
    // still ask for rows of the old list, and articleAtIndex would then reach into a null channel.
    if (tableView_) tableView_->reloadData();
    if (activityIndicator_) activityIndicator_->startAnimating();
}

void ArticleListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<ArticleListViewController>(sharedController());
    if (bannerTitleLabel_) bannerTitleLabel_->setHidden(true);
    if (activityIndicator_) activityIndicator_->startAnimating();
    ui::Application::shared().setNetworkActivityIndicatorVisible(true);
    // Fills backButtonView_, backButton_ and leftTitleLable_ with this screen as owner, so it must
    // precede setupLeftItem.
    ArticleBarItems::load(ArticleBarItems::kLeftInterface, *this);
    ArticleBarItems::setupLeftItem(*navigationItem(), backButtonView_, backButton_.get(), leftTitleLable_.get(),
                                   "btn_back.png", titleString_);
    searchBar_ = ContentListLook::makeSearchBar(view()->bounds().width());
    searchBar_->setDelegate(std::static_pointer_cast<ui::SearchBarDelegate>(self));
    if (tableView_) {
        ContentListLook::apply(*view(), *tableView_);
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    if (errorMessageLabel_) errorMessageLabel_->setText(ContentListLook::errorText());
    // Without a search template the bar is still created, but it is hidden and the table gets no
    // header.
    searchBar_->setHidden(!searchPageURL_);
    if (tableView_) tableView_->setTableHeaderView(searchPageURL_ ? searchBar_ : nullptr);
}

void ArticleListViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Repeated on each appearance, so it also applies when the person comes back from an article.
    if (tableView_) ContentListLook::hideHeader(*tableView_);
}

void ArticleListViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // The sign is shared by the whole app, so it is put out on leaving. The download itself is not
    // stopped here.
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

// The banner stays hidden from viewDidLoad until a feed has been read, since the title comes from
// the channel.
void ArticleListViewController::setupBannerLabels() {
    if (!bannerTitleLabel_ || !articleListModel_) return;
    bannerTitleLabel_->setText(articleListModel_->listTitle());
    bannerTitleLabel_->setHidden(false);
}

void ArticleListViewController::stopLoading() {
    if (activityIndicator_) activityIndicator_->stopAnimating();
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void ArticleListViewController::dataIsReady() {
    setupBannerLabels();
    stopLoading();
    // A feed that was read but holds no items ends up like a failed one: table hidden, error text
    // shown. With one item or more the table is shown again, which also undoes the hiding after an
    // earlier failure.
    const bool any = articleListModel_ && articleListModel_->numberOfArticles() > 0;
    if (tableView_) tableView_->setHidden(!any);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(any);
    if (any && tableView_) tableView_->reloadData();
}

void ArticleListViewController::dataDidFail(const core::Error&) {
    stopLoading();
    if (tableView_) tableView_->setHidden(true);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(false);
}

// Serves two callers: the list's own back button, and an opened article page, which calls it as
// its delegate. Either way the topmost screen goes, so an article on top is popped and the list
// below it stays.
void ArticleListViewController::popViewController() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void ArticleListViewController::pressedbackButton(ui::InterfaceObject&) { popViewController(); }

std::size_t ArticleListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    return articleListModel_ ? articleListModel_->numberOfArticles() : 0;
}

std::shared_ptr<ui::TableViewCell> ArticleListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                           ui::IndexPath indexPath) {
    auto cell = ContentListLook::row<ArticleListTableViewCell>(table, *this, articleListTableViewCell_);
    // articleAtIndex needs an index below numberOfArticles. That holds because the row count comes
    // from the same model and the table is reloaded whenever the model is replaced.
    cell->configureWithRssItem(articleListModel_->articleAtIndex(indexPath.row));
    return cell;
}

void ArticleListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                         ui::IndexPath indexPath) {
    ContentListLook::colourRow(cell, indexPath.row);
}

void ArticleListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    const auto& item = articleListModel_->articleAtIndex(indexPath.row);
    // A new page is made for each tap and replaces the one held from the last tap.
    articleViewController_ = std::make_shared<ArticleViewController>();
    articleViewController_->setDelegate(std::dynamic_pointer_cast<ArticleViewControllerDelegate>(sharedController()));
    // The page gets the title shown in the bar, or titleString_ when there is no label. The two
    // false flags give it a back image instead of a home image and no categories button. An item
    // without a link passes an empty address.
    articleViewController_->setURLStringTitle(item->link() ? item->link()->absoluteString() : std::string(),
                                              leftTitleLable_ ? leftTitleLable_->text() : titleString_, false, false,
                                              std::nullopt, std::nullopt, searchPageURL_);
    if (auto navigation = navigationController()) navigation->pushViewController(articleViewController_, true);
    table.deselectRowAtIndexPath(indexPath, false);
}

void ArticleListViewController::searchBarSearchButtonClicked(ui::SearchBar& bar) {
    const std::string typed = bar.text();
    // With a template ending in "q=%@" and the text "a&b", the address ends in "q=a%26b" and the
    // new title ends in ": a&b". A template without "%@" gives no address, so the current list
    // stays. The template is passed on again, so a further search starts from it and not from the
    // last result.
    if (searchPageURL_)
        if (auto address = articleSearchURL(*searchPageURL_, typed))
            setURLStringWithTitleWithSearchURL(*address, core::format("%@: %@", rmLocalizedString("Søk"), typed),
                                               searchPageURL_);
    // Runs whether or not a search was started, so the bar is left in the same state after both
    // buttons.
    searchBarCancelButtonClicked(bar);
}

void ArticleListViewController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
    ContentListLook::endSearch(bar, tableView_.get());
}

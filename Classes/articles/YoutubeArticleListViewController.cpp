/*
 * Shows a feed's videos as table rows and follows the model's answers. setURLStringWithTitle
 * starts the load, possibly before the view exists; feedAnswered_ remembers an early answer, so
 * that viewDidLoad can show it, while a later one is shown by dataIsReady. Rows read their items
 * from the model when the table asks, and a thumbnail that arrives afterwards is put into the row
 * directly.
 */
#include "articles/YoutubeArticleListViewController.h"

#include "articles/ArticleTracking.h"
#include "articles/ContentListLook.h"
#include "articles/YoutubeWebViewController.h"
#include "shell/AIBaseViewController.h"
#include "ui/Application.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"

// The label is made here and not in viewDidLoad because setURLStringWithTitle may write to it
// before the view loads.
YoutubeArticleListViewController::YoutubeArticleListViewController()
    : titleLabel_(ContentListLook::makeBarTitleLabel()) {}

// A feed or a thumbnail that arrives later reaches nobody.
YoutubeArticleListViewController::~YoutubeArticleListViewController() {
    if (youtubeListModel_) youtubeListModel_->setDelegate({});
}

void YoutubeArticleListViewController::bindInterface(ui::InterfaceBindings& b) {
    ui::ViewController::bindInterface(b);
    b.outlet("_tableView", tableView_);
    b.outlet("activityIndicator", activityIndicator_);
    b.outlet("errorMessageLabel", errorMessageLabel_);
    b.outlet("_searchBar", searchBar_);
    // Filled anew each time a row is loaded from its interface file; ContentListLook::row empties
    // it again.
    b.outlet("articleListTableViewCell", articleListTableViewCell_);
}

void YoutubeArticleListViewController::setURLStringWithTitle(const std::string& address, const std::string& title) {
    navigationItem()->setTitle(title);
    titleLabel_->setText(title);
    // The previous model may still be loading; without its delegate, its results cannot reach the
    // new list.
    if (youtubeListModel_) youtubeListModel_->setDelegate({});
    feedAnswered_ = false;
    youtubeListModel_ = std::make_shared<YoutubeArticleListModel>(core::URL::parse(address));
    // The model holds the screen weakly, so the two do not keep each other alive.
    youtubeListModel_->setDelegate(std::dynamic_pointer_cast<YoutubeArticleListModelDelegate>(sharedController()));
    youtubeListModel_->startDownload();
    // The new model is still empty, so the old rows go at once and none of their indexes can reach
    // itemAtIndex, which throws past the end.
    if (tableView_) tableView_->reloadData();
}

void YoutubeArticleListViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    auto self = std::dynamic_pointer_cast<YoutubeArticleListViewController>(sharedController());
    // The button's action holds the screen weakly, so the screen is not kept alive by its own
    // button.
    std::weak_ptr<YoutubeArticleListViewController> weak = self;
    auto item = navigationItem();
    item->setLeftBarButtonItem(AIBaseViewController::barButtonItemWithImage(
        nullptr, ui::NamedImages::image("btn_home.png"), [weak] {
            if (auto screen = weak.lock()) screen->popViewController();
        }));
    // The title set earlier by setURLStringWithTitle is read back from the navigation item, so
    // styling the label keeps its text.
    ContentListLook::styleCentredTitleLabel(*titleLabel_, item->title());
    item->setTitleView(titleLabel_);
    if (searchBar_) {
        ContentListLook::styleSearchBar(*searchBar_);
        searchBar_->setDelegate(std::static_pointer_cast<ui::SearchBarDelegate>(self));
    }
    if (tableView_) {
        ContentListLook::apply(*view(), *tableView_);
        // As the table's header the bar scrolls with the rows, which lets hideHeader move it out
        // of sight.
        tableView_->setTableHeaderView(searchBar_);
        tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        tableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    if (errorMessageLabel_) errorMessageLabel_->setText(ContentListLook::errorText());
    // The feed may have answered before the view was wanted.
    if (feedAnswered_) {
        showResult();
        // Starting the spinner now would leave it running, as this feed sends no second
        // dataIsReady to stop it.
        return;
    }
    if (activityIndicator_) activityIndicator_->startAnimating();
    ui::Application::shared().setNetworkActivityIndicatorVisible(true);
}

void YoutubeArticleListViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    // Done at each appearance, so the search bar is out of sight again after a return from a video
    // page.
    if (tableView_) ContentListLook::hideHeader(*tableView_);
}

void YoutubeArticleListViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    // The indicator belongs to the whole application, so it goes off with the screen even if the
    // feed is still loading.
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
}

void YoutubeArticleListViewController::dataIsReady() {
    // Means answered, not succeeded: a failed fetch arrives here too, with no entries in the
    // model.
    feedAnswered_ = true;
    if (isViewLoaded()) showResult();
}

void YoutubeArticleListViewController::showResult() {
    if (activityIndicator_) activityIndicator_->stopAnimating();
    ui::Application::shared().setNetworkActivityIndicatorVisible(false);
    const bool any = youtubeListModel_ && youtubeListModel_->numberOfArticles() > 0;
    // List and error text exclude each other: with 0 videos the list is hidden and the text shown,
    // with 1 or more the reverse.
    if (tableView_) tableView_->setHidden(!any);
    if (errorMessageLabel_) errorMessageLabel_->setHidden(any);
    if (any && tableView_) tableView_->reloadData();
}

void YoutubeArticleListViewController::imageIsReadyForItem(const std::shared_ptr<YoutubeItem>& item) {
    // An item's index is its row, because the parser numbers the kept entries from 0: the third
    // one has index 2 and sits in row 2.
    if (!tableView_ || !item) return;
    // Rows built later take the image from their item.
    auto cell = std::dynamic_pointer_cast<YoutubeArticleListCell>(
        tableView_->cellForRowAtIndexPath(ui::IndexPath::forRow(item->itemIndex(), 0)));
    if (cell && cell->videoImage()) cell->videoImage()->setImage(item->videoImage());
}

void YoutubeArticleListViewController::popViewController() {
    // A list shown modally dismisses itself; the opener is told in either case, so it can remove a
    // pushed list.
    if (presentingViewController()) dismissModalViewControllerAnimated(true);
    if (auto opener = delegate()) opener->popViewController();
}

std::size_t YoutubeArticleListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    return youtubeListModel_ ? youtubeListModel_->numberOfArticles() : 0;
}

std::shared_ptr<ui::TableViewCell> YoutubeArticleListViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& table, ui::IndexPath indexPath) {
    auto cell = ContentListLook::row<YoutubeArticleListCell>(table, *this, articleListTableViewCell_);
    // The model needs no null check here, because without one the table is told that there are 0
    // rows.
    cell->configureWithItem(*youtubeListModel_->itemAtIndex(indexPath.row));
    return cell;
}

void YoutubeArticleListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                ui::IndexPath indexPath) {
    // Coloured by position at display time, so a reused row takes the shade of its new place: row
    // 0 the lighter one, row 1 the background grey.
    ContentListLook::colourRow(cell, indexPath.row);
}

void YoutubeArticleListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    trackArticleScreen(std::string("/Feed"), "/YouTubeliste/Video");
    auto page = std::make_shared<YoutubeWebViewController>(youtubeListModel_->itemAtIndex(indexPath.row));
    if (auto navigation = navigationController()) navigation->pushViewController(page, true);
    table.deselectRowAtIndexPath(indexPath, true);
}

void YoutubeArticleListViewController::searchBarCancelButtonClicked(ui::SearchBar& bar) {
    ContentListLook::endSearch(bar, tableView_.get());
}

/*
 * Switches one table between two looks: a full-size button as its footer over a dark background,
 * or the result rows over a background picture. Use the static factory, since the plain
 * constructor leaves the table null. After that the caller sets the button and the background,
 * chooses the look with showFooter, and calls reloadTableView after each change of the items. Taps
 * and drags go to the weakly held delegate.
 */
#include "persons/AIPersonSearchView.h"

#include "persons/AIPersonCell.h"
#include "ui/NamedImages.h"
#include "ui/TableViewCell.h"

// Starts 44 points down and is 416 high, so it ends at 460 and leaves the strip above it
// uncovered.
AIPersonSearchView::AIPersonSearchView() : ui::View(gfx::Rect(0, 44, 320, 416)) {}

std::shared_ptr<AIPersonSearchView> AIPersonSearchView::initWithDefaultSetupWithDelegate(
    const std::shared_ptr<AIIPhoneSearchDelegate>& delegate) {
    // The view must already be owned by a shared pointer here, because it is passed to the table
    // as data source and delegate; a constructor could not supply that pointer.
    auto view = std::make_shared<AIPersonSearchView>();
    view->setBackgroundColor(gfx::Color::clear());
    // Fully transparent at first, so the view stays unseen until its user raises the alpha.
    view->setAlpha(0);
    view->tableView_ = std::make_shared<ui::TableView>(gfx::Rect(0, 0, 320, 416));
    view->tableView_->setDataSource(view);
    view->tableView_->setDelegate(view);
    view->tableView_->setSeparatorColor(gfx::Color(0.863, 0.863, 0.863, 1));
    view->addSubview(view->tableView_);
    // Not added as a subview: it becomes the table's footer once showFooter(false) runs.
    view->footerShadow_ = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvTableBottomShadow.png"));
    view->delegate_ = delegate;
    return view;
}

void AIPersonSearchView::setFooterButton(std::shared_ptr<ui::Button> button) {
    footerButton_ = std::move(button);
    // As large as the table, so that as its footer the button fills the visible area.
    if (footerButton_) footerButton_->setFrame(gfx::Rect(0, 0, 320, 416));
}

void AIPersonSearchView::makeBackgroundImage() {
    // Detach the old picture first; once the pointer is replaced, nothing here could remove it.
    // The new one is put in place by showFooter(false).
    if (backGroundImage_) backGroundImage_->removeFromSuperview();
    backGroundImage_ = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvGalleryBkg.png"));
    backGroundImage_->setFrame(gfx::Rect(0, 0, 320, 416));
}

void AIPersonSearchView::showFooter(bool show) {
    if (!tableView_) return;
    if (show) {
        tableView_->setScrollEnabled(false);
        tableView_->setTableFooterView(footerButton_);
        // Undoes the negative bottom inset that the result look sets.
        tableView_->setContentInset(gfx::EdgeInsets{});
        tableView_->setTableHeaderView(nullptr);
        tableView_->setBackgroundColor(gfx::Color(0, 0, 0, 0.7));
        if (backGroundImage_) backGroundImage_->removeFromSuperview();
        return;
    }
    tableView_->setScrollEnabled(true);
    tableView_->setTableFooterView(footerShadow_);
    const double shadow = footerShadow_ ? footerShadow_->frame().size.height : 0;
    // Takes the shadow's height off the scrollable length: a shadow 10 high gives a bottom inset
    // of -10, so the list ends at its last row with the shadow beyond it.
    tableView_->setContentInset(gfx::EdgeInsets{0, 0, -shadow, 0});
    tableView_->setBackgroundColor(gfx::Color::clear());
    if (backGroundImage_) insertSubviewBelow(backGroundImage_, tableView_);
}

bool AIPersonSearchView::isFooterShowing() const {
    // Being set as the footer counts even before the table has given the button a superview.
    return footerButton_ && (footerButton_->superview() || (tableView_ && tableView_->tableFooterView() == footerButton_));
}

void AIPersonSearchView::reloadTableView() {
    if (tableView_) tableView_->reloadData();
}

std::shared_ptr<ui::TableViewCell> AIPersonSearchView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath) {
    auto cell = AIPersonCell::dequeue(table);
    const double grey = indexPath.row % 2 == 0 ? 0.996 : 0.961;
    cell->setBackgroundColor(gfx::Color(grey, grey, grey, 1));
    // A row past the items gets a blank striped cell instead of an out-of-range read.
    if (indexPath.row >= searchContentArray_.size()) return cell;
    const auto& item = searchContentArray_[indexPath.row];
    if (const auto* text = std::get_if<std::string>(&item)) {
        cell->textLabel()->setText(*text);
        cell->setUserInteractionEnabled(false);
    } else {
        const auto& person = std::get<std::shared_ptr<APPerson>>(item);
        cell->textLabel()->setText(person ? person->fullName() : "");
        // Cells are reused, so one that last held a message must be made tappable again.
        cell->setUserInteractionEnabled(true);
    }
    return cell;
}

void AIPersonSearchView::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    auto told = delegate();
    if (!told || indexPath.row >= searchContentArray_.size()) return;
    const auto* person = std::get_if<std::shared_ptr<APPerson>>(&searchContentArray_[indexPath.row]);
    // A message row reports nullptr, so the delegate has to accept a null person.
    told->didSelectPerson(person ? *person : nullptr);
}

void AIPersonSearchView::scrollViewWillBeginDragging(ui::ScrollView&) {
    if (auto told = delegate()) told->didScrollScrollview();
}

/*
 * Lists the stored currency pairs and, while editing is on, opens the pair editor for a tapped
 * row. The pairs come from a fetched results controller, whose changes reach the table through
 * changes_ as a begin, apply and end sequence. The rates come by another way: a finished rate
 * update or a new exchange type redraws the rows without a new fetch. isEditingTable_ alone
 * decides the edit button's look, the arrows, the selection style and whether a tap opens
 * anything. viewDidLoad fetches before it connects the table, so that the first reload finds its
 * sections.
 */
#include "currency-and-locations/AICurrencyListViewController.h"

#include "VuzoRed/APCoreData.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Log.h"
#include "currency-and-locations/AICurrencyCell.h"
#include "currency-and-locations/AICurrencyEditListViewController.h"
#include "currency-and-locations/AICurrencyExchangeTypePicker.h"
#include "currency-and-locations/APCurrencyExchange.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyStatusText.h"
#include "currency-and-locations/CurrencyTracking.h"
#include "shell/AIBaseNavigationController.h"
#include "shell/AIHelpViewController.h"
#include "ui/Animator.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

using ChangeType = store::FetchedResultsControllerDelegate::ChangeType;

}  // namespace

// The edit button is the one control wired by name here; the other bar buttons are made in
// setupNavigationBar. That method measures the edit button, so the outlets have to be bound before
// the view loads.
void AICurrencyListViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("currencyTableView", currencyTableView_);
    b.outlet("statusLabel", statusLabel_);
    b.outlet("editButton", editButton_);
    b.action("didPressEditButton", *this, &AICurrencyListViewController::didPressEditButton);
}

// Builds the controller on first use but does not fetch. performFetch is called in viewDidLoad,
// and until then there are no rows to give.
const std::shared_ptr<store::FetchedResultsController>& AICurrencyListViewController::fetchedResultsController() {
    if (fetchedResultsController_) return fetchedResultsController_;
    // Comes before any fetch: the rows cast what they get to APCurrencyExchange, and an object of
    // a general class would fail that cast.
    BizCurrency::registerEntityClasses();
    store::FetchRequest request(APCurrencyExchange::kEntityName);
    // The key names a property as text, so it has to follow a rename in the entity. With false the
    // order is descending: priorities 1, 3 and 2 are listed as 3, 2, 1.
    request.sortDescriptors.push_back(store::SortDescriptor{"priority", false});
    fetchedResultsController_ = std::make_shared<store::FetchedResultsController>(
        request, APCoreData::sharedInstance()->managedObjectContext(), "", kCacheName);
    fetchedResultsController_->setDelegate(std::dynamic_pointer_cast<AICurrencyListViewController>(sharedController()));
    return fetchedResultsController_;
}

void AICurrencyListViewController::viewDidLoad() {
    setNavigationIdent(std::string("CurrencyListViewController"));
    // Also switches editing on, before the table has been given its data source below. The rows
    // made later take the editing state from the flag in tableViewCellForRowAtIndexPath.
    setupNavigationBar();
    CurrencyTracking::track(TrackingEventKindContent, CurrencyTracking::kRateListPath, "/", CurrencyTracking::kAppletName);
    // A failed fetch is logged and loading goes on, so the screen still opens with its bar and
    // status line.
    if (auto fetched = fetchedResultsController()->performFetch(); !fetched) {
        const core::Error& error = fetched.error();
        core::Log::error(core::format("Unresolved error %@, %@", error.description(), core::Value(error.userInfo()).description()));
    }
    if (currencyTableView_) {
        auto self = std::dynamic_pointer_cast<AICurrencyListViewController>(sharedController());
        currencyTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        currencyTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        currencyTableView_->reloadData();
    }
    // A rate update changes the currencies, not the pairs: the rows are drawn again.
    std::weak_ptr<ui::TableView> table = currencyTableView_;
    // The closure holds the table weakly and does not hold the screen, so an update that finishes
    // after the table is gone does nothing. Passing nullptr as the object accepts the notification
    // from any updater, not just one instance.
    rateUpdateObserver_ = core::NotificationCenter::defaultCenter().addObserver(
        BizCurrencyUpdater::kDidFinishNotification, nullptr, [table](const core::Notification&) {
            if (auto shown = table.lock()) shown->reloadData();
        });
    updateStatusText();
    AIBaseViewController::viewDidLoad();
}

void AICurrencyListViewController::viewWillAppear(bool animated) {
    // The row opened in the editor is still selected on the way back; fading it out shows which
    // one it was.
    if (currencyTableView_)
        if (auto selected = currencyTableView_->indexPathForSelectedRow()) currencyTableView_->deselectRowAtIndexPath(*selected, true);
    AIBaseViewController::viewWillAppear(animated);
}

void AICurrencyListViewController::setupNavigationBar() {
    auto item = navigationItem();
    item->setLeftBarButtonItem(closeBarButtonItem());
    item->setTitleView(titleLabelWithText(rmLocalizedString("CurrencyListTitleKey")));
    std::weak_ptr<core::Object> weak = weak_from_this();
    // Turns a handler into a callback without arguments. The handlers expect a sender, so the
    // screen passes itself, which is fine as long as they ignore it, as both used here do. The
    // weak pointer matters because the screen holds the bar that holds the buttons: a strong one
    // would close a cycle.
    auto later = [weak](void (AICurrencyListViewController::*method)(ui::InterfaceObject&)) {
        return [weak, method] {
            auto strong = weak.lock();
            if (auto* self = dynamic_cast<AICurrencyListViewController*>(strong.get())) (self->*method)(*self);
        };
    };
    auto help = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_help.png"),
                                       later(&AICurrencyListViewController::didPressHelpButton));
    auto exchange = barButtonItemWithImage(nullptr, ui::NamedImages::image("btn_shuffle.png"),
                                           later(&AICurrencyListViewController::didPressCurrencyExchangeTypePickerButton));
    // The two bar items serve to build styled buttons. The buttons are then taken out and placed
    // side by side in one container, which becomes the single right bar item.
    auto helpButton = buttonOfItem(*help);
    auto exchangeButton = buttonOfItem(*exchange);
    helpButton->setAccessibilityIdentifier("currencyList.help");
    exchangeButton->setAccessibilityIdentifier("currencyList.exchangeType");
    // A starting width only, since layoutSubviewsHorizontally replaces it with the width that the
    // buttons really take. The height of 30 stays.
    const double width = editButton_ ? editButton_->frame().width() + 39 : 39;
    auto container = std::make_shared<ui::View>(gfx::Rect(0, 0, width, 30));
    container->addSubview(exchangeButton);
    container->addSubview(helpButton);
    layoutSubviewsHorizontally(*container);
    item->setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(container));
    // The screen opens with editing on. Setting the flag and then refreshing brings the button,
    // arrows and selection style into line with it.
    isEditingTable_ = true;
    refreshEditing();
}

// Packs the subviews from left to right in the order they were added, changing x and leaving y and
// size alone. With widths 40 and 30 they start at 0 and 40 + kButtonGap, and the container becomes
// 70 + kButtonGap wide: no gap before the first or after the last. An empty container gets width
// 0.
void AICurrencyListViewController::layoutSubviewsHorizontally(ui::View& container) {
    double x = 0;
    bool first = true;
    for (const auto& view : container.subviews()) {
        gfx::Rect frame = view->frame();
        frame.origin.x = first ? 0 : x + kButtonGap;
        view->setFrame(frame);
        x = frame.maxX();
        first = false;
    }
    gfx::Rect frame = container.frame();
    frame.size.width = x;
    container.setFrame(frame);
}

// The text is built anew on each call and not observed, so code that changes what it depends on
// has to call this again.
void AICurrencyListViewController::updateStatusText() {
    if (statusLabel_) statusLabel_->setText(CurrencyStatusText::text());
}

void AICurrencyListViewController::didPressHelpButton(ui::InterfaceObject&) {
    CurrencyTracking::track(TrackingEventKindContent, CurrencyTracking::kRateListPath, "/", "Hjelp");
    auto help = std::make_shared<AIHelpViewController>();
    help->setHTMLString(rmLocalizedString("CurrencyCalculatorHelpKey"));
    presentModalViewController(std::make_shared<AIBaseNavigationController>(help), true);
}

void AICurrencyListViewController::didPressCurrencyExchangeTypePickerButton(ui::InterfaceObject&) {
    auto picker = std::make_shared<AICurrencyExchangeTypePicker>();
    picker->setDelegate(std::dynamic_pointer_cast<AICurrencyExchangeTypePickerDelegate>(sharedController()));
    // The navigation controller around the picker gives it the bar in which its title and close
    // button appear.
    presentModalViewController(std::make_shared<AIBaseNavigationController>(picker), true);
}

void AICurrencyListViewController::didCloseCurrencyExchangeTypePicker() {
    core::Log::write(core::format("%s [Line %d] didCloseCurrencyExchangeTypePicker",
                                  "-[AICurrencyListViewController didCloseCurrencyExchangeTypePicker]", __LINE__));
    // The rows show rates of the chosen type, so they are drawn again, but the pairs are the same
    // and need no new fetch. This also runs when the picker was closed without a choice.
    if (currencyTableView_) currencyTableView_->reloadData();
    updateStatusText();
}

void AICurrencyListViewController::didPressEditButton(ui::InterfaceObject&) {
    isEditingTable_ = !isEditingTable_;
    refreshEditing();
}

// Derives the whole look from the flag and does not change it, so it can be called again at any
// time. Callers set isEditingTable_ first.
void AICurrencyListViewController::refreshEditing() {
    if (isEditingTable_) {
        // A row still selected from before is cleared without animation, ahead of the switch to a
        // selection style that would make it visible.
        if (currencyTableView_)
            if (auto selected = currencyTableView_->indexPathForSelectedRow()) currencyTableView_->deselectRowAtIndexPath(*selected, false);
        setEditingButtonToDoneButton();
        startEditingAnimation();
        return;
    }
    setDoneButtonToEditingButton();
    stopEditingAnimation();
}

// Both looks set the same properties, so nothing of the previous one is left behind; a property
// added to one branch belongs in the other too. If the image is missing, the button keeps the face
// it had. The caps of 10 and 5 keep the image's edges unstretched when the title makes the button
// wider.
void AICurrencyListViewController::styleEditButton(bool done) {
    if (!editButton_) return;
    // The white title of the Done look needs a dark face; the Edit look's grey one a light face.
    if (auto face = ui::NamedImages::image(done ? "btn_done.png" : "btn_blank.png"))
        editButton_->setBackgroundImage(face->stretchable(10, 5), ui::ControlStateNormal);
    const gfx::Color white = gfx::Color::fromWhite(1, 1);
    const gfx::Color shadowBlack(0, 0, 0, 0.7);
    if (done) {
        editButton_->titleLabel()->setShadowOffset({0, -1});
        editButton_->setTitleColor(white, ui::ControlStateNormal);
        editButton_->setTitleColor(white, ui::ControlStateHighlighted);
        editButton_->setTitleShadowColor(shadowBlack, ui::ControlStateNormal);
        editButton_->setTitleShadowColor(gfx::Color::fromWhite(127.0 / 255.0, 1), ui::ControlStateHighlighted);
        editButton_->setReversesTitleShadowWhenHighlighted(false);
        // The wording is shared with the settlement list through this key and the Edit key below,
        // so a new text there changes this button too.
        editButton_->setTitle(rmLocalizedString("SettlementListDoneKey"), ui::ControlStateNormal);
        return;
    }
    editButton_->titleLabel()->setShadowOffset({0, 1});
    editButton_->setTitleColor(gfx::Color(0.4, 0.4, 0.4, 1), ui::ControlStateNormal);
    editButton_->setTitleShadowColor(gfx::Color(1, 1, 1, 0.7), ui::ControlStateNormal);
    editButton_->setTitleColor(white, ui::ControlStateHighlighted);
    editButton_->setTitleShadowColor(shadowBlack, ui::ControlStateHighlighted);
    // The shadow changes sides while the button is pressed: the offset of 1 below the grey title
    // becomes 1 above the white one, as in the Done look.
    editButton_->setReversesTitleShadowWhenHighlighted(true);
    editButton_->setTitle(rmLocalizedString("SettlementListEditKey"), ui::ControlStateNormal);
}

void AICurrencyListViewController::setDoneButtonToEditingButton() { styleEditButton(false); }

void AICurrencyListViewController::setEditingButtonToDoneButton() { styleEditButton(true); }

// Rows that are scrolled out of sight are left out. They get their arrow and style from the flag
// when tableViewCellForRowAtIndexPath hands them out.
std::vector<std::shared_ptr<ui::TableViewCell>> AICurrencyListViewController::cellsToAnimate() {
    return currencyTableView_ ? currencyTableView_->visibleCells() : std::vector<std::shared_ptr<ui::TableViewCell>>{};
}

void AICurrencyListViewController::setSelectionStyle(ui::TableViewCellSelectionStyle style,
                                                     const std::vector<std::shared_ptr<ui::TableViewCell>>& cells) {
    for (const auto& cell : cells) cell->setSelectionStyle(style);
}

// The selection style changes at once and the arrows slide.
void AICurrencyListViewController::animateArrows(bool inside) {
    const auto cells = cellsToAnimate();
    setSelectionStyle(inside ? ui::TableViewCellSelectionStyle::Blue : ui::TableViewCellSelectionStyle::None, cells);
    // The closure refers to the local cells, so it has to run before animate returns; work put off
    // until later would need its own copy. Starting from the current state lets a quick second
    // press turn the arrows round where they are instead of making them jump.
    ui::Animator::animate(kArrowAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState, [&cells, inside] {
        for (const auto& cell : cells)
            if (auto row = std::dynamic_pointer_cast<AICurrencyCell>(cell)) {
                if (inside) row->setArrowInsideCell();
                else row->setArrowOutsideCell();
            }
    });
}

void AICurrencyListViewController::startEditingAnimation() { animateArrows(true); }

void AICurrencyListViewController::stopEditingAnimation() { animateArrows(false); }

std::size_t AICurrencyListViewController::numberOfSectionsInTableView(ui::TableView&) {
    return fetchedResultsController()->sections().size();
}

std::size_t AICurrencyListViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    const auto& sections = fetchedResultsController()->sections();
    // A section that the controller doesn't have counts as empty, so a table that asks too early
    // or too far gets 0 rows.
    return section < sections.size() ? sections[section].numberOfObjects : 0;
}

std::shared_ptr<ui::TableViewCell> AICurrencyListViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                              ui::IndexPath indexPath) {
    // Tries a used cell, then a new one from the interface, and last a plain cell, so that the
    // table still gets a cell when the interface can't supply one.
    auto cell = std::dynamic_pointer_cast<AICurrencyCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = AICurrencyCell::loadFromInterface();
    if (!cell) return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    // The cell has to carry the identifier that the dequeue above asks for, or it would not be
    // found again for reuse.
    cell->setReuseIdentifier(kCellIdentifier);
    const char* background = indexPath.row % 2 == 1 ? "TuvGrayCellBkg.png" : "TuvWhiteCellBkg.png";
    cell->setBackgroundView(std::make_shared<ui::ImageView>(ui::NamedImages::image(background)));
    cell->setCurrencyExchange(std::dynamic_pointer_cast<APCurrencyExchange>(
        fetchedResultsController()->objectAtIndexPath(store::IndexPath{indexPath.section, indexPath.row})));
    // A reused cell may come from before the mode was switched. The arrow is moved only if it is
    // on the wrong side, so a cell that is already right isn't shifted twice.
    if (isEditingTable_ && cell->arrowIsOutsideCell()) cell->setArrowInsideCell();
    if (!isEditingTable_ && !cell->arrowIsOutsideCell()) cell->setArrowOutsideCell();
    cell->setSelectionStyle(isEditingTable_ ? ui::TableViewCellSelectionStyle::Blue : ui::TableViewCellSelectionStyle::None);
    return cell;
}

void AICurrencyListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Outside editing a tap has no effect, in keeping with the None selection style that the rows
    // then have.
    if (isEditingTable_) pushChangeCurrencyExchangeForIndexPath(indexPath);
}

void AICurrencyListViewController::pushChangeCurrencyExchangeForIndexPath(ui::IndexPath indexPath) {
    auto exchange = std::dynamic_pointer_cast<APCurrencyExchange>(
        fetchedResultsController()->objectAtIndexPath(store::IndexPath{indexPath.section, indexPath.row}));
    auto navigation = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController());
    if (!exchange || !navigation) return;
    auto editor = std::make_shared<AICurrencyEditListViewController>();
    // The editor gets the stored object itself and not a copy, so a currency chosen there changes
    // the pair that this list shows.
    editor->setCurrencyExchange(exchange);
    navigation->pushViewController(editor, true);
}

void AICurrencyListViewController::controllerWillChangeContent(store::FetchedResultsController&) {
    // Opens a batch that controllerDidChangeContent must close; the single changes arrive in
    // between. The three calls pass a raw table pointer, which is null if the outlet was not
    // bound.
    changes_.begin(currencyTableView_.get());
}

void AICurrencyListViewController::controllerDidChangeObject(store::FetchedResultsController&,
                                                             const std::shared_ptr<store::ManagedObject>&,
                                                             std::optional<store::IndexPath> indexPath, ChangeType type,
                                                             std::optional<store::IndexPath> newIndexPath) {
    // The old path is empty for an insertion and the new one for a deletion, while a move has
    // both. That is why the two are optional and are passed on unopened.
    changes_.apply(currencyTableView_.get(), type, indexPath, newIndexPath);
}

void AICurrencyListViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    changes_.end(currencyTableView_.get());
}

/*
 * Edits one outlay: title, amount, currency, who paid and who shares. viewDidLoad copies people
 * and currency from the receipt into working members, which the buttons and pickers change, each
 * time followed by a table reload. The title and amount cells are cached, so typed text survives
 * those reloads. Edits reach the receipt only in saveButtonPressed, which writes the title, lets
 * writeAmount convert the amount and then has BizReceipt recalculate the transactions. Leaving a
 * new outlay by the back button deletes it.
 */
#include "expenses/AISettlementReceiptEditViewController.h"

#include <algorithm>

#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Assert.h"
#include "core/CaseMapping.h"
#include "core/Collation.h"
#include "core/Format.h"
#include "core/NumberFormatter.h"
#include "core/Trimming.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/AISettlementReceiptEditPersonHeaderCell.h"
#include "expenses/APSettlement.h"
#include "expenses/BizReceipt.h"
#include "expenses/EditingFieldCell.h"
#include "expenses/OutlayAmountFilter.h"
#include "expenses/SettlementTracking.h"
#include "persons/BizPerson.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Animator.h"
#include "ui/InterfaceLoader.h"
#include "ui/Keyboard.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

// Also used for the person rows; only the header above them is lower.
constexpr double kFieldRowHeight = 40;
constexpr double kHeaderRowHeight = 30;

// Ignores case, so "anna" comes before "Bo". The sort is stable: persons with equal names keep
// their order and do not swap places when the list is sorted again. Null entries are not allowed,
// since each pointer is dereferenced.
void sortByFullName(std::vector<std::shared_ptr<APPerson>>& persons) {
    std::stable_sort(persons.begin(), persons.end(), [](const auto& a, const auto& b) {
        return core::caseInsensitiveCompare(a->fullName(), b->fullName()) < 0;
    });
}

// Compares pointers, not names, so two persons with the same name stay distinct.
bool contains(const std::vector<std::shared_ptr<APPerson>>& persons, const std::shared_ptr<APPerson>& person) {
    return std::find(persons.begin(), persons.end(), person) != persons.end();
}

// Gives an empty string when there is no local currency, which spares the caller a null check.
std::string localCurrencyCode() {
    auto local = BizCurrency::getLocalCurrency();
    return local ? local->currencyCode() : std::string();
}

}  // namespace

AISettlementReceiptEditViewController::~AISettlementReceiptEditViewController() = default;

// The strings are the keys the interface uses for members and handlers, so they must match it.
// personCell is special: it is filled anew each time personRowCell loads a row, not once with the
// screen.
void AISettlementReceiptEditViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("editTableView", editTableView_);
    b.outlet("headerTitleLabel", headerTitleLabel_);
    b.outlet("headerDescriptionLabel", headerDescriptionLabel_);
    b.outlet("deleteOutlayButton", deleteOutlayButton_);
    b.outlet("saveChangesButton", saveChangesButton_);
    b.outlet("bigSaveChangesButton", bigSaveChangesButton_);
    b.outlet("personCell", personCell_);
    b.action("saveButtonPressed", *this, &AISettlementReceiptEditViewController::saveButtonPressed);
    b.action("didPressDeleteExpenseButton", *this, &AISettlementReceiptEditViewController::didPressDeleteExpenseButton);
    b.action("didPressHasPaidButton", *this, &AISettlementReceiptEditViewController::didPressHasPaidButton);
    b.action("didPressToPayButton", *this, &AISettlementReceiptEditViewController::didPressToPayButton);
}

// The events of this screen share path and page name and differ only in the end, such as "/" on
// loading and "/Lagre/" on saving.
void AISettlementReceiptEditViewController::track(const std::string& end) {
    SettlementTracking::track(TrackingEventKindContent, kTrackMainPath, end, "Utlegg");
}

// The working members must be filled before the table gets its data source and is reloaded,
// because the row counts and cells are read from them.
void AISettlementReceiptEditViewController::viewDidLoad() {
    // Starts from true on each load; only the currency lookup below can turn it off.
    canEditAmountAndCurrency_ = true;
    track("/");
    auto item = navigationItem();
    item->setTitleView(titleLabelWithText(navBarTitle_));
    item->setLeftBarButtonItem(backBarButtonItem());
    item->setRightBarButtonItem(nullptr);
    if (deleteOutlayButton_) deleteOutlayButton_->setTitle(rmLocalizedString("ReceiptEditDeleteKey"), ui::ControlStateNormal);
    if (saveChangesButton_) saveChangesButton_->setTitle(rmLocalizedString("CommonSaveKey"), ui::ControlStateNormal);
    if (bigSaveChangesButton_) bigSaveChangesButton_->setTitle(rmLocalizedString("CommonSaveKey"), ui::ControlStateNormal);
    if (headerDescriptionLabel_) headerDescriptionLabel_->setText(rmLocalizedString("SettlementReceiptHeaderTextKey"));
    if (headerTitleLabel_) {
        const std::string title = receipt_ ? receipt_->title().value_or(std::string()) : std::string();
        // The heading is chosen by comparing the bar title with the localized "new expense" text.
        // Whoever opens the screen for a new outlay must therefore set navBarTitle_ from that same
        // key before the view loads.
        headerTitleLabel_->setText(navBarTitle_ == rmLocalizedString("ReceiptEditNewExpenseKey")
                                       ? rmLocalizedString("ReceiptEditNewExpenseTitleKey")
                                       : core::format(rmLocalizedString("SettlementReceiptHeaderTitleKey"), title));
    }

    // A copy: ticking persons on or off changes this list and leaves the receipt alone until
    // saving.
    debtorsSelected_ = receipt_ ? receipt_->debtors() : std::vector<std::shared_ptr<APPerson>>{};
    sortByFullName(debtorsSelected_);
    creditorSelected_ = receipt_ ? receipt_->creditor() : nullptr;

    const std::optional<std::string> foreign = receipt_ ? receipt_->foreignCurrency() : std::nullopt;
    currency_ = nullptr;
    // Looks for the stored currency with the receipt's code, so that the picker and the conversion
    // work on a currency object instead of a bare code.
    if (foreign)
        for (const auto& stored : BizCurrency::currencies())
            if (stored->currencyCode() == *foreign) currency_ = stored;
    if (!currency_) {
        // The receipt names a currency that is not in the stored list. With "USD" on the receipt
        // and no such entry, amount, currency, payer and sharers are locked, and currency_ falls
        // back to the local one only as a stand-by. Saving then writes the title alone, so the
        // foreign amount is not overwritten.
        if (foreign) canEditAmountAndCurrency_ = false;
        auto local = BizCurrency::getLocalCurrency();
        currency_ = local ? BizCurrency::currencyFromISO(local->iso()) : nullptr;
    }

    // Stays empty without a receipt or a settlement, and the table then has no person section.
    personsAvailable_.clear();
    if (receipt_ && receipt_->settlement()) {
        personsAvailable_ = receipt_->settlement()->persons();
        sortByFullName(personsAvailable_);
    }
    // An outlay without a payer starts with the owner chosen. This is only a selection and reaches
    // the receipt on saving.
    if (!creditorSelected_)
        if (auto owner = BizPerson::owner()) creditorSelected_ = owner;

    // The observers and animations hold the table weakly, so a late notification neither keeps it
    // alive nor touches a table that is gone.
    std::weak_ptr<ui::TableView> weakTable = editTableView_;
    auto& center = core::NotificationCenter::defaultCenter();
    // The view can load more than once, so the observers of an earlier load are dropped before new
    // ones are added.
    keyboardObservers_.clear();
    keyboardObservers_.push_back(center.addObserver(ui::Keyboard::kWillHideNotification, nullptr, [weakTable](const core::Notification&) {
        auto table = weakTable.lock();
        if (!table) return;
        gfx::EdgeInsets content = table->contentInset();
        // Only the bottom edge is changed here and when the keyboard shows; the other three insets
        // keep their values.
        content.bottom = 0;
        table->setContentInset(content);
        gfx::EdgeInsets indicator = table->scrollIndicatorInsets();
        indicator.bottom = 0;
        table->setScrollIndicatorInsets(indicator);
    }));
    keyboardObservers_.push_back(center.addObserver(ui::Keyboard::kDidShowNotification, nullptr, [weakTable](const core::Notification& note) {
        auto table = weakTable.lock();
        auto frame = ui::Keyboard::rectFromUserInfo(note.userInfo, ui::Keyboard::kFrameBeginKey);
        if (!table || !frame) return;
        gfx::EdgeInsets content = table->contentInset();
        // Adds free space as high as the keyboard below the last row: a height of 216 gives a
        // bottom inset of 216, so the lowest rows can be scrolled above it.
        content.bottom = frame->height();
        table->setContentInset(content);
        gfx::EdgeInsets indicator = table->scrollIndicatorInsets();
        indicator.bottom = frame->height();
        table->setScrollIndicatorInsets(indicator);
    }));

    if (editTableView_) {
        editTableView_->setBackgroundColor(gfx::Color::clear());
        auto self = std::dynamic_pointer_cast<AISettlementReceiptEditViewController>(sharedController());
        editTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        editTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        editTableView_->reloadData();
    }
    AIBaseViewController::viewDidLoad();
}

void AISettlementReceiptEditViewController::viewDidUnload() {
    editTableView_.reset();
    personCell_.reset();
    headerTitleLabel_.reset();
    headerDescriptionLabel_.reset();
    deleteOutlayButton_.reset();
    saveChangesButton_.reset();
    AIBaseViewController::viewDidUnload();
}

// A new outlay gets the big save button alone; an existing one gets the delete button and the
// smaller save button. receiptIsNew_ must be set before the view appears.
void AISettlementReceiptEditViewController::viewWillAppear(bool animated) {
    if (deleteOutlayButton_) deleteOutlayButton_->setHidden(receiptIsNew_);
    if (saveChangesButton_) saveChangesButton_->setHidden(receiptIsNew_);
    if (bigSaveChangesButton_) bigSaveChangesButton_->setHidden(!receiptIsNew_);
    AIBaseViewController::viewWillAppear(animated);
}

// Clears a selection left in the table, with animation, once the screen is visible again.
void AISettlementReceiptEditViewController::viewDidAppear(bool animated) {
    if (editTableView_)
        if (auto selected = editTableView_->indexPathForSelectedRow()) editTableView_->deselectRowAtIndexPath(*selected, true);
    AIBaseViewController::viewDidAppear(animated);
}

// Asked by both the section count and the row count, so that the two cannot disagree.
bool AISettlementReceiptEditViewController::hasPersonSection() const {
    return receipt_ && receipt_->settlement() && !personsAvailable_.empty();
}

std::size_t AISettlementReceiptEditViewController::numberOfSectionsInTableView(ui::TableView&) {
    return hasPersonSection() ? 2 : 1;
}

std::size_t AISettlementReceiptEditViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    if (section == 0) return 3;
    // The extra row is the header: three persons give four rows, with the persons in rows 1 to 3.
    return hasPersonSection() ? personsAvailable_.size() + 1 : 0;
}

std::optional<double> AISettlementReceiptEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView&,
                                                                                             ui::IndexPath indexPath) {
    return indexPath.section == 1 && indexPath.row == 0 ? kHeaderRowHeight : kFieldRowHeight;
}

// Made once and then reused, so the receipt's title is read only the first time and a reload does
// not replace what the user typed. saveButtonPressed reads the text back from this cell.
std::shared_ptr<AITextFieldCell> AISettlementReceiptEditViewController::titleCell() {
    if (!titleCell_)
        titleCell_ = EditingFieldCell::make({core::capitalized(rmLocalizedString("ReceiptEditTitleKey")),
                                             receipt_ ? receipt_->title().value_or(std::string()) : std::string(),
                                             ui::KeyboardType::Default, "outlayEdit.title"},
                                            std::dynamic_pointer_cast<ui::TextFieldDelegate>(sharedController()));
    return titleCell_;
}

// Cached like the title cell, for the same reason. The starting text is the formatted amount with
// surrounding blanks removed, or a formatted zero when there is no amount.
std::shared_ptr<AITextFieldCell> AISettlementReceiptEditViewController::amountCell() {
    if (amountCell_) return amountCell_;
    std::optional<core::Decimal> shown;
    // The foreign amount is shown only if a foreign currency is set as well. A receipt with 100 in
    // foreign money and a local amount of 870 shows 100; if the currency is cleared, 870 is shown
    // even when the foreign amount is still stored.
    if (receipt_) shown = receipt_->foreignAmount() && receipt_->foreignCurrency() ? receipt_->foreignAmount() : receipt_->amount();
    amountCell_ = EditingFieldCell::make(
        {core::capitalized(rmLocalizedString("ReceiptEditAmountKey")),
         core::trimWhitespaceAndNewlines(BizCurrency::stringFromNumber(shown.value_or(core::Decimal::zero()))),
         ui::KeyboardType::NumbersAndPunctuation, "outlayEdit.amount"},
        std::dynamic_pointer_cast<ui::TextFieldDelegate>(sharedController()));
    return amountCell_;
}

// The cell is kept, but its texts are written on each call, since the currency can change between
// reloads. Returns nullptr if the interface file gives no cell; the caller then puts in an empty
// one.
std::shared_ptr<ui::TableViewCell> AISettlementReceiptEditViewController::currencyCell() {
    if (!currencyCell_) {
        currencyCell_ = firstInterfaceObject<ui::TableViewCell>(kCurrencyCellInterface);
        if (!currencyCell_) return nullptr;
        auto selected = std::make_shared<CustomBackgroundViewForTableViewCell>();
        selected->setFillColor(gfx::Color::pattern(ui::NamedImages::image("list_selected.png")));
        selected->setPosition(2);
        currencyCell_->setSelectedBackgroundView(selected);
        currencyCell_->setAccessibilityIdentifier("outlayEdit.currency");
    }
    if (auto title = std::dynamic_pointer_cast<ui::Label>(currencyCell_->viewWithTag(kCurrencyTitleTag)))
        title->setText(core::capitalized(rmLocalizedString("ReceiptEditValutaKey")));
    if (auto name = std::dynamic_pointer_cast<ui::Label>(currencyCell_->viewWithTag(kCurrencyNameTag))) {
        // With editing locked, currency_ is only the local stand-by, so the name has to come from
        // the receipt. Otherwise the chosen currency is used, and the local currency if none is
        // chosen.
        if (!canEditAmountAndCurrency_) name->setText(receipt_ ? receipt_->localizedForeignCurrencyName() : std::string());
        else if (currency_) name->setText(currency_->localizedCurrencyName());
        else if (auto local = BizCurrency::getLocalCurrency()) name->setText(local->currencyName());
    }
    currencyCell_->setUserInteractionEnabled(canEditAmountAndCurrency_);
    return currencyCell_;
}

std::shared_ptr<ui::TableViewCell> AISettlementReceiptEditViewController::personHeaderCell(ui::TableView& table) {
    auto header = std::dynamic_pointer_cast<AISettlementReceiptEditPersonHeaderCell>(
        table.dequeueReusableCellWithIdentifier(kPersonHeaderIdentifier));
    if (!header) header = firstInterfaceObject<AISettlementReceiptEditPersonHeaderCell>(AISettlementReceiptEditPersonHeaderCell::kInterfaceName);
    if (!header) return nullptr;
    // A freshly loaded header needs the identifier so that later dequeue calls can find it.
    header->setReuseIdentifier(kPersonHeaderIdentifier);
    header->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (header->hasPaidLabel()) header->hasPaidLabel()->setText(rmLocalizedString("ReceiptEditSectionCreditorKey"));
    if (header->toPayLabel()) header->toPayLabel()->setText(rmLocalizedString("ReceiptEditSectionDebtorsKey"));
    return header;
}

// Takes a reusable cell if there is one and otherwise loads a new one. All that depends on the
// person is then set again, because a reused cell still shows the row it had before.
std::shared_ptr<ui::TableViewCell> AISettlementReceiptEditViewController::personRowCell(ui::TableView& table,
                                                                                       const std::shared_ptr<APPerson>& person) {
    auto cell = std::dynamic_pointer_cast<AISettlementReceiptPersonCell>(table.dequeueReusableCellWithIdentifier(kPersonCellIdentifier));
    if (!cell) {
        // Loading with this controller as owner fills the personCell_ outlet, which is where the
        // new cell comes from; the return value is used only for the error text.
        auto loaded = ui::InterfaceLoader::load(AISettlementReceiptPersonCell::kInterfaceName, this);
        if (!loaded) core::Log::error(loaded.error().localizedDescription());
        // Empties the outlet, so that the next load cannot pick up this row's cell again if it
        // fails.
        cell = std::move(personCell_);
        personCell_.reset();
    }
    if (!cell) return nullptr;
    cell->setReuseIdentifier(kPersonCellIdentifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    if (cell->personLabel()) cell->personLabel()->setText(person->fullName());
    if (auto paid = cell->hasPaidButton()) {
        // Radio behaviour comes from comparing each person with the one selected payer: at most
        // one person matches, and the reload after a press redraws the others as off.
        paid->setImage(ui::NamedImages::image(person == creditorSelected_ ? "radio_on" : "radio_off"), ui::ControlStateNormal);
        paid->setUserInteractionEnabled(canEditAmountAndCurrency_);
    }
    if (auto share = cell->toPayButton()) {
        share->setImage(ui::NamedImages::image(contains(debtorsSelected_, person) ? "check_on" : "check_off"), ui::ControlStateNormal);
        // Payer and sharers are locked together with the amount, because saving skips the
        // recalculation in that case.
        share->setUserInteractionEnabled(canEditAmountAndCurrency_);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> AISettlementReceiptEditViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                        ui::IndexPath indexPath) {
    std::shared_ptr<ui::TableViewCell> cell;
    if (indexPath.section == 0) {
        if (indexPath.row == 0) cell = titleCell();
        else if (indexPath.row == 1) cell = amountCell();
        else cell = currencyCell();
    } else if (indexPath.row == 0) {
        cell = personHeaderCell(table);
    } else if (indexPath.row - 1 < personsAvailable_.size()) {
        cell = personRowCell(table, personsAvailable_[indexPath.row - 1]);
    }
    // The table gets a cell in any case; an empty one stands in when loading failed.
    return cell ? cell : std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
}

void AISettlementReceiptEditViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    // Only the currency row leads to another screen, and only while the currency may be changed.
    if (indexPath.section != 0 || indexPath.row != 2 || !canEditAmountAndCurrency_) return;
    table.deselectRowAtIndexPath(indexPath, true);
    auto navigation = navigationController();
    if (!navigation) return;
    auto picker = std::make_shared<AIReceiptCurrencyPickerViewController>();
    picker->setSelectedCurrency(currency_);
    picker->setDelegate(std::dynamic_pointer_cast<AIReceiptCurrencyPickerDelegate>(sharedController()));
    navigation->pushViewController(picker, true);
}

// This controller is the delegate of both text fields, and they are told apart by address. Until
// the amount cell exists the answer is false, and a field is handled as the title.
bool AISettlementReceiptEditViewController::isAmountField(const ui::TextField& field) const {
    return amountCell_ && amountCell_->editTextField().get() == &field;
}

// The title can be edited even when the amount is locked.
bool AISettlementReceiptEditViewController::textFieldShouldBeginEditing(ui::TextField& field) {
    return !isAmountField(field) || canEditAmountAndCurrency_;
}

void AISettlementReceiptEditViewController::textFieldDidBeginEditing(ui::TextField& field) {
    // The filter decides from the present text whether the amount is emptied, so that the user
    // need not delete it first.
    if (isAmountField(field) && OutlayAmountFilter::clearsOnBeginEditing(field.text())) field.setText(std::string());
    scrollToCellOfField(field);
}

void AISettlementReceiptEditViewController::scrollToCellOfField(ui::TextField& field) {
    if (!editTableView_) return;
    // The title is row 0 and the amount row 1 of the first section; these numbers must follow the
    // order in the cell method.
    const ui::IndexPath row{0, static_cast<std::size_t>(isAmountField(field) ? 1 : 0)};
    std::weak_ptr<ui::TableView> weakTable = editTableView_;
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::CurveEaseInOut, [weakTable, row] {
        // Not animated by the table itself, since the surrounding animation block supplies the
        // movement.
        if (auto table = weakTable.lock()) table->scrollToRowAtIndexPath(row, ui::TableViewScrollPosition::Top, false);
    });
}

bool AISettlementReceiptEditViewController::textFieldShouldEndEditing(ui::TextField& field) {
    // Tidies the amount when the field loses focus. applyEndOfEditingRule does the same for the
    // cases where the field may still be in use.
    if (isAmountField(field)) field.setText(OutlayAmountFilter::endEditingText(field.text()));
    return true;
}

bool AISettlementReceiptEditViewController::textFieldShouldReturn(ui::TextField& field) {
    std::weak_ptr<ui::TableView> weakTable = editTableView_;
    ui::Animator::animate(kAnimationDuration, [weakTable] {
        auto table = weakTable.lock();
        if (!table) return;
        // Sets all four edges outright, which also removes the bottom space made for the keyboard,
        // and then gives up the focus.
        table->setContentInset(gfx::EdgeInsets(10, 0, 0, 0));
        table->setScrollIndicatorInsets(gfx::EdgeInsets());
    });
    field.resignFirstResponder();
    return true;
}

// Title changes pass freely; amount changes are judged by the filter on the present text, the
// range and the replacement before they take effect.
bool AISettlementReceiptEditViewController::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                                                                   core::Range range,
                                                                                                   const std::string& replacement) {
    if (!isAmountField(field)) return true;
    switch (OutlayAmountFilter::decide(field.text(), range, replacement)) {
        case OutlayAmountFilter::Decision::Accept: return true;
        case OutlayAmountFilter::Decision::Refuse: return false;
        // Writes the comma itself and returns false, otherwise the field would insert the typed
        // character too. "12" becomes "12,".
        case OutlayAmountFilter::Decision::AppendComma: field.setText(field.text() + ","); return false;
    }
    return false;
}

// Needed because the user can save or pick a currency without the amount field having ended its
// editing. It goes through amountCell(), so it makes the cell if there is none yet.
void AISettlementReceiptEditViewController::applyEndOfEditingRule() {
    if (auto cell = amountCell(); cell && cell->editTextField())
        cell->editTextField()->setText(OutlayAmountFilter::endEditingText(cell->editTextField()->text()));
}

void AISettlementReceiptEditViewController::didSelectCurrency(const std::shared_ptr<APCurrency>& currency) {
    track(core::format("/ValgtValuta/%@/", currency ? currency->currencyCode() : std::string()));
    // The typed number is not converted: 100 stays 100 and is now read in the new currency. The
    // conversion to local money happens in writeAmount.
    currency_ = currency;
    applyEndOfEditingRule();
    reload();
}

// A person who is already listed, or null, is ignored, so there are no duplicate rows. A new one
// is also ticked as a sharer at once, and both lists are sorted again before the reload.
void AISettlementReceiptEditViewController::didSelectPerson(const std::shared_ptr<APPerson>& person) {
    if (!person || contains(personsAvailable_, person)) return;
    personsAvailable_.push_back(person);
    debtorsSelected_.push_back(person);
    sortByFullName(personsAvailable_);
    sortByFullName(debtorsSelected_);
    reload();
}

// Finds the person for a pressed button by walking up its superviews to the person cell and asking
// the table for that cell's row. Returns nullptr if the cell is not in the table or its row has no
// person.
std::shared_ptr<APPerson> AISettlementReceiptEditViewController::personOfSender(ui::InterfaceObject& sender) {
    auto* view = dynamic_cast<ui::View*>(&sender);
    std::shared_ptr<ui::View> walk = view ? view->superview() : nullptr;
    while (walk && !std::dynamic_pointer_cast<AISettlementReceiptPersonCell>(walk)) walk = walk->superview();
    SOLVRA_ASSERT(walk != nullptr, "parentView");
    if (!walk || !editTableView_) return nullptr;
    auto row = editTableView_->indexPathForCell(*std::static_pointer_cast<ui::TableViewCell>(walk));
    // Row 0 must be ruled out first: it is the header, and the unsigned subtraction after it would
    // wrap to a huge number. Row 2 gives person 1.
    if (!row || row->row == 0 || row->row - 1 >= personsAvailable_.size()) return nullptr;
    return personsAvailable_[row->row - 1];
}

void AISettlementReceiptEditViewController::didPressHasPaidButton(ui::InterfaceObject& sender) {
    // If no person is found, the earlier payer stays, so a press cannot leave the outlay without
    // one.
    if (auto person = personOfSender(sender)) creditorSelected_ = person;
    reload();
}

void AISettlementReceiptEditViewController::didPressToPayButton(ui::InterfaceObject& sender) {
    auto person = personOfSender(sender);
    if (person) {
        // Works as a switch: a ticked person is removed, an unticked one is added at the end. The
        // order in this list does not affect the rows, which follow personsAvailable_. Unticking
        // everyone leaves an empty list.
        auto found = std::find(debtorsSelected_.begin(), debtorsSelected_.end(), person);
        if (found != debtorsSelected_.end()) debtorsSelected_.erase(found);
        else debtorsSelected_.push_back(person);
    }
    reload();
}

// Moves the typed amount onto the receipt, converting it if the currency is not the local one.
// Text that cannot be read as a number leaves the stored amounts unchanged.
void AISettlementReceiptEditViewController::writeAmount() {
    auto cell = amountCell();
    if (!cell || !cell->editTextField() || !receipt_) return;
    applyEndOfEditingRule();
    std::string text = cell->editTextField()->text();
    // Removes the blanks used to group digits, so "1 250,50" is read as "1250,50" under the
    // Norwegian locale.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    static const core::NumberFormatter reader("no_NB");
    auto number = reader.decimalFromString(text);
    if (!number) return;
    // Decided by comparing codes; with no currency chosen the amount counts as local.
    const bool foreign = currency_ && currency_->currencyCode() != localCurrencyCode();
    if (foreign) {
        // Without a rate nothing is written: the outlay keeps the amount it had.
        auto local = BizCurrency::exchangeToLocalCurrency(*number, currency_);
        if (!local) return;
        // The receipt keeps both sides: if 100 foreign units convert to 870, the amount becomes
        // 870 and the foreign amount 100, along with the currency code. The three are written
        // together, so that they describe the same money.
        receipt_->setAmount(*local);
        receipt_->setForeignAmount(*number);
        receipt_->setForeignCurrency(currency_->currencyCode());
        return;
    }
    receipt_->setAmount(*number);
    // Clearing the code marks the outlay as local; amountCell then shows the plain amount,
    // whatever foreign amount is stored.
    if (currency_) receipt_->setForeignCurrency(std::nullopt);
}

// Writes the title, then the amount, then the transactions, and leaves the screen. The amount goes
// first so that the recalculation is handed a receipt that already carries it.
void AISettlementReceiptEditViewController::saveButtonPressed(ui::InterfaceObject&) {
    // The title is saved even when amount and currency are locked. If its cell was never made
    // there is nothing typed, and the old title stays.
    if (receipt_ && titleCell_ && titleCell_->editTextField()) receipt_->setTitle(titleCell_->editTextField()->text());
    if (canEditAmountAndCurrency_ && receipt_) {
        // Tests the member instead of calling amountCell(), so an amount that was never on screen
        // is not written.
        if (amountCell_) writeAmount();
        BizReceipt::recalculateTransactionsForReceipt(receipt_, creditorSelected_, debtorsSelected_);
    }
    track("/Lagre/");
    auto navigation = navigationController();
    // If this screen is the first on the stack there is nothing to pop to, so it is closed
    // instead. Neither way goes through didPressBackButton, which would delete a new outlay.
    if (navigation && !navigation->viewControllers().empty() && navigation->viewControllers().front().get() != this)
        navigation->popViewControllerAnimated(true);
    else
        didPressCloseButton(*this);
}

void AISettlementReceiptEditViewController::didPressBackButton(ui::InterfaceObject& sender) {
    // A new outlay already exists as a receipt while it is being edited, so giving up must delete
    // it. An existing one is kept, and its unsaved edits are simply dropped.
    if (receiptIsNew_ && receipt_) BizReceipt::deleteReceipt(receipt_);
    AIBaseViewController::didPressBackButton(sender);
}

// Deletes at once, without a question from this method, and then goes back one screen.
void AISettlementReceiptEditViewController::didPressDeleteExpenseButton(ui::InterfaceObject&) {
    if (receipt_) BizReceipt::deleteReceipt(receipt_);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// Redraws from the working members. Typed text is not lost, because the title and amount cells are
// reused.
void AISettlementReceiptEditViewController::reload() {
    if (editTableView_) editTableView_->reloadData();
}

/*
 * Shows a receipt in four fixed rows and passes finished edits on. setReceipt() copies the amounts
 * into a scratch value, and viewDidLoad() finds the currency before it makes and fills the cells.
 * When the amount field ends editing, its text is first brought into form, then converted into the
 * scratch value, which goes to the delegate; a newly chosen currency takes the same path. Title
 * and note bypass the scratch value and go straight to the delegate.
 */
#include "expenses/AIReceiptEditViewController.h"

#include <algorithm>

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Trimming.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/APSettlement.h"
#include "expenses/ReceiptAmountConversion.h"
#include "expenses/ReceiptAmountInput.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/Animator.h"
#include "ui/ImageView.h"
#include "ui/Keyboard.h"
#include "ui/NamedImages.h"

namespace {

constexpr double kRowHeight = 44;
constexpr double kNoteRowHeight = 80;
constexpr double kScrollDuration = 0.3;
constexpr double kLabelMinimumFontSize = 10;

// The form's own tracking values: no screen gives it any.
constexpr const char* kTrackMainPath = "/Kvitteringer";
constexpr const char* kTrackSubPath = "/RedigerKvittering";
constexpr const char* kTrackTitle = "Kvittering";
constexpr const char* kTrackApplet = "Kvitteringer";

// The furthest the table scrolls: only as far as its content and the room the keyboard leaves allow.
double furthestOffset(const ui::TableView& table) {
    // With content 212 high, a bottom inset of 216 and a table 300 high, the limit is 128. Without
    // the inset the sum is negative and is held at 0, so short content stays at the top.
    return std::max(0.0, table.contentSize().height + table.contentInset().bottom - table.bounds().height());
}

void shrinkToFit(const std::shared_ptr<ui::Label>& label) {
    // Cells may come without a description label, so a null one is accepted.
    if (!label) return;
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumFontSize(kLabelMinimumFontSize);
}

}  // namespace

AIReceiptEditViewController::~AIReceiptEditViewController() = default;

void AIReceiptEditViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("editTableView", editTableView_);
}

void AIReceiptEditViewController::setReceipt(const std::shared_ptr<APReceipt>& receipt) {
    // The reference is weak, so the caller must keep the receipt alive. Title and note are not
    // copied; fillCells() reads them from the receipt itself.
    receipt_ = receipt;
    // Cleared before the null check, so that no amounts of an earlier receipt remain.
    tempReceipt_ = {};
    if (!receipt) return;
    tempReceipt_.amount = receipt->amount();
    tempReceipt_.foreignAmount = receipt->foreignAmount();
    tempReceipt_.foreignCurrency = receipt->foreignCurrency();
}

void AIReceiptEditViewController::viewDidLoad() {
    // Loading decides this afresh, so a value set before the view loads is lost.
    canEditAmountAndCurrency_ = true;
    auto receipt = receipt_.lock();
    if (receipt)
        if (auto settlement = receipt->settlement()) settlementHasPersons_ = !settlement->persons().empty();
    const auto code = receipt ? receipt->foreignCurrency() : std::nullopt;
    currency_ = nullptr;
    if (code)
        for (const auto& stored : BizCurrency::currencies())
            if (stored->currencyCode() == *code) currency_ = stored;
    // A receipt without a code, or with an empty one, falls back to the local currency and stays
    // editable. A code that matches no stored currency locks amount and currency; currency_ still
    // gets the local one, but currencyText() checks the lock first and shows the receipt's own
    // currency name.
    if (!currency_) {
        if (code && !code->empty()) canEditAmountAndCurrency_ = false;
        if (auto local = BizCurrency::getLocalCurrency()) currency_ = BizCurrency::currencyFromISO(local->iso());
    }
    auto self = std::dynamic_pointer_cast<AIReceiptEditViewController>(sharedController());
    // The observers hold the form weakly, because a strong pointer in their closures would let the
    // notification center keep it alive.
    std::weak_ptr<AIReceiptEditViewController> weak = self;
    auto& center = core::NotificationCenter::defaultCenter();
    keyboardObservers_.push_back(center.addObserver(ui::Keyboard::kWillShowNotification, nullptr, [weak](const core::Notification& n) {
        if (auto form = weak.lock()) form->keyboardWillShow(n);
    }));
    keyboardObservers_.push_back(center.addObserver(ui::Keyboard::kWillHideNotification, nullptr, [weak](const core::Notification&) {
        if (auto form = weak.lock()) form->keyboardWillHide();
    }));
    if (editTableView_) {
        editTableView_->setBackgroundColor(gfx::Color::clear());
        editTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        editTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    // Must come after the currency, the lock and the persons flag are settled, since the note's
    // height and the cell texts depend on them.
    makeCells();
    AIBaseViewController::viewDidLoad();
}

void AIReceiptEditViewController::viewDidAppear(bool animated) {
    AIBaseViewController::viewDidAppear(animated);
    if (!editTableView_) return;
    if (auto selected = editTableView_->indexPathForSelectedRow()) editTableView_->deselectRowAtIndexPath(*selected, true);
}

// The cells are made once and kept in members instead of being reused by the table, so
// reloadData() gives back the same fields with their text.
void AIReceiptEditViewController::makeCells() {
    auto self = std::dynamic_pointer_cast<AIReceiptEditViewController>(sharedController());
    editTitleCell_ = AITextFieldCell::loadFromInterface();
    editAmountCell_ = AITextFieldCell::loadFromInterface();
    editCurrencyCell_ = firstInterfaceObject<ui::TableViewCell>(kCurrencyCellInterfaceName);
    editNoteCell_ = AITextViewCell::loadFromInterface();
    // The currency cell is used without null checks from here on, so an empty cell stands in when
    // the interface gives none. The other three cells may stay null and are checked at each use.
    if (!editCurrencyCell_) editCurrencyCell_ = std::make_shared<ui::TableViewCell>();
    const std::pair<const std::shared_ptr<AITextFieldCell>*, const char*> fields[] = {
        {&editTitleCell_, "ReceiptEditTitleKey"}, {&editAmountCell_, "ReceiptEditAmountKey"}};
    for (const auto& [cell, key] : fields) {
        if (!*cell) continue;
        (*cell)->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        if (auto label = (*cell)->descriptionLabel()) label->setText(rmLocalizedString(key));
        shrinkToFit((*cell)->descriptionLabel());
        if (auto field = (*cell)->editTextField()) field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self));
    }
    if (editTitleCell_ && editTitleCell_->editTextField()) {
        editTitleCell_->editTextField()->setKeyboardType(ui::KeyboardType::Default);
        editTitleCell_->editTextField()->setAccessibilityIdentifier("receiptEdit.title");
    }
    if (editAmountCell_ && editAmountCell_->editTextField()) {
        editAmountCell_->editTextField()->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
        editAmountCell_->editTextField()->setAccessibilityIdentifier("receiptEdit.amount");
    }
    if (auto label = std::dynamic_pointer_cast<ui::Label>(editCurrencyCell_->contentView()->viewWithTag(kCurrencyLabelTag)))
        label->setText(rmLocalizedString("ReceiptEditValutaKey"));
    editCurrencyCell_->setAccessibilityIdentifier("receiptEdit.currency");
    editCurrencyCell_->setSelectedBackgroundView(std::make_shared<ui::ImageView>(ui::NamedImages::image("list_onpress.png")));
    if (editNoteCell_) {
        editNoteCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        if (auto label = editNoteCell_->descriptionLabel()) label->setText(rmLocalizedString("Note:"));
        shrinkToFit(editNoteCell_->descriptionLabel());
        if (auto view = editNoteCell_->editTextView()) {
            // The note stays inside its shorter row.
            const gfx::Rect frame = view->frame();
            // Must match the height given for the note row in tableViewHeightForRowAtIndexPath().
            const double rowHeight = settlementHasPersons_ ? kRowHeight : kNoteRowHeight;
            // Leaves 4 points free below the text: in a row of 80, a view starting at 30 is cut to
            // at most 46. If it starts too low for the row, the height becomes 0 and not negative.
            view->setFrame({frame.x(), frame.y(), frame.width(), std::max(0.0, std::min(frame.height(), rowHeight - frame.y() - 4))});
            view->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(self));
            view->setAccessibilityIdentifier("receiptEdit.note");
        }
    }
    fillCells();
}

std::string AIReceiptEditViewController::amountText() const {
    // The foreign amount counts only together with its currency; if either is missing, the local
    // amount is shown. An absent amount becomes zero.
    const bool foreign = tempReceipt_.foreignAmount && tempReceipt_.foreignCurrency;
    const auto amount = foreign ? tempReceipt_.foreignAmount : tempReceipt_.amount;
    return core::trimWhitespaceAndNewlines(BizCurrency::stringFromNumber(amount.value_or(core::Decimal::zero())));
}

std::string AIReceiptEditViewController::currencyText() const {
    // The lock comes first because currency_ then holds the local fallback, not the receipt's
    // currency. A receipt that is already gone gives an empty text.
    if (!canEditAmountAndCurrency_) {
        auto receipt = receipt_.lock();
        return receipt ? receipt->localizedForeignCurrencyName() : std::string();
    }
    if (currency_) return currency_->localizedCurrencyName();
    auto local = BizCurrency::getLocalCurrency();
    return local ? local->currencyName() : std::string();
}

// Also runs after a currency change, so amount and note are skipped while they are being edited.
// Title and note come from the receipt, which means an edit the delegate did not store there is
// replaced by the old text. It needs the currency cell, so makeCells() must have run.
void AIReceiptEditViewController::fillCells() {
    auto receipt = receipt_.lock();
    if (editTitleCell_ && editTitleCell_->editTextField())
        editTitleCell_->editTextField()->setText(receipt ? receipt->title().value_or("") : "");
    if (editAmountCell_ && editAmountCell_->editTextField() && !editAmountCell_->editTextField()->isEditing())
        editAmountCell_->editTextField()->setText(amountText());
    if (auto name = std::dynamic_pointer_cast<ui::Label>(editCurrencyCell_->contentView()->viewWithTag(kCurrencyNameTag)))
        name->setText(currencyText());
    // A locked row takes no touches, so it cannot ask for another currency.
    editCurrencyCell_->setUserInteractionEnabled(canEditAmountAndCurrency_);
    if (editNoteCell_ && editNoteCell_->editTextView() && !editNoteCell_->editTextView()->isFirstResponder())
        editNoteCell_->editTextView()->setText(receipt ? receipt->note().value_or("") : "");
}

std::shared_ptr<ui::TableViewCell> AIReceiptEditViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                             ui::IndexPath indexPath) {
    std::shared_ptr<ui::TableViewCell> cell;
    switch (indexPath.row) {
        case TitleRow: cell = editTitleCell_; break;
        case AmountRow: cell = editAmountCell_; break;
        case CurrencyRow: cell = editCurrencyCell_; break;
        case NoteRow: cell = editNoteCell_; break;
        default: break;
    }
    // An unknown row or a cell that failed to load gives a blank cell, never null.
    return cell ? cell : std::make_shared<ui::TableViewCell>();
}

std::optional<double> AIReceiptEditViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // A settlement with persons shortens the note row to the height of the others.
    if (indexPath.row == NoteRow && !settlementHasPersons_) return kNoteRowHeight;
    return kRowHeight;
}

void AIReceiptEditViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    if (indexPath.row != CurrencyRow) return;
    // The form does not pick a currency itself: it tells the delegate, and the choice comes in
    // through didSelectCurrency().
    if (auto delegate = delegate_.lock()) delegate->changeCurrencySelected();
    table.deselectRowAtIndexPath(indexPath, true);
}

bool AIReceiptEditViewController::isAmountField(const ui::TextField& field) const {
    // Compared by address, not by content. The title field is the other text field with this
    // delegate, so callers treat whatever is not the amount as the title.
    return editAmountCell_ && editAmountCell_->editTextField().get() == &field;
}

void AIReceiptEditViewController::scrollRowToTop(std::size_t row) {
    // Held weakly, so the animation does nothing if the table is gone when it runs.
    std::weak_ptr<ui::TableView> table = editTableView_;
    ui::Animator::animate(kScrollDuration, [table, row] {
        auto view = table.lock();
        if (!view) return;
        // The row goes to the top unless the content ends sooner: a row at 132 with a limit of 128
        // scrolls to 128.
        view->setContentOffset({0, std::min(view->rectForRowAtIndexPath({0, row}).y(), furthestOffset(*view))});
    });
}

bool AIReceiptEditViewController::textFieldShouldBeginEditing(ui::TextField& field) {
    if (isAmountField(field)) {
        if (!canEditAmountAndCurrency_) return false;
        const auto number = BizCurrency::numberFromString(field.text());
        // A zero is cleared so that typing does not have to begin by deleting it. Text that is no
        // number is left alone.
        if (number && number->isZero()) field.setText("");
    }
    scrollRowToTop(isAmountField(field) ? AmountRow : TitleRow);
    return true;
}

bool AIReceiptEditViewController::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                                                       core::Range range,
                                                                                       const std::string& replacement) {
    if (!isAmountField(field)) return true;
    const auto answer = ReceiptAmountInput::shouldChange(field.text(), range, replacement);
    // The replacement text is set before the answer is returned. The field then applies the typed
    // change as well only if it was accepted, so a rejected change can still alter the text.
    if (answer.replacedText) field.setText(*answer.replacedText);
    return answer.accepted;
}

void AIReceiptEditViewController::bringAmountTextIntoForm() {
    if (!editAmountCell_ || !editAmountCell_->editTextField()) return;
    auto field = editAmountCell_->editTextField();
    // The text of the scratch values is passed along with what was typed, so the helper has the
    // last known amount at hand.
    field->setText(ReceiptAmountInput::textAtEndOfEditing(field->text(), amountText()));
}

bool AIReceiptEditViewController::textFieldShouldEndEditing(ui::TextField& field) {
    // Done here, before textFieldDidEndEditing() converts the amount, so that the conversion reads
    // the finished text.
    if (isAmountField(field)) bringAmountTextIntoForm();
    return true;
}

void AIReceiptEditViewController::textFieldDidEndEditing(ui::TextField& field) {
    if (isAmountField(field)) {
        // The argument is ignored; the method reads the amount field again.
        updateTempReceiptAmountFromString(field.text());
        return;
    }
    if (auto delegate = delegate_.lock()) delegate->titleChanged(field.text());
}

bool AIReceiptEditViewController::textFieldShouldReturn(ui::TextField& field) {
    std::weak_ptr<ui::TableView> table = editTableView_;
    ui::Animator::animate(kScrollDuration, [table] {
        if (auto view = table.lock()) {
            // Takes away the keyboard's room at the bottom. The top inset of 10 stays, because the
            // keyboard handlers change the bottom alone.
            view->setContentInset({10, 0, 0, 0});
            view->setScrollIndicatorInsets({0, 0, 0, 0});
        }
    });
    // Giving up focus is what ends the editing and so reports the value.
    field.resignFirstResponder();
    return true;
}

void AIReceiptEditViewController::textViewDidBeginEditing(ui::TextView&) { scrollRowToTop(NoteRow); }

bool AIReceiptEditViewController::textViewShouldChangeTextInRangeReplacementText(ui::TextView& view, core::Range,
                                                                                const std::string& text) {
    // The return key ends the note instead of adding a line. The test is for exactly one line
    // break, so pasted text with breaks among other characters goes in unchanged.
    if (text != "\n") return true;
    view.resignFirstResponder();
    return false;
}

void AIReceiptEditViewController::textViewDidEndEditing(ui::TextView& view) {
    if (auto delegate = delegate_.lock()) delegate->noteChanged(view.text());
}

void AIReceiptEditViewController::keyboardWillShow(const core::Notification& notification) {
    if (!editTableView_) return;
    const auto frame = ui::Keyboard::rectFromUserInfo(notification.userInfo, ui::Keyboard::kFrameBeginKey);
    const double height = frame ? frame->height() : 0;
    // The insets are read, changed at the bottom and written back, which preserves the other
    // edges. Without a keyboard frame the bottom becomes 0.
    auto insets = editTableView_->contentInset();
    insets.bottom = height;
    editTableView_->setContentInset(insets);
    auto indicators = editTableView_->scrollIndicatorInsets();
    indicators.bottom = height;
    editTableView_->setScrollIndicatorInsets(indicators);
}

void AIReceiptEditViewController::keyboardWillHide() {
    if (!editTableView_) return;
    auto insets = editTableView_->contentInset();
    insets.bottom = 0;
    editTableView_->setContentInset(insets);
    auto indicators = editTableView_->scrollIndicatorInsets();
    indicators.bottom = 0;
    editTableView_->setScrollIndicatorInsets(indicators);
    // Without the keyboard's room the rows scroll back into place.
    const double limit = furthestOffset(*editTableView_);
    if (editTableView_->contentOffset().y > limit) editTableView_->setContentOffset({0, limit});
}

void AIReceiptEditViewController::updateTempReceiptAmountFromString(const std::string&) {
    if (!canEditAmountAndCurrency_ || !editAmountCell_ || !editAmountCell_->editTextField()) return;
    // A locked form or a failed conversion reports nothing. On success the delegate gets the whole
    // scratch value, not just the amount.
    if (!ReceiptAmountConversion::apply(tempReceipt_, editAmountCell_->editTextField()->text(), currency_)) return;
    if (auto delegate = delegate_.lock()) delegate->currencyChanged(tempReceipt_);
}

void AIReceiptEditViewController::traceEventWithType(int, const std::string& end) {
    // The kind passed in is not used; each event is sent as a content event.
    RozUviDuzure::sharedInstance()->sendEventWithType(TrackingEventKindContent,
                                                      RozUviDuzure::webTrendPathMainPath(kTrackMainPath, kTrackSubPath, end),
                                                      kTrackTitle, kTrackApplet);
}

void AIReceiptEditViewController::didSelectCurrency(const std::shared_ptr<APCurrency>& currency) {
    if (!currency) return;
    traceEventWithType(TrackingEventKindContent, core::format("/VelgtValuta/%@/", currency->currencyCode()));
    // The new currency must be in place before the conversion, which takes the number in the field
    // as an amount of currency_: a typed 100 stays 100 and is now counted in the new currency.
    // fillCells() comes last so that it shows the converted scratch values.
    currency_ = currency;
    bringAmountTextIntoForm();
    updateTempReceiptAmountFromString();
    fillCells();
    if (editTableView_) editTableView_->reloadData();
}

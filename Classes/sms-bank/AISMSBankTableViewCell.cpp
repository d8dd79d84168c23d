/*
 * Shows one row of an SMS form, or one account or person in a list, and writes typed text back to
 * the row. The kind of the content object picks the interface file, the text shown, the keyboard
 * and the input filter. setContentObject fills a fresh or reused cell; after that the text field
 * callbacks filter each change, mark the cell as edited and store the text when editing ends.
 * Previous and Next move between fields by tags derived from the kind.
 */
#include "sms-bank/AISMSBankTableViewCell.h"

#include <algorithm>

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Trimming.h"
#include "persons/APPerson.h"
#include "shell/FirstInterfaceObject.h"
#include "shell/IdentifiedSubview.h"
#include "sms-bank/AISMSBankBaseWallCell.h"
#include "sms-bank/APAccount.h"
#include "sms-bank/APBankTableCell.h"
#include "sms-bank/SMSBankInputFilter.h"
#include "sms-bank/SMSBankTypes.h"
#include "ui/BarButtonItem.h"
#include "ui/Toolbar.h"

namespace {

// The number serves both as index into the file list and as suffix of the reuse identifier, so
// kinds with the same layout share their cells. Unknown kinds fall back to 0.
int fileNumberForKind(int kind) {
    switch (kind) {
    case SMSBankRowKindMessage:
    case SMSBankRowKindAmount:
    case SMSBankRowKindAccountNumber:
    case SMSBankRowKindPassword:
        return 1;
    case SMSBankRowKindFriend:
    case SMSBankRowKindAccount:
        return 2;
    default:
        return 0;
    }
}

std::string localizedOrEmpty(const std::optional<std::string>& key) { return key ? rmLocalizedString(*key) : ""; }

}  // namespace

std::optional<std::string> AISMSBankTableViewCell::interfaceNameForKind(int kind) {
    // The range test relies on the kinds being numbered without gaps from plain to password.
    // Outside it there is no file, and loadCellWithObjectType returns null.
    if (kind < SMSBankRowKindPlain || kind > SMSBankRowKindPassword) return std::nullopt;
    static const char* const files[] = {"AISMSBankCheckboxTableViewCell", "AISMSBankFillTableViewCell",
                                        "AISMSBankClickableTableViewCell"};
    return std::string(files[fileNumberForKind(kind)]);
}

// Amount and message both give "SMSCellWithType1", so a cell used for one may come back for the
// other.
std::string AISMSBankTableViewCell::cellIdentifierForCellType(int kind) {
    return "SMSCellWithType" + std::to_string(fileNumberForKind(kind));
}

int AISMSBankTableViewCell::cellTypeForObject(const std::shared_ptr<store::ManagedObject>& object) {
    if (auto row = std::dynamic_pointer_cast<APBankTableCell>(object)) return row->cellType();
    // Accounts and persons are not form rows and carry no kind; they count as plain, as does a
    // null object.
    return SMSBankRowKindPlain;
}

std::shared_ptr<AISMSBankTableViewCell> AISMSBankTableViewCell::loadCellWithObjectType(int kind) {
    auto name = interfaceNameForKind(kind);
    if (!name) return nullptr;
    auto cell = firstInterfaceObject<AISMSBankTableViewCell>(*name);
    // The identifier is set by hand so that a loaded cell can later be dequeued for another row
    // with the same layout.
    if (cell) cell->setReuseIdentifier(cellIdentifierForCellType(kind));
    return cell;
}

void AISMSBankTableViewCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    auto self = sharedView();
    topic_ = IdentifiedSubview::find<ui::Label>(self, "topic");
    subTopic_ = IdentifiedSubview::find<ui::Label>(self, "subTopic");
    inputField_ = IdentifiedSubview::find<ui::TextField>(self, "inputField");
    if (inputField_) {
        inputField_->setDelegate(std::dynamic_pointer_cast<AISMSBankTableViewCell>(self));
        inputField_->traits().autocapitalizationType = ui::AutocapitalizationType::None;
    }
}

// Everything that depends on the kind is set again here, since a reused cell may have served
// another kind. The object has to be stored first because the three updates read it.
void AISMSBankTableViewCell::setContentObject(std::shared_ptr<store::ManagedObject> object) {
    contentObject_ = std::move(object);
    // Text filled in by the program is not an edit; a flag left from the previous row would cause
    // this row to be written without any typing.
    edited_ = false;
    fillCell();
    updateKeyboardType();
    updateKeyboardAccessoryView();
}

void AISMSBankTableViewCell::fillCell() {
    auto row = std::dynamic_pointer_cast<APBankTableCell>(contentObject_);
    const int kind = cellType();
    // Cleared up front because only some of the branches below set it, and a reused cell would
    // keep the old text.
    if (subTopic_) subTopic_->setText("");
    if (kind == SMSBankRowKindPlain) {
        std::string title;
        // A plain cell can hold an account, a person or a form row. The first two show their own
        // names, and only the form row uses a title key.
        if (auto account = std::dynamic_pointer_cast<APAccount>(contentObject_)) title = account->displayName();
        else if (auto person = std::dynamic_pointer_cast<APPerson>(contentObject_)) {
            title = person->nickName().value_or("");
            if (subTopic_) subTopic_->setText(person->fullName());
        } else if (row) title = localizedOrEmpty(row->cellTitle());
        if (topic_) topic_->setText(title);
        sizeUpTextFieldsForCheckboxWithSubTopic();
        return;
    }
    if (!row) return;
    if (topic_) topic_->setText(localizedOrEmpty(row->cellTitle()));
    if (inputField_) inputField_->setPlaceholder(localizedOrEmpty(row->cellDescription()));
    switch (kind) {
    case SMSBankRowKindMessage:
        fillField(row->cellMessage(), false);
        break;
    case SMSBankRowKindPassword:
        // The password is typed hidden and never kept in the row.
        fillField(std::nullopt, true);
        break;
    case SMSBankRowKindAmount: {
        auto amount = row->cellAmount();
        // A missing or empty amount is shown as "0". This is display only: the row keeps its value
        // until the user types.
        fillField(amount && !amount->empty() ? amount : std::optional<std::string>("0"), false);
        break;
    }
    case SMSBankRowKindAccountNumber:
        fillField(row->cellAccountNo(), false);
        break;
    case SMSBankRowKindFriend:
    case SMSBankRowKindAccount:
        if (subTopic_) subTopic_->setText(subTopicOfClickable());
        sizeUpTextFieldsForCheckboxWithSubTopic();
        break;
    default:
        break;
    }
}

// A chosen account comes before a chosen person, and the description text stands in as long as
// neither is set.
std::string AISMSBankTableViewCell::subTopicOfClickable() const {
    auto row = std::dynamic_pointer_cast<APBankTableCell>(contentObject_);
    if (!row) return "";
    if (auto account = row->account()) return account->displayName();
    if (auto person = row->person()) return person->nickName().value_or("");
    return localizedOrEmpty(row->cellDescription());
}

void AISMSBankTableViewCell::fillField(const std::optional<std::string>& text, bool secure) {
    if (!inputField_) return;
    // Set on every fill, so a field that last held a password shows plain text again for other
    // kinds.
    inputField_->setSecureTextEntry(secure);
    inputField_->setText(text.value_or(""));
}

// Places the title on the left and the subtitle against the right limit of one 44-point line. The
// title is measured first and the subtitle gets what is left.
void AISMSBankTableViewCell::sizeUpTextFieldsForCheckboxWithSubTopic() {
    if (!topic_) return;
    topic_->sizeToFit();
    auto frame = topic_->frame();
    frame.size.width = std::min(frame.size.width, kCheckboxTextWidth);
    frame.size.height = 44;
    frame.origin.y = 0;
    topic_->setFrame(frame);
    if (!subTopic_) return;
    subTopic_->sizeToFit();
    auto sub = subTopic_->frame();
    const double room = kCheckboxTextWidth - frame.maxX();
    // With 100 points of room, a subtitle of 90 keeps its width, while one of 95 is cut to 85.
    // With less than 15 left, a subtitle that does not fit gets width 0, not a negative one.
    if (sub.size.width > room - 10) sub.size.width = std::max(0.0, room - 15);
    // Aligns the right edge with kCheckboxTextWidth whatever the subtitle's width.
    sub.origin.x = kCheckboxTextWidth - sub.size.width;
    sub.origin.y = 0;
    sub.size.height = 44;
    subTopic_->setFrame(sub);
}

void AISMSBankTableViewCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    const int kind = cellType();
    // The sizing is repeated after the base class has laid out its subviews, so these frames have
    // the last word.
    if (kind == SMSBankRowKindPlain || kind == SMSBankRowKindFriend || kind == SMSBankRowKindAccount)
        sizeUpTextFieldsForCheckboxWithSubTopic();
}

void AISMSBankTableViewCell::updateKeyboardType() {
    if (!inputField_) return;
    const int kind = cellType();
    const bool digits = kind == SMSBankRowKindAmount || kind == SMSBankRowKindAccountNumber;
    inputField_->setKeyboardType(digits ? ui::KeyboardType::NumberPad : ui::KeyboardType::Default);
}

// Builds a new toolbar and tag for the current kind, because the buttons that make sense and the
// tag both change when the cell is reused.
void AISMSBankTableViewCell::updateKeyboardAccessoryView() {
    if (!inputField_) return;
    const int kind = cellType();
    auto self = std::dynamic_pointer_cast<AISMSBankTableViewCell>(sharedView());
    // The cell owns the field, the field its toolbar and the toolbar these actions; a strong
    // capture would close that circle and keep the cell alive.
    std::weak_ptr<AISMSBankTableViewCell> weak = self;
    auto toolbar = std::make_shared<ui::Toolbar>();
    toolbar->sizeToFit();
    auto segments = std::make_shared<ui::SegmentedControl>(
        std::vector<std::string>{rmLocalizedString("Previous"), rmLocalizedString("Next")});
    // A momentary control keeps no selection, so the same segment can be pressed twice in a row.
    segments->setMomentary(true);
    // The fields form the chain account number, amount, message: the first has no previous field
    // and the last no next one.
    segments->setEnabled(kind != SMSBankRowKindAccountNumber, 0);
    segments->setEnabled(kind != SMSBankRowKindMessage, 1);
    segments->setAccessibilityIdentifier("smsBank.previousNext");
    segments->addAction(ui::ValueChanged, [weak](ui::Control& sender) {
        if (auto cell = weak.lock()) cell->nextPrevHandlerDidChange(static_cast<ui::SegmentedControl&>(sender));
    });
    segments->sizeToFit();
    auto done = std::make_shared<ui::BarButtonItem>(rmLocalizedString("Done"), ui::BarButtonItemStyle::Plain,
                                                    [weak](ui::BarButtonItem&) {
                                                        if (auto cell = weak.lock()) cell->doneDidClick();
                                                    });
    toolbar->setItems({std::make_shared<ui::BarButtonItem>(segments),
                       std::make_shared<ui::BarButtonItem>(ui::BarButtonSystemItem::FlexibleSpace, nullptr), done});
    // This tag is how nextPrevHandlerDidChange in another cell finds the field, so both must use
    // the same base plus kind.
    inputField_->setTag(kFieldTagBase + kind);
    inputField_->setInputAccessoryView(toolbar);
}

void AISMSBankTableViewCell::nextPrevHandlerDidChange(ui::SegmentedControl& control) {
    const bool next = control.selectedSegmentIndex() == 1;
    const int kind = cellType();
    // Zero means there is no neighbour in the asked direction. From amount, Next leads to the
    // message and Previous to the account number.
    int target = 0;
    if (next && kind == SMSBankRowKindAccountNumber) target = SMSBankRowKindAmount;
    else if (next && kind == SMSBankRowKindAmount) target = SMSBankRowKindMessage;
    else if (!next && kind == SMSBankRowKindMessage) target = SMSBankRowKindAmount;
    else if (!next && kind == SMSBankRowKindAmount) target = SMSBankRowKindAccountNumber;
    if (target == 0) return;
    // The search starts from the enclosing form, as the wanted field sits in another cell and this
    // cell's own subviews would not contain it.
    std::shared_ptr<ui::View> view = superview();
    while (view && !std::dynamic_pointer_cast<AISMSBankBaseWallCell>(view)) view = view->superview();
    if (!view) return;
    // If the form has no field with that tag, the focus stays where it is.
    if (auto field = view->viewWithTag(kFieldTagBase + target)) field->becomeFirstResponder();
}

void AISMSBankTableViewCell::doneDidClick() {
    if (inputField_) inputField_->resignFirstResponder();
}

bool AISMSBankTableViewCell::textFieldShouldBeginEditing(ui::TextField& field) {
    if (auto host = delegate()) host->bankTableViewCellWillShowKeyboard(*this);
    // The "0" that stands for no amount is removed so that typing does not append to it; typing 50
    // would otherwise start from "0". The edited flag is left alone, so merely entering the field
    // stores nothing.
    if (cellType() == SMSBankRowKindAmount && core::trimWhitespaceAndNewlines(field.text()) == "0") field.setText("");
    return true;
}

bool AISMSBankTableViewCell::textFieldShouldEndEditing(ui::TextField&) {
    if (auto host = delegate()) host->bankTableViewCellWillHideKeyboard(*this);
    return true;
}

bool AISMSBankTableViewCell::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    // Puts the "0" back for display after the field has given up focus, so the end-of-editing step
    // has already dealt with the text as typed.
    if (cellType() == SMSBankRowKindAmount && core::trimWhitespaceAndNewlines(field.text()).empty()) field.setText("0");
    return false;
}

bool AISMSBankTableViewCell::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                                                    core::Range range,
                                                                                    const std::string& replacement) {
    switch (cellType()) {
    case SMSBankRowKindAmount:
        if (auto text = SMSBankInputFilter::amount(field.text(), range, replacement)) {
            field.setText(*text);
            edited_ = true;
        }
        // Always false here, because an accepted text has already been set above; true would make
        // the field apply the replacement a second time. A rejected change leaves text and flag
        // untouched.
        return false;
    case SMSBankRowKindAccountNumber:
        if (auto change = SMSBankInputFilter::accountNumber(field.text(), range, replacement)) {
            field.setText(change->text);
            // Replacing the whole text loses the typing position, so the caret is put where the
            // filter says, with an empty selection.
            field.setSelectedRange({change->caret, 0});
            edited_ = true;
        }
        return false;
    default:
        // Here the field makes the change itself, so the filter only answers yes or no. Passwords
        // take this path too.
        if (!SMSBankInputFilter::acceptsMessage(field.text(), range, replacement)) return false;
        edited_ = true;
        return true;
    }
}

void AISMSBankTableViewCell::textFieldDidEndEditing(ui::TextField& field) {
    auto row = std::dynamic_pointer_cast<APBankTableCell>(contentObject_);
    // Without typing nothing is written, which keeps the displayed "0" and other filled-in text
    // from reaching the row as if entered.
    if (!row || !edited_) return;
    switch (cellType()) {
    case SMSBankRowKindMessage:
        row->setCellMessage(field.text());
        break;
    case SMSBankRowKindAmount:
        row->setCellAmount(field.text());
        break;
    case SMSBankRowKindAccountNumber:
        row->setCellAccountNo(field.text());
        break;
    default:
        break;  // the password above all is never stored
    }
    // The text is now in the row, so a later focus change without typing does not write it again.
    edited_ = false;
}

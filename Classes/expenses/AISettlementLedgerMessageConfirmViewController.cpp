/*
 * Shows a payment as four text rows and turns what the fields hold into a pay command for the SMS
 * composer. cellForRow makes each row's cell once and keeps it in cells_, which the table, the
 * text field callbacks and the command all go through. The member strings only give the fields
 * their first text; from then on the fields hold the values. When the screen disappears it removes
 * itself from the navigation stack.
 */
#include "expenses/AISettlementLedgerMessageConfirmViewController.h"

#include <algorithm>

#include "VuzoRed/RozUviDuzure.h"
#include "VuzoRed/TrackingEventKind.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "expenses/FriendPaymentInput.h"
#include "expenses/SettlementTracking.h"
#include "messaging/MessageComposeViewController.h"
#include "shell/BizMessageSMS.h"
#include "shell/BizSettings.h"
#include "ui/Animator.h"
#include "ui/NavigationController.h"

namespace {

constexpr double kFieldShift = 7;
// Serves twice: as the height offered when the text is measured and as the cap on the result.
constexpr double kInformationMaxHeight = 500;
constexpr double kInformationPadding = 6;
constexpr double kAnimationDuration = 0.3;

}  // namespace

void AISettlementLedgerMessageConfirmViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("settlementContentTableView", settlementContentTableView_);
    b.outlet("informationLabel", informationLabel_);
    b.outlet("confirmButton", confirmButton_);
    b.action("didPressAcceptTransaction", *this, &AISettlementLedgerMessageConfirmViewController::didPressAcceptTransaction);
}

void AISettlementLedgerMessageConfirmViewController::viewDidLoad() {
    setNavigationIdent(std::string("SettlementLedgerMessageConfirmViewController"));
    navigationItem()->setTitleView(titleLabelWithText(rmLocalizedString("SettlementLedgerMessageConfirmTitleKey")));
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    if (informationLabel_) informationLabel_->setText(rmLocalizedString("SettlementLedgerMessageConfirmInformationKey"));
    if (settlementContentTableView_) {
        if (informationLabel_) {
            // The information heads the table, as high as its text needs.
            gfx::Rect frame = informationLabel_->frame();
            // With the label at y 10 and a text that needs 80, the height becomes 80 and the
            // header 10 + 80 + 6 = 96. A text that needs 600 is cut to 500.
            frame.size.height =
                std::min(kInformationMaxHeight, informationLabel_->sizeThatFits({frame.width(), kInformationMaxHeight}).height);
            informationLabel_->setFrame(frame);
            auto header = std::make_shared<ui::View>(
                gfx::Rect(0, 0, settlementContentTableView_->frame().width(), frame.maxY() + kInformationPadding));
            // The label keeps its frame when it moves into the header, so its old top offset
            // becomes the gap above the text.
            header->addSubview(informationLabel_);
            settlementContentTableView_->setTableHeaderView(header);
        }
        settlementContentTableView_->setBackgroundColor(gfx::Color::clear());
        auto self = std::dynamic_pointer_cast<AISettlementLedgerMessageConfirmViewController>(sharedController());
        settlementContentTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        settlementContentTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    if (confirmButton_) confirmButton_->setTitle(rmLocalizedString("SettlementLedgerMessageConfirmButtonKey"), ui::ControlStateNormal);
    AIBaseViewController::viewDidLoad();
    SettlementTracking::track(TrackingEventKindContent, trackMainPath_, "/BekreftVennebet/", trackPage_);
}

std::shared_ptr<AITextFieldCell> AISettlementLedgerMessageConfirmViewController::cellForRow(std::size_t row) {
    // Guards the array index: rows 0 to 3 exist, and 4 or more gives null.
    if (row >= RowCount) return nullptr;
    // Returning the kept cell preserves what the user typed; a new one would start again from the
    // member strings.
    if (cells_[row]) return cells_[row];
    auto cell = AITextFieldCell::loadFromInterface();
    // A failed load leaves the slot empty, so the next call tries again.
    if (!cell) return nullptr;
    static constexpr const char* kKeys[RowCount] = {"SettlementLedgerMessageConfirmAmountKey", "SettlementLedgerMessageConfirmNameKey",
                                                    "SettlementLedgerMessageConfirmSMSNameKey",
                                                    "SettlementLedgerMessageConfirmMessageKey"};
    if (auto label = cell->descriptionLabel()) {
        label->setText(rmLocalizedString(kKeys[row]));
        gfx::Rect frame = label->frame();
        // The label grows by the same 7 points that the field gives up. A field at x 100 with
        // width 200 becomes x 107 with width 193, so its right edge stays at 300.
        frame.size.width += kFieldShift;
        label->setFrame(frame);
    }
    if (auto field = cell->editTextField()) {
        gfx::Rect frame = field->frame();
        frame.origin.x += kFieldShift;
        frame.size.width -= kFieldShift;
        field->setFrame(frame);
        field->setDelegate(
            std::dynamic_pointer_cast<AISettlementLedgerMessageConfirmViewController>(sharedController()));
        // Same order as the Row values, like kKeys above; a new row needs an entry in both.
        const std::string texts[RowCount] = {amount_, person_ ? person_->fullName() : std::string(), smsName_, settlementMessage_};
        field->setText(texts[row]);
        // The friend is fixed by the caller, so this row takes no touches and wears the label's
        // colour to read as plain text. Its text is not part of the pay command.
        if (row == RowPerson) {
            cell->setUserInteractionEnabled(false);
            if (auto label = cell->descriptionLabel()) field->setTextColor(label->textColor());
        }
    }
    cells_[row] = cell;
    return cell;
}

std::shared_ptr<ui::TableViewCell> AISettlementLedgerMessageConfirmViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                                                 ui::IndexPath indexPath) {
    if (auto cell = cellForRow(indexPath.row)) return cell;
    // The table still gets a blank cell when the row's own cell cannot be loaded.
    return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
}

std::string AISettlementLedgerMessageConfirmViewController::fieldText(std::size_t row) {
    // Going through cellForRow means that a row the table has not yet asked for is created here
    // and yields its starting text, not an empty string.
    auto cell = cellForRow(row);
    return cell && cell->editTextField() ? cell->editTextField()->text() : std::string();
}

void AISettlementLedgerMessageConfirmViewController::textFieldDidBeginEditing(ui::TextField& field) {
    if (!settlementContentTableView_) return;
    // A bottom inset of 0 means that no room has been made yet; moving from one field to the next
    // skips this and only scrolls.
    if (settlementContentTableView_->contentInset().bottom == 0) {
        const gfx::EdgeInsets room(0, 0, kKeyboardInset, 0);
        settlementContentTableView_->setContentInset(room);
        settlementContentTableView_->setScrollIndicatorInsets(room);
    }
    // The field is recognised by its address, since the callback does not say which row it sits
    // in. Empty slots are passed over.
    for (std::size_t row = 0; row < RowCount; ++row)
        if (cells_[row] && cells_[row]->editTextField().get() == &field)
            settlementContentTableView_->scrollToRowAtIndexPath({0, row}, ui::TableViewScrollPosition::Top, true);
}

void AISettlementLedgerMessageConfirmViewController::keyboardWillHide() {
    // The block captures this local copy, so the table lives through the animation even if the
    // screen goes away.
    auto table = settlementContentTableView_;
    if (!table) return;
    ui::Animator::animate(kAnimationDuration, 0, ui::AnimationOptions::BeginFromCurrentState, [table] {
        table->setContentInset(gfx::EdgeInsets(0, 0, 0, 0));
        table->setScrollIndicatorInsets(gfx::EdgeInsets(0, 0, 0, 0));
    });
}

bool AISettlementLedgerMessageConfirmViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    // Called directly, so the insets shrink back in the same step in which the field gives up
    // focus.
    keyboardWillHide();
    return false;
}

bool AISettlementLedgerMessageConfirmViewController::textFieldShouldChangeCharactersInRangeReplacementString(ui::TextField& field,
                                                                                                         core::Range range,
                                                                                                         const std::string& text) {
    // A line break counts as the Return key. A pasted text such as "10\n20" is therefore refused
    // as a whole, not shortened to its first line.
    if (text.find('\n') != std::string::npos) {
        textFieldShouldReturn(field);
        return false;
    }
    // The amount and the message have their own input rules; the SMS name falls through and
    // accepts any text without a line break.
    auto isRow = [&](std::size_t row) { return cells_[row] && cells_[row]->editTextField().get() == &field; };
    if (isRow(RowAmount)) return FriendPaymentInput::acceptsAmountChange(field.text(), range, text);
    if (isRow(RowMessage)) return FriendPaymentInput::acceptsMessageChange(field.text(), range, text);
    return true;
}

void AISettlementLedgerMessageConfirmViewController::didPressAcceptTransaction(ui::InterfaceObject&) {
    // Leaves before anything is built or tracked when the device cannot send text messages.
    if (!messaging::MessageComposeViewController::canSendText()) return;
    const std::string command = FriendPaymentInput::payCommand(fieldText(RowSMSName), fieldText(RowAmount), fieldText(RowMessage));
    auto sender = BizMessageSMS::sharedInstance();
    // The sender is a shared instance that the debt screen also sets up, so path, page and title
    // are set afresh before each send; otherwise a sent message could be tracked under another
    // screen's path.
    sender->setPathForSendtSMS(RozUviDuzure::webTrendPathMainPath(trackMainPath_, "", "/BekreftVennebet/SMS/Sendt/"));
    sender->setPageForSendtSMS(trackPage_);
    sender->setAppletTitleForSendtSMS(std::string(SettlementTracking::kAppletName));
    BizMessageSMS::sendSMSWithMessage(command, {BizSettings::stringForKey("BankShortNumber")}, navigationController());
    SettlementTracking::track(TrackingEventKindContent, trackMainPath_, "/BekreftVennebet/SMS/", trackPage_);
}

void AISettlementLedgerMessageConfirmViewController::viewDidDisappear(bool animated) {
    AIBaseViewController::viewDidDisappear(animated);
    // Back from the composer the user lands on the screen below this one.
    auto navigation = navigationController();
    if (!navigation) return;
    auto stack = navigation->viewControllers();
    auto self = sharedController();
    // With a stack of list, debt and this screen, the copy becomes list and debt. If this screen
    // was already popped, nothing is erased, the sizes match and the stack is left alone. The
    // emptiness test keeps a navigation controller from losing its only screen.
    stack.erase(std::remove(stack.begin(), stack.end(), self), stack.end());
    if (stack.size() != navigation->viewControllers().size() && !stack.empty()) navigation->setViewControllers(stack, false);
}

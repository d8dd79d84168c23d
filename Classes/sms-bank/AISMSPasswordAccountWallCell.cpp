/*
 * Builds one command from the chosen account, the typed password and an operation code, and sends
 * it when the footer button is pressed. The form number, code, texts and tracking names come from
 * virtual getters, so a subclass sets up its form by overriding them. If no command results, an
 * alert is shown and nothing is sent.
 */
#include "sms-bank/AISMSPasswordAccountWallCell.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankCommands.h"
#include "sms-bank/SMSBankFormRows.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"

std::string AISMSPasswordAccountWallCell::trackingPath() const {
    return SMSBankTracking::path(trackingSubPath().value_or(""), "");
}

void AISMSPasswordAccountWallCell::organizeCellAfterNibLoad() {
    organizeForm(wallTitleTextKey().value_or(""), footerButtonTextKey().value_or(""));
}

std::shared_ptr<store::FetchedResultsController> AISMSPasswordAccountWallCell::fetchedResultsControllerForWallCell() {
    return BizSMSBank::fetchedResultsControllerForForm(wallCellType());
}

// The password is read straight from its field, while the account comes from the last account row.
// Without such a row no command is tried; a row with no account chosen still reaches the command
// builder, with no name.
std::optional<std::string> AISMSPasswordAccountWallCell::buildMessage() {
    auto accountRow = lastRowOfKind(rows(), SMSBankRowKindAccount);
    const std::string password = passwordTextField() ? passwordTextField()->text() : "";
    std::optional<std::string> command;
    if (accountRow) {
        auto account = accountRow->account();
        command = SMSBankCommands::baltic(password, smsBankOperationCode().value_or(""),
                                          account ? account->accountName() : std::nullopt);
    }
    if (command) return command;
    errorAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString("AccountSaveErrorAllTitle"),
                                                  rmLocalizedString("AccountSaveErrorAllText"),
                                                  std::weak_ptr<ui::AlertViewDelegate>(), rmLocalizedString("CommonOkKey"),
                                                  std::vector<std::string>{});
    errorAlert_->show();
    return std::nullopt;
}

void AISMSPasswordAccountWallCell::didPressFooterButton(ui::InterfaceObject&) {
    auto command = buildMessage();
    // Leaves before the field is emptied, so after the alert the typed password is still there to
    // correct.
    if (!command) return;
    // The command carries the password: it must not reach the pasteboard or the log.
    sendSMSWithMessage(*command, trackingPath(), trackingPageName().value_or(""), SMSBankTracking::kAppletName, true);
    if (passwordTextField()) passwordTextField()->setText("");
}

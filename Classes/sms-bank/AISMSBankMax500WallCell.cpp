/*
 * Turns the transfer form into an SMS command: it reads the three rows, checks account and amount,
 * sends, tracks, and then empties the rows. Invalid input ends in an alert, with nothing sent and
 * the rows left as they were.
 */
#include "sms-bank/AISMSBankMax500WallCell.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankCommands.h"
#include "sms-bank/SMSBankFormRows.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"

namespace {
constexpr const char* kSubPath = "/Småpengebetaling";
constexpr const char* kPage = "Småpengebetaling";
}  // namespace

std::shared_ptr<store::FetchedResultsController> AISMSBankMax500WallCell::fetchedResultsControllerForWallCell() {
    return BizSMSBank::fetchedResultsControllerForForm(kForm);
}

void AISMSBankMax500WallCell::didPressFooterButton(ui::InterfaceObject&) {
    // Ending the edit comes first because the form's cells write typed text to their rows when
    // editing ends; reading earlier would miss the field still in use.
    endEditing(true);
    auto found = rows();
    auto messageRow = lastRowOfKind(found, SMSBankRowKindMessage);
    auto amountRow = lastRowOfKind(found, SMSBankRowKindAmount);
    auto accountRow = lastRowOfKind(found, SMSBankRowKindAccountNumber);
    const auto check = SMSBankCommands::checkMax500(accountRow ? accountRow->cellAccountNo() : std::nullopt,
                                                    amountRow ? amountRow->cellAmount() : std::nullopt);
    // The dereferences further down rely on this check failing when the account or the amount is
    // missing. The message is optional.
    if (!check.valid()) {
        errorAlert_ = std::make_shared<ui::AlertView>(rmLocalizedString("SMSBankMax500ConfirmKey"),
                                                      SMSBankCommands::max500ErrorMessage(check),
                                                      std::weak_ptr<ui::AlertViewDelegate>(),
                                                      rmLocalizedString("SMSBankMax500ErrorOKKey"), std::vector<std::string>{});
        errorAlert_->show();
        return;
    }
    const std::string command =
        SMSBankCommands::max500(*accountRow->cellAccountNo(), *amountRow->cellAmount(),
                                messageRow ? messageRow->cellMessage() : std::nullopt);
    sendSMSWithMessage(command, SMSBankTracking::path(kSubPath, "/SendtSMS/"), kPage, SMSBankTracking::kAppletName);
    SMSBankTracking::send(kSubPath, "/Max500/", kPage);
    // Every value is cleared on each row whatever its kind, so the loop needs no case per row;
    // absent rows are skipped.
    for (const auto& row : {accountRow, amountRow, messageRow}) {
        if (!row) continue;
        row->setCellAccountNo(std::nullopt);
        row->setCellAmount(std::nullopt);
        row->setCellMessage(std::nullopt);
    }
}

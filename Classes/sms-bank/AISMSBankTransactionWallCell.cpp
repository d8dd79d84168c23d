/*
 * Turns the rows of one stored form into a transfer between two accounts. A press on the footer
 * button reads the account and amount rows, has the command built from them, hands it to the base
 * class for sending and then tracks the press. Unless both accounts are set, the press sends and
 * tracks nothing.
 */
#include "sms-bank/AISMSBankTransactionWallCell.h"

#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankCommands.h"
#include "sms-bank/SMSBankFormRows.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"

namespace {
constexpr const char* kSubPath = "/Overfoering";
constexpr const char* kPage = "Overføring";
constexpr const char* kFromTitle = "SMSBankTransactionFromAccountTitleKey";
}  // namespace

std::shared_ptr<store::FetchedResultsController> AISMSBankTransactionWallCell::fetchedResultsControllerForWallCell() {
    return BizSMSBank::fetchedResultsControllerForForm(kForm);
}

std::string AISMSBankTransactionWallCell::accountNameFromAccount(const APAccount& account) {
    return SMSBankCommands::accountNameFromAccount({account.accountName().value_or(""), account.isPreDefined()});
}

void AISMSBankTransactionWallCell::didPressFooterButton(ui::InterfaceObject&) {
    // Must come before the rows are read: a form row's field stores its text in the row when it
    // ends editing.
    endEditing(true);
    std::shared_ptr<APAccount> from, to;
    auto found = rows();
    for (const auto& row : found) {
        // The title alone tells the two accounts apart: the from title fills from, any other
        // account row fills to, and a later match overwrites an earlier one.
        if (row->cellType() != SMSBankRowKindAccount) continue;
        (row->cellTitle() == std::optional<std::string>(kFromTitle) ? from : to) = row->account();
    }
    if (!from || !to) return;
    auto amountRow = lastRowOfKind(found, SMSBankRowKindAmount);
    const std::string command =
        SMSBankCommands::transfer({from->accountName().value_or(""), from->isPreDefined()}, to->accountName().value_or(""),
                                  amountRow ? amountRow->cellAmount() : std::nullopt);
    sendSMSWithMessage(command, SMSBankTracking::path(kSubPath, "/SendtSMS/"), kPage, SMSBankTracking::kAppletName);
    SMSBankTracking::send(kSubPath, "/Overfoer/", kPage);
}

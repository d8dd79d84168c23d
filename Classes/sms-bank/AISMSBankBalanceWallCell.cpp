/*
 * Handles the footer button of the balance form: it builds the balance command for the account of
 * the first fetched row, passes it on for sending by SMS and then records the press for tracking.
 */
#include "sms-bank/AISMSBankBalanceWallCell.h"

#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankCommands.h"
#include "sms-bank/SMSBankTracking.h"

namespace {
constexpr const char* kSubPath = "/SaldoOgBevegelser";
constexpr const char* kPage = "SaldoOgBevegelser";
}  // namespace

std::shared_ptr<store::FetchedResultsController> AISMSBankBalanceWallCell::fetchedResultsControllerForWallCell() {
    return BizSMSBank::fetchedResultsControllerForForm(kForm);
}

void AISMSBankBalanceWallCell::didPressFooterButton(ui::InterfaceObject&) {
    auto found = rows();
    // With no row, or a first row without an account, nothing is sent or tracked.
    if (found.empty() || !found.front()->account()) return;
    auto account = found.front()->account();
    const std::string command = SMSBankCommands::balance({account->accountName().value_or(""), account->isPreDefined()});
    sendSMSWithMessage(command, SMSBankTracking::path(kSubPath, "/SendtSMS/"), kPage, SMSBankTracking::kAppletName);
    SMSBankTracking::send(kSubPath, "/SjekkSaldo/", kPage);
}

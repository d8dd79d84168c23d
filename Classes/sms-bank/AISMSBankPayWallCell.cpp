/*
 * Builds and sends the SMS command that pays a friend, from values held in the form's rows.
 * fillInCellWithPerson can preset those rows, and the footer button later reads the same ones, so
 * preset and typed values take one path.
 */
#include "sms-bank/AISMSBankPayWallCell.h"

#include "sms-bank/BizSMSBank.h"
#include "sms-bank/SMSBankCommands.h"
#include "sms-bank/SMSBankFormRows.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"

namespace {
constexpr const char* kSubPath = "/FamOgVennebet";
constexpr const char* kPage = "FamOgVennebet";
}  // namespace

std::shared_ptr<store::FetchedResultsController> AISMSBankPayWallCell::fetchedResultsControllerForWallCell() {
    return BizSMSBank::fetchedResultsControllerForForm(kForm);
}

void AISMSBankPayWallCell::fillInCellWithPerson(const std::shared_ptr<APPerson>& person, const std::string& amount,
                                                const std::string& message) {
    // Values go to the rows, not to the text fields, and a form without one of the kinds just
    // skips it.
    auto found = rows();
    if (auto row = lastRowOfKind(found, SMSBankRowKindFriend)) row->setPerson(person);
    if (auto row = lastRowOfKind(found, SMSBankRowKindAmount)) row->setCellAmount(amount);
    if (auto row = lastRowOfKind(found, SMSBankRowKindMessage)) row->setCellMessage(message);
}

void AISMSBankPayWallCell::didPressFooterButton(ui::InterfaceObject&) {
    // Pushes the text of the field being edited into its row before the rows are read.
    endEditing(true);
    auto found = rows();
    auto friendRow = lastRowOfKind(found, SMSBankRowKindFriend);
    auto person = friendRow ? friendRow->person() : nullptr;
    // Without a chosen friend nothing is sent or tracked. A missing amount does not stop here; it
    // is passed on as an empty optional.
    if (!person) return;
    auto amountRow = lastRowOfKind(found, SMSBankRowKindAmount);
    const std::string command = SMSBankCommands::pay(person->nickName().value_or(""),
                                                     amountRow ? amountRow->cellAmount() : std::nullopt,
                                                     messageFromMessageCell(lastRowOfKind(found, SMSBankRowKindMessage)));
    sendSMSWithMessage(command, SMSBankTracking::path(kSubPath, "/SendtSMS/"), kPage, SMSBankTracking::kAppletName);
    SMSBankTracking::send(kSubPath, "/Betal/", kPage);
}

/*
 * Turns a page index into a view by way of its class name, and sends finished commands to the
 * bank. A name is first tried as a form card and then, through the class registry, as a screen, so
 * the screens must be registered before pages are made.
 */
#include "sms-bank/SMSBankPages.h"

#include "core/Log.h"
#include "shell/BizMessageSMS.h"
#include "shell/BizSettings.h"
#include "sms-bank/AISMSBankBaseWallCell.h"
#include "ui/ClassRegistry.h"

const std::array<const char*, SMSBankPages::kPageCount>& SMSBankPages::pageClasses() {
    // The position here is the page index; reordering changes which page an index gives.
    static const std::array<const char*, kPageCount> classes = {
        "AISMSBankHowToWallCell",       "AISMSBankMax500WallCell",  "AISMSBankPayWallCell",
        "AISMSBankTransactionWallCell", "AISMSBankBalanceWallCell", "AISMSBankInfoWallCell",
    };
    return classes;
}

std::shared_ptr<ui::View> SMSBankPages::makePage(std::size_t index, const std::shared_ptr<AISMSBankBaseWallCellDelegate>& host,
                                                 std::vector<std::shared_ptr<ui::ViewController>>& screens) {
    if (index >= kPageCount) return nullptr;
    const std::string className = pageClasses()[index];
    if (auto card = AISMSBankBaseWallCell::makeCard(className, host)) return card;
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(ui::ClassRegistry::shared().create(className));
    if (!screen) {
        core::Log::write("SMSBankPages: no page class " + className);
        return nullptr;
    }
    // Only the view is returned, so the caller's list is what keeps its controller alive here.
    screens.push_back(screen);
    return screen->view();
}

std::string SMSBankPages::bankShortNumber() { return BizSettings::stringForKey("BankShortNumber"); }

void SMSBankPages::sendToBank(const std::string& message, const std::shared_ptr<ui::ViewController>& presenter,
                              bool holdsSecret) {
    BizMessageSMS::sendSMSWithMessage(message, {bankShortNumber()}, presenter, holdsSecret);
}

/*
 * Turns phone numbers into tel URLs and hands them to the application to open. The direct calls do
 * this at once. The prompting call instead stores the number in the shared instance and shows an
 * alert, and the alert's click handler later reads that number back and dials it with or without
 * the prefix.
 */
#include "shell/BizTelephony.h"

#include "core/Log.h"
#include "core/RegularExpression.h"
#include "core/URL.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "shell/BizSettings.h"
#include "ui/AlertView.h"
#include "ui/Application.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

// The pattern is compiled once, on first use. A plus is dropped like any other non-digit: "+47 22"
// gives "4722".
std::string digitsOnly(const std::string& text) {
    static const auto nonDigits = core::RegularExpression::compile("[^0-9]");
    if (!nonDigits) return {};
    return nonDigits->replaceAll(text, "");
}

}  // namespace

std::shared_ptr<BizTelephony> BizTelephony::instance() {
    static const std::shared_ptr<BizTelephony> shared = std::make_shared<BizTelephony>();
    return shared;
}

// Without the prefix setting the number comes back unchanged.
std::string BizTelephony::createInternationalNumber(const std::string& number) {
    return BizSettings::stringForKey("InternationalNumberPrefix") + number;
}

std::string BizTelephony::telURLForNumber(const std::string& number) { return "tel://" + digitsOnly(number); }

std::string BizTelephony::telURLForInternationalNumber(const std::string& number) {
    const auto start = number.find_first_not_of(' ');
    const bool plus = start != std::string::npos && number[start] == '+';
    return "tel://" + std::string(plus ? "+" : "") + digitsOnly(number);
}

void BizTelephony::callNumberInInternationalForm(const std::string& number) {
    if (auto url = core::URL::parse(telURLForInternationalNumber(number))) ui::Application::shared().openURL(*url);
}

void BizTelephony::callNumberInternationalCall(const std::string& number, bool internationalCall) {
    // The prefix is joined on before telURLForNumber filters the text, so only its digits reach
    // the URL.
    std::string dialled = internationalCall ? createInternationalNumber(number) : number;
    if (auto url = core::URL::parse(telURLForNumber(dialled))) ui::Application::shared().openURL(*url);
}

void BizTelephony::callNumberPromptForInternationalCalls(const std::string& number, bool promptForInternationalCalls) {
    if (!promptForInternationalCalls) {
        callNumberInternationalCall(number, false);
        return;
    }
    auto shared = instance();
    // The number has to be in place before the alert shows, since the answer arrives through the
    // delegate with nothing but a button index. A later question overwrites it.
    shared->setNumberBeingCalled(number);
    // The order of the titles must match the button index constants that the click handler
    // compares against.
    auto question = std::make_shared<ui::AlertView>(localized(""), localized("WhereAreYouCallingFromKey"), shared,
                                                    localized("CommonAbortKey"),
                                                    std::vector<std::string>{localized("DomesticKey"),
                                                                             localized("InternationalKey")});
    question->show();
}

void BizTelephony::alertViewClickedButtonAtIndex(ui::AlertView&, int buttonIndex) {
    if (!numberBeingCalled_) return;
    if (buttonIndex == kDomesticButtonIndex) callNumberInternationalCall(*numberBeingCalled_, false);
    if (buttonIndex == kInternationalButtonIndex) callNumberInternationalCall(*numberBeingCalled_, true);
}

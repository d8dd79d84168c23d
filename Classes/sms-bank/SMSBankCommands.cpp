/*
 * Builds the text commands of the SMS forms and checks the typed values of the one form with fixed
 * limits. The functions keep no state: each turns its arguments into a string or a check result,
 * and sending is left to the caller. checkMax500 should come before max500, which inserts its
 * values unchecked.
 */
#include "sms-bank/SMSBankCommands.h"

#include <algorithm>
#include <cctype>

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Trimming.h"

namespace {
// A missing amount and an empty one both become "0", so the command keeps its number of fields.
std::string orZero(const std::optional<std::string>& amount) { return amount && !amount->empty() ? *amount : "0"; }
}  // namespace

// A predefined account's name is a key stem: "SMSBankPrimaryAccount" looks up
// "SMSBankPrimaryAccountSMSSend", whose text is the entire command. An own account "Bil" gives
// "SALDO Bil".
std::string SMSBankCommands::balance(const Account& account) {
    if (account.predefined) return rmLocalizedString(account.name + "SMSSend");
    return "SALDO " + account.name;
}

std::string SMSBankCommands::accountNameFromAccount(const Account& account) {
    return account.predefined ? rmLocalizedString(account.name + "SMSSend") : account.name;
}

// From "Bil" to "Ferie" with no amount gives the code word followed by "Bil Ferie 0". The target
// is a finished name, so a predefined one must be resolved by the caller.
std::string SMSBankCommands::transfer(const Account& from, const std::string& toName,
                                      const std::optional<std::string>& amount) {
    return core::format("%@ %@ %@ %@", rmLocalizedString("SMSCodeWordTransfer"), accountNameFromAccount(from), toName,
                        orZero(amount));
}

std::string SMSBankCommands::pay(const std::string& nickName, const std::optional<std::string>& amount,
                                 const std::optional<std::string>& message) {
    return core::format("%@ %@ %@ %@", rmLocalizedString("SMSCodeWordPay"), nickName, orZero(amount),
                        message.value_or(""));
}

// Reads an optional sign and the digits up to the first other character: " -12a" gives -12, "007"
// gives 7 and text without leading digits gives 0.
long long SMSBankCommands::leadingInteger(const std::string& text) {
    std::string trimmed = core::trimWhitespaceAndNewlines(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < trimmed.size() && (trimmed[i] == '-' || trimmed[i] == '+')) negative = trimmed[i++] == '-';
    long long value = 0;
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // non-ASCII letters can be.
    for (; i < trimmed.size() && std::isdigit(static_cast<unsigned char>(trimmed[i])); ++i) {
        value = value * 10 + (trimmed[i] - '0');
        // Stopping here also prevents overflow: value is at most 10^12 before a step, so it stays
        // near 10^13.
        if (value > 1'000'000'000'000LL) break;  // far past every limit checked here
    }
    return negative ? -value : value;
}

SMSBankCommands::Max500Check SMSBankCommands::checkMax500(const std::optional<std::string>& accountNumber,
                                                          const std::optional<std::string>& amount) {
    Max500Check check;
    if (accountNumber && accountNumber->size() == kMax500AccountLength) {
        const auto& digits = *accountNumber;
        // The digit test comes first because leadingInteger would accept trailing text; the second
        // test rejects a number of zeros alone.
        check.accountValid = std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                             leadingInteger(digits) != 0;
    }
    if (amount) {
        long long value = leadingInteger(*amount);
        check.amountValid = value >= 1 && value <= kMax500Limit;
    }
    return check;
}

std::string SMSBankCommands::max500(const std::string& accountNumber, const std::string& amount,
                                    const std::optional<std::string>& message) {
    return core::format("OVERFØR %@ %@ %@", accountNumber, amount, message.value_or(""));
}

// Expects at least one failed check, since two valid ones would still give the amount text.
std::string SMSBankCommands::max500ErrorMessage(const Max500Check& check) {
    const std::string accountError = rmLocalizedString("SMSBankMax500AccountErrorKey");
    const std::string amountError = rmLocalizedString("SMSBankMax500AmountErrorKey") + core::format("%d.", kMax500Limit);
    if (!check.accountValid && !check.amountValid)
        return core::format("%@ %@ %@", rmLocalizedString("SMSBankMax500BothErrorKey"), accountError, amountError);
    return check.accountValid ? amountError : accountError;
}

// An empty password gives no command. Password, code and name are joined without spaces: "12", "X"
// and "Bil" give "LZ 12XBil".
std::optional<std::string> SMSBankCommands::baltic(const std::string& password, const std::string& operationCode,
                                                   const std::optional<std::string>& accountName) {
    if (password.empty()) return std::nullopt;
    return core::format("%@ %@%@%@", "LZ", password, operationCode, accountName.value_or(""));
}

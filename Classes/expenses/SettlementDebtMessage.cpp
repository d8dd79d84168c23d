/*
 * Builds message texts from localized templates and turns shown text into what a payment form
 * takes. signatureName() reduces the owner to a string, and payMessage() and demandMessage() take
 * that string, where empty means unsigned. Nothing is kept between calls.
 */
#include "expenses/SettlementDebtMessage.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "core/Trimming.h"
#include "core/UTF16.h"
#include "currency-and-locations/BizCurrency.h"

bool SettlementDebtMessage::isPayMode(const std::shared_ptr<APPerson>& debtor, const std::shared_ptr<APPerson>& owner) {
    // Compares pointers, not names or keys: two objects for one person count as different, and two
    // nulls give false.
    return debtor && owner && debtor == owner;
}

std::string SettlementDebtMessage::signatureName(const std::shared_ptr<APPerson>& owner) {
    if (!owner) return {};
    if (owner->firstName().value_or("").empty() && owner->lastName().value_or("").empty()) return {};
    return owner->fullName();
}

std::string SettlementDebtMessage::signature(const std::string& signatureName) {
    // Brings its own full stop and empty line, so callers append it straight to the message.
    return core::format(".\n\n%@", core::format(rmLocalizedString("SettlementLedgerTransactionSignedKey"), signatureName));
}

std::string SettlementDebtMessage::payMessage(const std::string& title, const std::string& signatureName) {
    std::string message = rmLocalizedString("SettlementLedgerTransactionPayMessageKey");
    if (!title.empty())
        message = core::format("%@ %@", message, core::format(rmLocalizedString("SettlementLedgerTransactionHasTitleKey"), title));
    if (signatureName.empty()) return message;
    const std::string signed_ = message + signature(signatureName);
    // Counted in UTF-16 units, not bytes, so "ø" counts as one. A signed text of 40 units is kept;
    // one of 41 loses the whole signature, never a part of it.
    return core::utf16Length(signed_) <= kPayMessageLimit ? signed_ : message;
}

std::string SettlementDebtMessage::demandMessage(const std::string& payeeName, const core::Decimal& amount,
                                                 const std::string& title, const std::string& signatureName) {
    const std::string sum = core::trimWhitespaceAndNewlines(BizCurrency::stringFromNumber(amount, "."));
    std::string message = core::format(rmLocalizedString("SettlementLedgerTransactionDemandFormatKey"), payeeName, sum);
    if (!title.empty())
        message += core::format(" %@", core::format(rmLocalizedString("SettlementLedgerTransactionHasTitleKey"), title));
    if (!signatureName.empty()) message += signature(signatureName);
    return message;
}

std::string SettlementDebtMessage::friendPaymentAmount(const std::string& shownAmount) {
    const core::Decimal amount = BizCurrency::numberFromString(shownAmount).value_or(core::Decimal::zero());
    std::string text = BizCurrency::stringFromNumber(amount, "");
    const std::string noBreakSpace = "\u00a0";
    // The no-break space is two bytes in UTF-8, so its full size is erased. Each pass removes one,
    // which ends the loop.
    for (auto at = text.find(noBreakSpace); at != std::string::npos; at = text.find(noBreakSpace))
        text.erase(at, noBreakSpace.size());
    return text;
}

std::string SettlementDebtMessage::singleLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Skips the first half of a "\r\n" pair so that the "\n" alone gives the blank: "a\r\nb"
        // becomes "a b", while "a\n\nb" gets two blanks.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        line += (text[i] == '\n' || text[i] == '\r') ? ' ' : text[i];
    }
    return line;
}

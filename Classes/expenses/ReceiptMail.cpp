/*
 * Builds the mail for one receipt. forReceipt takes the subject from name(), appends the body part
 * by part in reading order, and names the attachment after the subject, so the subject has to be
 * set first.
 */
#include "expenses/ReceiptMail.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/APImage.h"
#include "expenses/SettlementReport.h"
#include "shell/BizLocalizedData.h"

namespace {

// Counts bytes, not characters, and leaves out the ".png" added later: a finished file name can
// reach 104 bytes.
constexpr std::size_t kMaxNameBytes = 100;
constexpr const char* kLineBreaks = "<br /><br />";

// A missing amount is written as zero, which is why forReceipt tests the foreign amount before it
// adds that line.
std::string mailAmount(const std::optional<core::Decimal>& amount) {
    return BizCurrency::stringFromNumber(amount.value_or(core::Decimal::zero()), ".");
}

// Cut at a character boundary.
std::string limited(std::string text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    // Steps back over UTF-8 continuation bytes. With a limit of 100 and a two-byte character at
    // indexes 99 and 100, end drops to 99 and the whole character goes.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

}  // namespace

std::string ReceiptMail::name(const APReceipt& receipt) {
    const auto title = receipt.title().value_or("");
    // An unset title has already become an empty string, so both cases get the fallback text.
    return title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title;
}

std::string ReceiptMail::attachmentFileNameFor(const std::string& name) {
    std::string safe;
    for (char c : name) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would pass the
        // test for control characters below.
        const auto byte = static_cast<unsigned char>(c);
        safe.push_back(byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' ? '_' : c);
    }
    // A name of dots and spaces alone finds no other character, so everything is erased and
    // "Receipt" steps in below. ". a/b" ends as "a_b.png".
    safe.erase(0, safe.find_first_not_of(". "));
    safe = limited(std::move(safe), kMaxNameBytes);
    if (safe.empty()) safe = "Receipt";
    return safe + ".png";
}

ReceiptMail ReceiptMail::forReceipt(const APReceipt& receipt, const std::shared_ptr<APPerson>& owner) {
    ReceiptMail mail;
    mail.subject = name(receipt);
    // The amount is in the local currency, so the total names that one.
    const std::string localCode = BizLocalizedData().getLocalCurrencyCode().value_or("");
    std::string body = core::format(rmLocalizedString("ReceiptShareTabTotalKey"), mailAmount(receipt.amount()), localCode);
    const auto foreignCode = receipt.foreignCurrency();
    const auto foreignAmount = receipt.foreignAmount();
    if (foreignCode && !foreignCode->empty() && foreignAmount)
        body += core::format(rmLocalizedString("ReceiptShareTabTotalForeignKey"), *foreignCode, mailAmount(foreignAmount));
    if (owner && (!owner->firstName().value_or("").empty() || !owner->lastName().value_or("").empty()))
        body += kLineBreaks +
                core::format(rmLocalizedString("SettlementLedgerTransactionSignedKey"), SettlementReport::escaped(owner->fullName()));
    body += kLineBreaks + rmLocalizedString("CommonEmailMessageFooterKey");
    mail.htmlBody = std::move(body);
    if (auto image = receipt.image())
        if (auto full = image->imageFull()) {
            mail.attachment = *full;
            mail.attachmentFileName = attachmentFileNameFor(mail.subject);
        }
    return mail;
}

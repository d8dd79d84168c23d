/*
 * Turns the raw texts and values of bank replies into what a balance card shows. Setters pass
 * amounts through getSanityCheckedBalance, which groups the digits with getTripletFormattedNumber,
 * so the getters can split the stored text at its comma. Transactions are kept as received and
 * read row by row through transactionField when a view asks. A status change is stored first and
 * then announced through the redraw callback, if one is attached.
 */
#include "quick-balance/BizBalanceInAppAccount.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "VuzoRed/NSLocaleExtension.h"
#include "core/DateFormatter.h"
#include "core/Format.h"

namespace {

constexpr std::size_t kShortAmountLength = 6;

std::string deviceDateText(core::Date date, const char* pattern) {
    core::DateFormatter formatter(pattern, NSLocaleExtension::sharedNorwegianLocale());
    return formatter.stringFromDate(date);
}

}  // namespace

std::string BizBalanceInAppAccount::getTripletFormattedNumber(const std::optional<std::string>& text) {
    if (!text) return "????";
    // The sign stays in front of the grouped digits.
    std::string sign = !text->empty() && (*text)[0] == '-' ? "-" : "";
    // Without taking the sign off, "-123" would be grouped as "- 123".
    std::string digits = text->substr(sign.size());
    // Works from the right, so an inserted blank does not shift the positions still to come:
    // "1234567" gets one at 4, then at 1, giving "1 234 567". The signed type matters for short
    // texts, where size minus 3 goes below zero.
    for (std::ptrdiff_t position = static_cast<std::ptrdiff_t>(digits.size()) - 3; position > 0; position -= 3)
        digits.insert(static_cast<std::size_t>(position), " ");
    return sign + digits;
}

// Extra decimals are cut, not rounded, and a second point ends them: "12.349" gives "12,34" and
// "12.3.4" gives "12,30". A lone "-" becomes "-,--".
std::string BizBalanceInAppAccount::getSanityCheckedBalance(const std::string& text) {
    std::size_t point = text.find('.');
    std::string integer = getTripletFormattedNumber(text.substr(0, point));
    if (point == std::string::npos) return integer + (text == "-" ? ",--" : ",00");
    std::size_t end = text.find('.', point + 1);
    std::string decimals = text.substr(point + 1, end == std::string::npos ? std::string::npos : end - point - 1);
    if (decimals.empty()) return integer + ",00";
    if (decimals.size() == 1) return integer + "," + decimals + "0";
    return integer + "," + decimals.substr(0, 2);
}

std::string BizBalanceInAppAccount::shortAmount(const std::string& text) {
    std::string amount = getSanityCheckedBalance(text);
    // The last three characters are the comma and two decimals, so "1234.56" is stored as "1 234"
    // while "123.45" fits and stays "123,45".
    if (amount.size() > kShortAmountLength) amount.resize(amount.size() - 3);
    return amount;
}

std::string BizBalanceInAppAccount::textOfValue(const core::Value* value, const std::string& fallback) {
    if (!value || value->isNull()) return fallback;
    if (const std::string* text = value->asString()) return *text;
    if (const std::string* literal = value->numberText()) return *literal;
    if (auto integer = value->asInt64()) return std::to_string(*integer);
    if (auto decimal = value->asDecimal()) return decimal->toString();
    return fallback;
}

void BizBalanceInAppAccount::setCardFrontStatus(int status) {
    cardFrontStatus_ = status;
    if (wallCellRedraw_) wallCellRedraw_();
}

void BizBalanceInAppAccount::setCardBackStatus(int status) {
    cardBackStatus_ = status;
    if (transactionViewRedraw_) transactionViewRedraw_();
}

std::string BizBalanceInAppAccount::getAvailableBalanceKroner() const { return balance_.substr(0, balance_.find(',')); }

// The comma is part of the result: "1 234,50" gives ",50" here and "1 234" from
// getAvailableBalanceKroner.
std::string BizBalanceInAppAccount::getAvailableBalanceOre() const {
    std::size_t comma = balance_.find(',');
    if (comma == std::string::npos) return "00";
    std::string ore = balance_.substr(comma + 1);
    if (ore.size() == 1) ore += "0";
    return "," + ore;
}

std::string BizBalanceInAppAccount::getFrontLastUpdatedDateAsString() const {
    core::Date date = frontLastUpdated_.value_or(core::Date(0));
    std::string format = RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey("BalanceUpdatedTimeFormatKey");
    return core::format(format, deviceDateText(date, "dd.MM"), deviceDateText(date, "HH:mm"));
}

// The pointer leads into transactions_ and must not be kept across setTransactions. A row out of
// range looks like a missing field to the callers.
const core::Value* BizBalanceInAppAccount::transactionField(std::size_t row, const std::string& key) const {
    if (row >= transactions_.size()) return nullptr;
    return transactions_[row].find(key);
}

std::string BizBalanceInAppAccount::getTransactionName(std::size_t row) const {
    const core::Value* text = transactionField(row, "shortDescription");
    return text && text->asString() ? *text->asString() : std::string();
}

// The reply counts in milliseconds and core::Date takes seconds, so 1500 becomes 1.5. A value that
// is no number gives an empty text.
std::string BizBalanceInAppAccount::getTransactionDate(std::size_t row) const {
    const core::Value* millis = transactionField(row, "accountingDate");
    if (!millis || millis->isNull()) return {};
    std::optional<double> seconds;
    if (auto whole = millis->asInt64()) seconds = static_cast<double>(*whole) / 1000.0;
    else if (auto real = millis->asDouble()) seconds = *real / 1000.0;
    if (!seconds) return {};
    return deviceDateText(core::Date(*seconds), "dd.MM");
}

std::string BizBalanceInAppAccount::getTransactionAmount(std::size_t row) const {
    if (row >= transactions_.size()) return "No data";
    // "<null>" marks a missing amount, which is shown as "-,--", apart from "No data" for a
    // missing row.
    std::string amount = textOfValue(transactionField(row, "amount"), "<null>");
    if (amount == "<null>") return "-,--";
    return getSanityCheckedBalance(amount);
}

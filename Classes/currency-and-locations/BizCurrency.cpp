/*
 * Finds, creates and deletes currencies and exchange pairs in the shared data context, turns
 * amounts into text and back, and remembers the chosen rate type in the user defaults. Inserts and
 * searches first register the entity classes, since their results are cast to those classes.
 * Creating and deleting change just the context; the changes are stored when save() runs. The
 * conversions between decimals and text share formatters, used under one mutex.
 */
#include "currency-and-locations/BizCurrency.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "VuzoRed/APCoreData.h"
#include "core/UserDefaults.h"
#include "currency-and-locations/APCurrencyHistory.h"
#include "currency-and-locations/BizCurrencyCalculator.h"
#include "shell/BizLocalizedData.h"

namespace {

// The mutex is not recursive, so a function that holds it must not call another one that locks it.
std::mutex& formatterMutex() {
    static std::mutex mutex;
    return mutex;
}

// Answers null when there is no data context, and the callers pass that null on.
std::shared_ptr<store::ManagedObject> insert(const char* entityName) {
    BizCurrency::registerEntityClasses();
    auto context = APCoreData::sharedInstance()->managedObjectContext();
    return context ? context->insertNewObject(entityName) : nullptr;
}

// An empty sort key leaves the order to the store; a limit of 0 means all.
template <class T>
std::vector<std::shared_ptr<T>> search(const std::optional<store::Predicate>& predicate, const std::string& sortKey,
                                       bool ascending, int limit = 0) {
    BizCurrency::registerEntityClasses();
    std::vector<std::shared_ptr<T>> result;
    auto found = APCoreData::searchObjectsInContext(T::kEntityName, predicate, sortKey, ascending,
                                                    APCoreData::sharedInstance()->managedObjectContext(), limit);
    // A failed search looks the same to the caller as one without matches: an empty list.
    if (!found) return result;
    // Objects that are not of class T are dropped by the cast.
    for (auto& object : *found)
        if (auto typed = std::dynamic_pointer_cast<T>(object)) result.push_back(std::move(typed));
    return result;
}

std::shared_ptr<APCurrency> firstCurrencyWhere(const char* format, const std::string& code) {
    // No sort key and a limit of 1: if several records share the code, the store decides which one
    // comes back.
    auto matches = search<APCurrency>(store::Predicate::withFormat(format, {core::Value(code)}).take(), "", true, 1);
    return matches.empty() ? nullptr : matches.front();
}

void removeAll(std::string& text, const std::string& part) {
    // An empty part would match at every position without erasing anything, and the loop would
    // never end.
    if (part.empty()) return;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

}  // namespace

void BizCurrency::registerEntityClasses() {
    static std::once_flag once;
    // The three classes refer to each other's entities through the same store, so they are
    // registered together, before the first insert or search from here.
    std::call_once(once, [] {
        APCurrency::registerClass();
        APCurrencyExchange::registerClass();
        APCurrencyHistory::registerClass();
    });
}

std::shared_ptr<APCurrency> BizCurrency::currency() { return std::dynamic_pointer_cast<APCurrency>(insert(APCurrency::kEntityName)); }

std::shared_ptr<APCurrency> BizCurrency::currencyFromISO(const std::string& code) { return firstCurrencyWhere("iso == %@", code); }

std::shared_ptr<APCurrency> BizCurrency::currencyFromCurrencyCode(const std::string& code) {
    return firstCurrencyWhere("currencyCode == %@", code);
}

void BizCurrency::deleteCurrency(const std::shared_ptr<APCurrency>& currency) {
    if (!currency) return;
    // Uses the context the currency belongs to, which need not be that of the calling thread. A
    // currency without a context is left alone.
    if (auto context = currency->managedObjectContext()) context->deleteObject(currency);
}

std::vector<std::shared_ptr<APCurrency>> BizCurrency::currencies() {
    // Descending, so the highest priority comes first.
    return search<APCurrency>(std::nullopt, "priority", false);
}

bool BizCurrency::save() { return APCoreData::sharedInstance()->saveDataContext(); }

// Groups the integer digits in threes and cuts the fraction to two digits without rounding, also
// in the caller's text: "1234567.891" returns "1 234 567.89" and leaves plainAmount as
// "1234567.89". The part before the point should be bare digits, because each character counts in
// the grouping.
std::string BizCurrency::formatString(std::string& plainAmount) {
    const auto point = plainAmount.find('.');
    std::string integerPart = plainAmount.substr(0, point);
    std::string fractionPart = point == std::string::npos ? std::string() : plainAmount.substr(point);
    // The fraction part includes its point, so a size of 3 means two decimals.
    if (fractionPart.size() > 3) {
        plainAmount.resize(point + 3);
        fractionPart = plainAmount.substr(point);
    }
    if (integerPart.empty()) return "0";
    std::string grouped;
    const size_t length = integerPart.size();
    for (size_t i = 0; i < length; ++i) {
        // A blank goes in where the number of remaining digits is a multiple of three: for seven
        // digits, before the second and the fifth.
        if (i > 0 && (length - i) % 3 == 0) grouped += ' ';
        grouped += integerPart[i];
    }
    return grouped + fractionPart;
}

namespace {

core::NumberFormatter amountFormatter(const std::string& groupingSeparator) {
    core::NumberFormatter made("no_NB", core::NumberFormatter::Style::Currency);
    // Plain blanks in the output are what numberFromString strips; other space characters would
    // stay in the text.
    made.setUsesAsciiSpaceAndMinus(true);
    made.setGroupingSeparator(groupingSeparator);
    // The empty symbol leaves the currency style's number layout without a currency name.
    made.setCurrencySymbol(std::string());
    made.setRoundingMode(core::Decimal::RoundingMode::Plain);
    return made;
}

// The amount formatter with another grouping separator, one kept per separator: building
// one costs fifty times a formatting. Used under formatterMutex().
core::NumberFormatter& formatterWithGrouping(const std::string& groupingSeparator) {
    static std::map<std::string, core::NumberFormatter> formatters;
    auto found = formatters.find(groupingSeparator);
    // References into a std::map stay valid when entries are added, so a formatter handed out
    // earlier is not moved.
    if (found == formatters.end()) found = formatters.emplace(groupingSeparator, amountFormatter(groupingSeparator)).first;
    return found->second;
}

}  // namespace

core::NumberFormatter& BizCurrency::sharedNumberFormatter() {
    static core::NumberFormatter formatter = amountFormatter(" ");
    return formatter;
}

std::string BizCurrency::stringFromNumber(const core::Decimal& number, const std::string& groupingSeparator) {
    std::lock_guard lock(formatterMutex());
    auto& shared = sharedNumberFormatter();
    // The common separator uses the shared formatter and needs no entry in the map.
    if (groupingSeparator == shared.groupingSeparator()) return shared.stringFromDecimal(number);
    return formatterWithGrouping(groupingSeparator).stringFromDecimal(number);
}

std::string BizCurrency::stringFromNumber(const core::Decimal& number) {
    std::lock_guard lock(formatterMutex());
    return sharedNumberFormatter().stringFromDecimal(number);
}

std::optional<core::Decimal> BizCurrency::numberFromString(const std::string& text) {
    std::string plain = text;
    // Removes the grouping blanks before parsing: "1 234,50" is read as "1234,50", with the
    // Norwegian decimal comma.
    removeAll(plain, " ");
    std::lock_guard lock(formatterMutex());
    return sharedNumberFormatter().decimalFromString(plain);
}

std::optional<core::Decimal> BizCurrency::numberFromString(const std::string& text, const std::string& groupingSeparator) {
    std::string plain = text;
    // Takes out the caller's separator, then the call below strips blanks: "1.234,50" with "."
    // becomes "1234,50". The lock is left to that call, as taking it here too would deadlock.
    removeAll(plain, groupingSeparator);
    return numberFromString(plain);
}

std::string BizCurrency::stringFromFloat(float value, int numberOfDecimals) {
    char format[16];
    // Builds the format from the count: 2 / 10.0 prints as "0.2", giving "%0.2f", so 3.14159
    // becomes "3.14". The count must be 0 to 9, because 10 would give "%1.0f" and no decimals.
    std::snprintf(format, sizeof format, "%%%0.1ff", numberOfDecimals / 10.0);
    // The largest float has 39 digits before the point; with a sign, the point and nine decimals
    // that is 50 characters, so 64 hold it.
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

std::vector<std::shared_ptr<APCurrencyExchange>> BizCurrency::currencyExchanges() {
    return search<APCurrencyExchange>(std::nullopt, "originalFromISO", false);
}

std::shared_ptr<APCurrencyExchange> BizCurrency::currencyExchange() {
    return std::dynamic_pointer_cast<APCurrencyExchange>(insert(APCurrencyExchange::kEntityName));
}

std::shared_ptr<APCurrencyExchange> BizCurrency::createDefaultCurrencyExchangeForIso(const std::string& code) {
    // Searches for the local currency on each call. A caller that makes many pairs can fetch it
    // once and use the overload below.
    return createDefaultCurrencyExchangeForIso(code, getLocalCurrency());
}

std::shared_ptr<APCurrencyExchange> BizCurrency::createDefaultCurrencyExchangeForIso(const std::string& code,
                                                                                   const std::shared_ptr<APCurrency>& local) {
    // The local currency gets no pair with itself, so null does not always mean that the insert
    // failed.
    if (local && local->iso() == code) return nullptr;
    auto exchange = currencyExchange();
    if (!exchange) return nullptr;
    exchange->setOriginalFromISO(code);
    exchange->setToCurrency(local);
    auto from = currencyFromISO(code);
    // The pair is made even when no currency has this code; it then has no from-currency and its
    // priority is not set here.
    exchange->setFromCurrency(from);
    if (from) exchange->setPriority(from->priority());
    return exchange;
}

void BizCurrency::deleteCurrencyExchange(const std::shared_ptr<APCurrencyExchange>& exchange) {
    if (!exchange) return;
    auto from = exchange->fromCurrency();
    // Deletes a pair only while it still starts from the currency it was made for. A pair whose
    // from-currency is gone or was switched to another one stays.
    if (!from || exchange->originalFromISO() != from->iso()) return;
    if (auto context = exchange->managedObjectContext()) context->deleteObject(exchange);
}

std::shared_ptr<APCurrency> BizCurrency::getLocalCurrency() {
    auto code = BizLocalizedData().getLocalCurrencyCode();
    // Matches currencyCode, not iso. Null means that no code is configured or no stored currency
    // carries it.
    return code ? currencyFromCurrencyCode(*code) : nullptr;
}

std::optional<core::Decimal> BizCurrency::exchangeToLocalCurrency(const core::Decimal& amount,
                                                                  const std::shared_ptr<APCurrency>& currency) {
    return BizCurrencyCalculator::calculatorWithFromCurrency(currency, getLocalCurrency())->convert(amount);
}

// Sets both cash prices of the local currency to 1, since one unit of it is worth one of itself.
// The save runs even when that currency is not stored, and takes other pending changes of the
// context with it.
void BizCurrency::upgradeCoreData() {
    if (auto local = currencyFromISO(kLocalCurrencyISO)) {
        local->setCashBuyPrice(core::Decimal::one());
        local->setCashSellPrice(core::Decimal::one());
    }
    save();
}

std::vector<std::string> BizCurrency::currencyExchangeTypes() {
    return {kCurrencyExchangeTypeCashBuy, kCurrencyExchangeTypeTransferBuy, kCurrencyExchangeTypeCashSell,
            kCurrencyExchangeTypeTransferSell};
}

void BizCurrency::setSelectedCurrencyExchangeType(const std::string& type) {
    auto defaults = core::UserDefaults::standard();
    defaults->setString(type, kSelectedCurrencyExchangeTypeKey);
    defaults->synchronize();
}

std::string BizCurrency::selectedCurrencyExchangeType() {
    // Cash buy applies until a type has been stored.
    return core::UserDefaults::standard()->stringForKey(kSelectedCurrencyExchangeTypeKey).value_or(kCurrencyExchangeTypeCashBuy);
}

std::string BizCurrency::localizedShortStringKeyForSelectedCurrencyExchangeType() {
    // The type's own text is the first part of the localization key, so changing a type constant
    // affects both the stored choice and the key looked up here.
    return selectedCurrencyExchangeType() + "Calc";
}

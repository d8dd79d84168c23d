/*
 * Brings the stored currencies and pairs in line with a rate-list XML document. Before parsing,
 * stored records are indexed by code; the callbacks then gather one record's values in members,
 * and each closing record is matched, written and taken out of the index. At the end of the
 * document, whatever is still in the indexes is deleted, missing pairs are created, and everything
 * is saved once. The steps share member state, so one instance can handle only one parse at a
 * time.
 */
#include "currency-and-locations/APCurrencyParser.h"

#include <algorithm>

#include "VuzoRed/NSDateExtension.h"
#include "core/Bundle.h"
#include "core/CaseMapping.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "core/Log.h"
#include "core/Thread.h"
#include "core/Trimming.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "currency-and-locations/CurrencyFlags.h"
#include "shell/BizLocalizedData.h"

namespace {

std::unordered_set<std::string> imageNames() {
    std::unordered_set<std::string> names;
    // Keeps only the file name: "img/USD_32.png" becomes "USD_32.png". A path without a slash
    // stays whole, because npos + 1 wraps to 0.
    for (const std::string& path : core::Bundle::main()->pathsForResourcesOfType("png"))
        names.insert(path.substr(path.find_last_of('/') + 1));
    return names;
}

}  // namespace

// Blocks the calling thread, first for the pause and then for the whole parse. True needs both a
// successful parse and a successful save at the end of the document.
bool APCurrencyParser::boolByParsingData(const core::Data& data) {
    const auto clock = core::Clock::shared();
    clock->sleepUntil(clock->now() + kStartPause);
    xml::Parser parser(std::string(data.begin(), data.end()));
    currencyExchangeSanity_ = RecordsByCode<APCurrencyExchange>(
        BizCurrency::currencyExchanges(), [](const APCurrencyExchange& pair) { return pair.originalFromISO(); });
    knownCurrencies_ = BizCurrency::currencies();
    currencySanity_ =
        RecordsByCode<APCurrency>(knownCurrencies_, [](const APCurrency& currency) { return currency.iso(); });
    imageNames_ = imageNames();
    priority_ = kFirstFeedPriority;
    // Cleared for each parse so that an earlier success can't count for this one; only
    // didEndDocument sets it again.
    saved_ = false;
    // Works only if this object is owned by a shared_ptr; otherwise the weak pointer is empty and
    // the callbacks have no receiver.
    parser.setDelegate(weak_from_this());
    const bool parsed = parser.parse();
    // Drops the references to stored objects however the parse ended.
    currencySanity_.clear();
    currencyExchangeSanity_.clear();
    knownCurrencies_.clear();
    imageNames_.clear();
    return parsed && saved_;
}

void APCurrencyParser::didStartDocument(xml::Parser&) { isBill_ = false; }

void APCurrencyParser::didStartElement(xml::Parser& parser, const std::string& elementName, const std::string&,
                                       const std::string&, const xml::Attributes&) {
    if (cancelled(parser)) return;
    if (elementName == "seddel") isBill_ = true;
}

// The text of one element can arrive in several pieces, so they are joined until the element ends.
void APCurrencyParser::foundCharacters(xml::Parser&, std::string_view characters) { elementString_ += characters; }

void APCurrencyParser::didEndElement(xml::Parser& parser, const std::string& name, const std::string&, const std::string&) {
    if (cancelled(parser)) return;
    // The buffer isn't cleared when an element starts, so line breaks and indentation before a tag
    // end up in front of its value. Trimming removes them.
    const std::string text = core::trimWhitespaceAndNewlines(elementString_);
    if (name == "land") countryString_ = text;
    else if (name == "isokode") isoString_ = text;
    else if (name == "kode") codeString_ = text;
    else if (name == "navn") currencyNameString_ = text;
    else if (name == "enhet") unitNumber_ = number(text);
    else if (name == "endring") currencyChangeNumber_ = number(text);
    else if (name == "forrige") lastNumber_ = number(text);
    else if (name == "midtkurs") medianNumber_ = number(text);
    else if (name == "kjop") (isBill_ ? cashBuyPrice_ : buyNumber_) = number(text);
    else if (name == "salg") (isBill_ ? cashSellPrice_ : sellNumber_) = number(text);
    else if (name == "seddel") isBill_ = false;
    else if (name == "valutakurs") closeRecord();
    else if (name == "oppdatert") {
        // Remembers that the list had a time element, apart from whether its text gave a date.
        sawListTime_ = true;
        listTime_ = NSDateExtension::dateFromString(text, std::nullopt, kListTimeFormat);
    }
    elementString_.clear();
}

// The order matters. The local currency and its pair must be claimed before sanityCheck, which
// deletes all that is unclaimed, and the priority list must come after the records so that its
// numbers replace theirs. The list time is stored only once the save has succeeded, so a failed
// save doesn't pass for an update.
void APCurrencyParser::didEndDocument(xml::Parser&) {
    ensureLocalCurrency();
    updateCurrencyExchangeSanityForCurrencyWithIso(BizCurrency::kLocalCurrencyISO);
    applyPriorityCurrencies();
    sanityCheck();
    releaseParsedObjects();
    saved_ = BizCurrency::save();
    if (saved_ && sawListTime_) BizCurrencyUpdater::sharedInstance()->saveLastUpdated(listTime_);
}

void APCurrencyParser::parseErrorOccurred(xml::Parser&, const xml::ParseError& error) {
    core::Log::write(core::format("APCurrencyParser: %@, Line: %d",
                                  core::format("Unable to parse data. (Error code %i )", error.code), error.line));
}

// Writes the finished record if it has a nonzero median rate, a plain code and a flag image. A
// rejected record isn't claimed, so a stored currency with that code is removed by sanityCheck.
void APCurrencyParser::closeRecord() {
    const std::string code = core::uppercase(isoString_.value_or(""));
    const bool keep = medianNumber_ && !medianNumber_->isZero() && CurrencyFlags::isPlainCode(code) && hasFlagImage(code);
    if (keep) {
        auto currency = currencyFromIso(code);
        if (!currency) {
            // Name, country and codes are written only for a new currency; a matched one keeps its
            // own and gets just the new rates.
            currency = newCurrency();
            if (currency) setDefaultParsedValuesInCurrency(*currency);
        }
        if (currency) {
            setSpesificParsedValuesInCurrency(*currency);
            updateCurrencyExchangeSanityForCurrencyWithIso(code);
        }
    }
    // Runs for rejected records too, so that none of their values leak into the next one.
    releaseParsedObjects();
}

std::shared_ptr<APCurrency> APCurrencyParser::newCurrency() {
    auto currency = BizCurrency::currency();
    // Later lookups by currency code search this list, so a new currency has to join it.
    if (currency) knownCurrencies_.push_back(currency);
    return currency;
}

// Every stored currency was fetched at the start of the parse and only this parse has changed
// them since, so one currency with the code among them is the one the store would find.
std::shared_ptr<APCurrency> APCurrencyParser::currencyWithCode(const std::string& code) const {
    std::shared_ptr<APCurrency> found;
    for (const auto& currency : knownCurrencies_) {
        // Currencies deleted by sanityCheck during this parse are still in the list and must not
        // be found.
        if (currency->isDeleted() || currency->currencyCode() != code) continue;
        if (found) return BizCurrency::currencyFromCurrencyCode(code);  // several: the store's order decides
        found = currency;
    }
    return found;
}

// Matches the configured code against currencyCode, not iso. Null when no code is configured or no
// currency has it.
std::shared_ptr<APCurrency> APCurrencyParser::localCurrency() const {
    const auto code = BizLocalizedData().getLocalCurrencyCode();
    return code ? currencyWithCode(*code) : nullptr;
}

// Looking a currency up also claims it: it leaves the index and so escapes deletion at the end.
std::shared_ptr<APCurrency> APCurrencyParser::currencyFromIso(const std::string& code) { return currencySanity_.take(code); }

// The match is case-sensitive, so the code must already be uppercase: "SEK" needs "SEK_32.png".
bool APCurrencyParser::hasFlagImage(const std::string& code) const { return imageNames_.count(code + "_32.png") > 0; }

void APCurrencyParser::setDefaultParsedValuesInCurrency(APCurrency& currency) const {
    currency.setIso(core::uppercase(isoString_.value_or("")));
    currency.setCurrencyName(currencyNameString_.value_or(""));
    currency.setCountry(countryString_.value_or(""));
    currency.setCurrencyCode(codeString_.value_or(""));
}

// Overwrites every rate, including with none when the record lacked the element, so old and new
// rates never mix.
void APCurrencyParser::setSpesificParsedValuesInCurrency(APCurrency& currency) {
    currency.setUnit(unitNumber_);
    currency.setCurrencyChangeSinceLast(currencyChangeNumber_);
    currency.setBuyCurrency(buyNumber_);
    currency.setSellCurrency(sellNumber_);
    currency.setLastCurrency(lastNumber_);
    currency.setMedianCurrency(medianNumber_);
    // Uses the current number and then lowers it, with 0 as the floor below. From 1, this record
    // gets 1, the next gets 0, and the next would leave -1 but is reset, so all later ones get 0.
    currency.setPriority(priority_--);
    currency.setCashBuyPrice(cashBuyPrice_);
    currency.setCashSellPrice(cashSellPrice_);
    if (priority_ < 0) priority_ = 0;
}

// Claims the stored pair for the code. If there is none, the code is queued and the pair is made
// in sanityCheck, once the local currency is certain to exist or known to be missing.
void APCurrencyParser::updateCurrencyExchangeSanityForCurrencyWithIso(const std::string& code) {
    if (!currencyExchangeSanity_.take(code)) currencyExchangesNotFound_.push_back(code);
}

void APCurrencyParser::ensureLocalCurrency() {
    // This lookup claims the stored local currency; without it, a list that leaves the currency
    // out would get it deleted.
    if (currencyFromIso(BizCurrency::kLocalCurrencyISO)) return;
    // A list that carries the local currency itself has already matched or made it.
    if (BizCurrency::currencyFromISO(BizCurrency::kLocalCurrencyISO)) return;
    auto local = newCurrency();
    if (!local) return;
    // The local currency is priced in itself, so its unit and all its rates are one and its change
    // is zero.
    const auto one = core::Decimal::one();
    local->setCurrencyName("Norske Kroner");
    local->setCurrencyCode("NOK");
    local->setIso(BizCurrency::kLocalCurrencyISO);
    local->setCountry("Norge");
    local->setPriority(kLocalCurrencyPriority);
    local->setUnit(one);
    local->setBuyCurrency(one);
    local->setSellCurrency(one);
    local->setLastCurrency(one);
    local->setMedianCurrency(one);
    local->setCurrencyChangeSinceLast(core::Decimal::zero());
    local->setCashBuyPrice(one);
    local->setCashSellPrice(one);
}

void APCurrencyParser::applyPriorityCurrencies() {
    int counter = kFirstListedPriority;
    for (const auto& code : BizLocalizedData().getPriorityCurrencies()) {
        if (auto currency = currencyWithCode(code)) currency->setPriority(counter);
        // Counts down even when no currency has the code, so each place keeps its number: the
        // third code gets the first number minus 2 whether or not the second is stored.
        --counter;
    }
}

void APCurrencyParser::sanityCheck() {
    // Every leftover pair is judged while its from currency still exists; deleting a currency
    // first would clear the pair's link and make a default pair look like the user's.
    auto pairs = currencyExchangeSanity_.remaining();
    // Going from the end keeps the remaining indexes valid while entries are erased. The test
    // comes before the decrement takes effect, so the unsigned index stops at 0 and an empty list
    // is skipped.
    for (size_t i = pairs.size(); i-- > 0;) removeCurrencyExchangeAtIndex(pairs, i);
    auto currencies = currencySanity_.remaining();
    for (size_t i = currencies.size(); i-- > 0;) removeCurrencyAtIndex(currencies, i);
    currencyExchangeSanity_.clear();
    currencySanity_.clear();
    if (!currencyExchangesNotFound_.empty()) {
        // Looked up after the deletions and once for all queued codes; it may be null.
        const auto local = localCurrency();
        for (const auto& code : currencyExchangesNotFound_) BizCurrency::createDefaultCurrencyExchangeForIso(code, local);
    }
    currencyExchangesNotFound_.clear();
}

void APCurrencyParser::removeCurrencyAtIndex(std::vector<std::shared_ptr<APCurrency>>& list, size_t index) {
    BizCurrency::deleteCurrency(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

void APCurrencyParser::removeCurrencyExchangeAtIndex(std::vector<std::shared_ptr<APCurrencyExchange>>& list,
                                                     size_t index) {
    BizCurrency::deleteCurrencyExchange(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
}

// Empties every per-record value, so an element missing from the next record reads as absent
// instead of repeating the previous one.
void APCurrencyParser::releaseParsedObjects() {
    isoString_.reset();
    currencyNameString_.reset();
    countryString_.reset();
    codeString_.reset();
    unitNumber_.reset();
    currencyChangeNumber_.reset();
    buyNumber_.reset();
    sellNumber_.reset();
    lastNumber_.reset();
    medianNumber_.reset();
    cashBuyPrice_.reset();
    cashSellPrice_.reset();
    elementString_.clear();
}

// Checked at each element start and end. On cancellation the gathered values are dropped and the
// callbacks return at once, so the record in progress is never written.
bool APCurrencyParser::cancelled(xml::Parser& parser) {
    auto thread = core::Thread::current();
    if (!thread || !thread->isCancelled()) return false;
    parser.abort();
    releaseParsedObjects();
    return true;
}

// Unreadable text becomes not-a-number, which keeps it apart from an element that was absent and
// left its member empty.
std::optional<core::Decimal> APCurrencyParser::number(const std::string& text) const {
    return core::Decimal::fromString(text).value_or(core::Decimal::notANumber());
}

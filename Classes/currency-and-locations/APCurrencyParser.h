#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "VuzoRed/APParserDelegate.h"
#include "core/Date.h"
#include "core/Decimal.h"
#include "currency-and-locations/APCurrency.h"
#include "currency-and-locations/APCurrencyExchange.h"
#include "currency-and-locations/RecordsByCode.h"
#include "xml/Parser.h"
#include "xml/ParserDelegate.h"

// Turns the bank's rate list into the stored currencies and default pairs of the calling
// thread's context, in one pass: updates or creates the listed currencies, gives them their
// priorities, deletes what the list no longer carries, makes sure the local currency exists,
// saves, and only then stores the list's own time. Used once, on the parse thread.
class APCurrencyParser : public APParserDelegate,
                         public xml::ParserDelegate,
                         public std::enable_shared_from_this<APCurrencyParser> {
public:
    // The pause before each parse, on the shared clock.
    static constexpr double kStartPause = 2.0;
    static constexpr int kFirstFeedPriority = 79;
    static constexpr int kFirstListedPriority = 99;
    static constexpr int kLocalCurrencyPriority = 95;
    static constexpr const char* kListTimeFormat = "dd.MM.yyyy HH:mm";

    bool boolByParsingData(const core::Data& data) override;
    bool implementsBoolByParsingData() const override { return true; }

    void didStartDocument(xml::Parser& parser) override;
    void didStartElement(xml::Parser& parser, const std::string& elementName, const std::string& namespaceURI,
                         const std::string& qualifiedName, const xml::Attributes& attributes) override;
    void foundCharacters(xml::Parser& parser, std::string_view characters) override;
    void didEndElement(xml::Parser& parser, const std::string& elementName, const std::string& namespaceURI,
                       const std::string& qualifiedName) override;
    void didEndDocument(xml::Parser& parser) override;
    void parseErrorOccurred(xml::Parser& parser, const xml::ParseError& error) override;

private:
    std::shared_ptr<APCurrency> currencyFromIso(const std::string& code);
    std::shared_ptr<APCurrency> newCurrency();
    std::shared_ptr<APCurrency> currencyWithCode(const std::string& code) const;
    std::shared_ptr<APCurrency> localCurrency() const;
    void setDefaultParsedValuesInCurrency(APCurrency& currency) const;
    void setSpesificParsedValuesInCurrency(APCurrency& currency);
    void updateCurrencyExchangeSanityForCurrencyWithIso(const std::string& code);
    void sanityCheck();
    static void removeCurrencyAtIndex(std::vector<std::shared_ptr<APCurrency>>& list, size_t index);
    static void removeCurrencyExchangeAtIndex(std::vector<std::shared_ptr<APCurrencyExchange>>& list, size_t index);
    void releaseParsedObjects();

    void closeRecord();
    void ensureLocalCurrency();
    void applyPriorityCurrencies();
    bool cancelled(xml::Parser& parser);
    std::optional<core::Decimal> number(const std::string& text) const;
    bool hasFlagImage(const std::string& code) const;

    std::string elementString_;
    bool isBill_ = false;
    int priority_ = kFirstFeedPriority;
    // The stored records by iso and by originalFromISO, fetched at the start of a parse.
    // The parse's own currencies: those fetched at its start and those it made.
    std::vector<std::shared_ptr<APCurrency>> knownCurrencies_;
    RecordsByCode<APCurrency> currencySanity_;
    RecordsByCode<APCurrencyExchange> currencyExchangeSanity_;
    std::vector<std::string> currencyExchangesNotFound_;
    // The file names of the bundle's images, listed once per parse for the flag check.
    std::unordered_set<std::string> imageNames_;

    std::optional<std::string> isoString_, currencyNameString_, countryString_, codeString_;
    std::optional<core::Decimal> unitNumber_, currencyChangeNumber_, buyNumber_, sellNumber_, lastNumber_, medianNumber_,
        cashBuyPrice_, cashSellPrice_;

    // The list time, kept until the rates are saved.
    bool sawListTime_ = false;
    std::optional<core::Date> listTime_;
    bool saved_ = false;
};

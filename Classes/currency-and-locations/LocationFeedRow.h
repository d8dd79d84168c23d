#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CSVParser.h"
#include "FeedTexts.h"

// One row of a tab-separated location feed, by column, that a place is built from: the
// fields' bytes, made into texts only for the columns the place reads. Columns beyond the
// row's end are absent; only the first kReadColumns are read. The fields, their bytes and
// the parser must outlive the row.
class LocationFeedRow {
public:
    static constexpr std::size_t kReadColumns = 18;

    // The columns places read, with the feed's header names.
    enum Column : std::size_t {
        kName = 1,           // NAVN
        kStreet = 2,         // ADRESSE
        kCity = 3,           // POSTSTED
        kZipcode = 6,        // POSTNR
        kPhone = 7,          // TELEFON
        kHours = 9,          // AAPNINGSTIDER
        kType = 10,          // TYPE, also the first of the services
        kServices = 11,      // TJENESTER
        kLatitude = 12,      // LAT
        kLongitude = 13,     // LON
        kSummerHours = 14,   // SOMMER
        kHolidayHours = 15,  // HELLIGDAG
        kCurrency = 16,      // VALUTA
        kSummerPeriod = 17,  // SOMMERPERIODE
    };

    // Fields as the parser cut them, made into texts by the parser; without a parser the
    // fields are texts already. The places of the row keep their texts in feedTexts, or
    // without it in a store of their own.
    LocationFeedRow(const std::vector<std::string_view>& fields, const CSVParser* parser,
                    std::shared_ptr<FeedTexts> feedTexts = nullptr)
        : fields_(fields.data()),
          size_(fields.size() < kReadColumns ? fields.size() : kReadColumns),
          parser_(parser),
          feedTexts_(std::move(feedTexts)) {}

    std::size_t size() const { return size_; }
    bool has(std::size_t column) const { return column < size_; }
    // Appends the column's text (nothing when the row does not reach it).
    void appendText(std::size_t column, std::string& text) const {
        if (!has(column)) return;
        if (parser_) {
            parser_->appendString(fields_[column], text);
        } else {
            text.append(fields_[column]);
        }
    }
    // The column's text, viewing the field where its bytes are its text and else made in
    // `scratch`; empty when the row does not reach it. Valid until scratch is used again.
    std::string_view textView(std::size_t column, std::string& scratch) const {
        if (!has(column)) return {};
        if (!parser_ || parser_->isTextItsBytes(fields_[column])) return fields_[column];
        scratch.clear();
        parser_->appendString(fields_[column], scratch);
        return scratch;
    }
    const std::shared_ptr<FeedTexts>& feedTexts() const { return feedTexts_; }

private:
    const std::string_view* fields_;
    std::size_t size_;
    const CSVParser* parser_;
    std::shared_ptr<FeedTexts> feedTexts_;
};

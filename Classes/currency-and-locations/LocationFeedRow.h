#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

// The texts of one row of a tab-separated location feed, by column, that a place is built
// from; the place moves the texts it keeps out of the row. Columns beyond the row's end
// are absent; only the first kReadColumns are read.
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

    explicit LocationFeedRow(std::size_t fieldCount) : size_(fieldCount < kReadColumns ? fieldCount : kReadColumns) {}

    std::size_t size() const { return size_; }
    bool has(std::size_t column) const { return column < size_; }
    std::string& operator[](std::size_t column) { return fields_[column]; }
    const std::string& operator[](std::size_t column) const { return fields_[column]; }
    // The column's text, moved out of the row; nullopt when the row does not reach it.
    std::optional<std::string> take(std::size_t column) {
        if (!has(column)) return std::nullopt;
        return std::move(fields_[column]);
    }

private:
    std::array<std::string, kReadColumns> fields_;
    std::size_t size_;
};

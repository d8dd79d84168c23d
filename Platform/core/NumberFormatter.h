#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Decimal.h"

namespace core {

// Formats and parses Decimals by a locale's conventions (ICU underneath). Values go to
// and from ICU as decimal text, so no digit passes through binary floating point.
//
// What ICU 72 gives for Norwegian (nb_NO, and "no_NB" which maps to it):
//   - grouping separator U+00A0 (no-break space), decimal separator ",";
//   - minus sign U+2212 (not the ASCII hyphen-minus);
//   - currency style "¤ #,##0.00", so an empty currency symbol still leaves a
//     leading U+00A0. This formatter drops the symbol together with its spacing
//     when the symbol is set to "".
// setUsesAsciiSpaceAndMinus(true) replaces U+00A0 and U+202F in the locale's grouping
// separator with U+0020 and the minus sign with "-", giving "-1 234,50".
//
// Rounding defaults to Bankers (half to even), as ICU's. Fraction digits default to the
// style's (0...3 for Decimal, the currency's 2 for Currency).
//
// One formatter is used from one thread at a time; separate formatters are independent.
class NumberFormatter {
public:
    enum class Style { Decimal, Currency };

    explicit NumberFormatter(std::string_view localeIdentifier = "en_US", Style style = Style::Decimal);
    ~NumberFormatter();
    NumberFormatter(NumberFormatter&&) noexcept;
    NumberFormatter& operator=(NumberFormatter&&) noexcept;
    NumberFormatter(const NumberFormatter&) = delete;
    NumberFormatter& operator=(const NumberFormatter&) = delete;

    // The identifier as given ("no_NB"), not the one ICU uses for it.
    const std::string& localeIdentifier() const;
    void setLocaleIdentifier(std::string_view identifier);
    Style style() const;
    void setStyle(Style style);

    // The separator in effect: the one set, else the locale's (after the ASCII mapping).
    std::string groupingSeparator() const;
    // "" turns grouping off; nullopt goes back to the locale's separator.
    void setGroupingSeparator(std::optional<std::string> separator);
    bool usesGroupingSeparator() const;
    void setUsesGroupingSeparator(bool uses);

    int minimumFractionDigits() const;
    void setMinimumFractionDigits(int digits);
    int maximumFractionDigits() const;
    void setMaximumFractionDigits(int digits);

    Decimal::RoundingMode roundingMode() const;
    void setRoundingMode(Decimal::RoundingMode mode);

    // nullopt: the currency's own symbol.
    void setCurrencySymbol(std::optional<std::string> symbol);

    bool usesAsciiSpaceAndMinus() const;
    void setUsesAsciiSpaceAndMinus(bool ascii);

    // "NaN" for not-a-number. A value that rounds to zero prints as zero, without a sign.
    std::string stringFromDecimal(const Decimal& value) const;
    // The whole text must be one number in this formatter's form (grouping optional, no
    // exponent, no surrounding blanks, no "NaN"); nullopt otherwise.
    std::optional<Decimal> decimalFromString(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace core

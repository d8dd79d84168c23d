#include "core/NumberFormatter.h"

#include <algorithm>
#include <vector>

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include "core/LocaleIdentifier.h"
#include "core/Log.h"
#include "core/detail/IcuText.h"

namespace core {

namespace {

using detail::toUtf8;

using RoundingMode = Decimal::RoundingMode;

icu::DecimalFormat::ERoundingMode icuRoundingMode(RoundingMode mode) {
    switch (mode) {
    case RoundingMode::Plain: return icu::DecimalFormat::kRoundHalfUp;  // ICU's half-up is away from zero
    case RoundingMode::Down: return icu::DecimalFormat::kRoundFloor;
    case RoundingMode::Up: return icu::DecimalFormat::kRoundCeiling;
    case RoundingMode::Bankers: return icu::DecimalFormat::kRoundHalfEven;
    }
    return icu::DecimalFormat::kRoundHalfEven;
}

bool isWideSpace(char16_t c) { return c == u'\u00A0' || c == u'\u202F'; }

bool isPatternSpace(char16_t c) { return c == u' ' || isWideSpace(c); }

// Removes the currency sign and the spacing next to it from every sub-pattern.
icu::UnicodeString withoutCurrencySign(const icu::UnicodeString& pattern) {
    icu::UnicodeString result;
    for (int32_t i = 0; i < pattern.length(); ++i) {
        char16_t c = pattern.charAt(i);
        if (c != u'\u00A4') {
            result.append(c);
            continue;
        }
        while (result.length() > 0 && isPatternSpace(result.charAt(result.length() - 1)))
            result.truncate(result.length() - 1);
        while (i + 1 < pattern.length() && isPatternSpace(pattern.charAt(i + 1))) ++i;
    }
    return result;
}

// The kinds of character that a number parser may take for a grouping or decimal separator:
// blanks, commas, full stops and apostrophes in their many forms.
enum class SeparatorKind { None, Blank, Comma, Stop, Apostrophe };

SeparatorKind separatorKind(char16_t c) {
    switch (c) {
    case u' ': case u'\u00A0': case u'\u202F': case u'\u205F': case u'\u3000': return SeparatorKind::Blank;
    case u',': case u'\u060C': case u'\u066B': case u'\u066C': case u'\uFE10': case u'\uFE11': case u'\uFE50':
    case u'\uFE51': case u'\uFF0C': case u'\uFF64': return SeparatorKind::Comma;
    case u'.': case u'\u2024': case u'\u3002': case u'\uFE12': case u'\uFE52': case u'\uFF0E': case u'\uFF61':
        return SeparatorKind::Stop;
    case u'\'': case u'\u2018': case u'\u2019': case u'\u02BC': case u'\uFF07': return SeparatorKind::Apostrophe;
    default: return c >= u'\u2000' && c <= u'\u200A' ? SeparatorKind::Blank : SeparatorKind::None;
    }
}

}  // namespace

struct NumberFormatter::Impl {
    std::string localeIdentifier;
    Style style = Style::Decimal;
    std::optional<std::string> groupingSeparator;
    bool usesGrouping = true;
    std::optional<int> minimumFractionDigits;
    std::optional<int> maximumFractionDigits;
    RoundingMode roundingMode = RoundingMode::Bankers;
    std::optional<std::string> currencySymbol;
    bool ascii = false;

    std::unique_ptr<icu::DecimalFormat> base;    // as the locale and style make it
    std::unique_ptr<icu::DecimalFormat> format;  // base with the settings applied
    std::string effectiveGrouping;
    // The separator kinds this form uses: its grouping and its decimal points.
    std::vector<SeparatorKind> ownSeparators;

    void loadLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale(icuLocaleIdentifier(localeIdentifier).c_str());
        std::unique_ptr<icu::NumberFormat> created(icu::NumberFormat::createInstance(
            locale, style == Style::Currency ? UNUM_CURRENCY : UNUM_DECIMAL, status));
        base.reset(U_SUCCESS(status) ? dynamic_cast<icu::DecimalFormat*>(created.get()) : nullptr);
        if (base) {
            created.release();
        } else {
            Log::warning("NumberFormatter: no number format for locale " + localeIdentifier + ": " +
                         u_errorName(status));
        }
        apply();
    }

    void apply() {
        format.reset();
        effectiveGrouping.clear();
        ownSeparators.clear();
        if (!base) return;
        format.reset(base->clone());

        if (currencySymbol && currencySymbol->empty()) {
            icu::UnicodeString pattern;
            format->toPattern(pattern);
            UErrorCode status = U_ZERO_ERROR;
            format->applyPattern(withoutCurrencySign(pattern), status);
        }

        icu::DecimalFormatSymbols symbols(*format->getDecimalFormatSymbols());
        if (currencySymbol)
            symbols.setSymbol(icu::DecimalFormatSymbols::kCurrencySymbol,
                              icu::UnicodeString::fromUTF8(*currencySymbol));
        auto groupingSymbol = style == Style::Currency ? icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol
                                                       : icu::DecimalFormatSymbols::kGroupingSeparatorSymbol;
        icu::UnicodeString grouping = groupingSeparator ? icu::UnicodeString::fromUTF8(*groupingSeparator)
                                                        : symbols.getSymbol(groupingSymbol);
        if (ascii && !groupingSeparator) {
            for (int32_t i = 0; i < grouping.length(); ++i) {
                if (isWideSpace(grouping.charAt(i))) grouping.setCharAt(i, u' ');
            }
        }
        symbols.setSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol, grouping);
        symbols.setSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol, grouping);
        if (ascii) symbols.setSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol, u"-");
        format->setDecimalFormatSymbols(symbols);
        effectiveGrouping = toUtf8(grouping);
        for (const icu::UnicodeString& separator :
             {grouping, symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol),
              symbols.getSymbol(icu::DecimalFormatSymbols::kMonetarySeparatorSymbol)}) {
            for (int32_t i = 0; i < separator.length(); ++i) ownSeparators.push_back(separatorKind(separator.charAt(i)));
        }

        format->setGroupingUsed(usesGrouping && !grouping.isEmpty());
        if (maximumFractionDigits) format->setMaximumFractionDigits(*maximumFractionDigits);
        if (minimumFractionDigits) format->setMinimumFractionDigits(*minimumFractionDigits);
        format->setRoundingMode(icuRoundingMode(roundingMode));
        format->setLenient(false);
        format->setParseNoExponent(true);
    }
};

NumberFormatter::NumberFormatter(std::string_view localeIdentifier, Style style) : impl_(std::make_unique<Impl>()) {
    impl_->localeIdentifier = std::string(localeIdentifier);
    impl_->style = style;
    impl_->loadLocale();
}

NumberFormatter::~NumberFormatter() = default;
NumberFormatter::NumberFormatter(NumberFormatter&&) noexcept = default;
NumberFormatter& NumberFormatter::operator=(NumberFormatter&&) noexcept = default;

const std::string& NumberFormatter::localeIdentifier() const { return impl_->localeIdentifier; }

void NumberFormatter::setLocaleIdentifier(std::string_view identifier) {
    impl_->localeIdentifier = std::string(identifier);
    impl_->loadLocale();
}

NumberFormatter::Style NumberFormatter::style() const { return impl_->style; }

void NumberFormatter::setStyle(Style style) {
    impl_->style = style;
    impl_->loadLocale();
}

std::string NumberFormatter::groupingSeparator() const { return impl_->effectiveGrouping; }

void NumberFormatter::setGroupingSeparator(std::optional<std::string> separator) {
    impl_->groupingSeparator = std::move(separator);
    impl_->apply();
}

bool NumberFormatter::usesGroupingSeparator() const { return impl_->usesGrouping; }

void NumberFormatter::setUsesGroupingSeparator(bool uses) {
    impl_->usesGrouping = uses;
    impl_->apply();
}

int NumberFormatter::minimumFractionDigits() const {
    return impl_->format ? impl_->format->getMinimumFractionDigits() : 0;
}

void NumberFormatter::setMinimumFractionDigits(int digits) {
    impl_->minimumFractionDigits = std::max(0, digits);
    if (impl_->maximumFractionDigits && *impl_->maximumFractionDigits < digits) impl_->maximumFractionDigits = digits;
    impl_->apply();
}

int NumberFormatter::maximumFractionDigits() const {
    return impl_->format ? impl_->format->getMaximumFractionDigits() : 0;
}

void NumberFormatter::setMaximumFractionDigits(int digits) {
    impl_->maximumFractionDigits = std::max(0, digits);
    if (impl_->minimumFractionDigits && *impl_->minimumFractionDigits > digits) impl_->minimumFractionDigits = digits;
    impl_->apply();
}

Decimal::RoundingMode NumberFormatter::roundingMode() const { return impl_->roundingMode; }

void NumberFormatter::setRoundingMode(Decimal::RoundingMode mode) {
    impl_->roundingMode = mode;
    impl_->apply();
}

void NumberFormatter::setCurrencySymbol(std::optional<std::string> symbol) {
    impl_->currencySymbol = std::move(symbol);
    impl_->apply();
}

bool NumberFormatter::usesAsciiSpaceAndMinus() const { return impl_->ascii; }

void NumberFormatter::setUsesAsciiSpaceAndMinus(bool ascii) {
    impl_->ascii = ascii;
    impl_->apply();
}

std::string NumberFormatter::stringFromDecimal(const Decimal& value) const {
    if (value.isNaN()) return "NaN";
    if (!impl_->format) return value.toString();
    // Rounded here with the formatter's mode, so that a value that rounds to zero
    // prints without a sign ("0,00", not "-0,00").
    Decimal::Status rounding = Decimal::Status::Ok;
    Decimal shown = value.rounded(impl_->format->getMaximumFractionDigits(), impl_->roundingMode, &rounding);
    if (shown.isNaN()) shown = value;
    UErrorCode status = U_ZERO_ERROR;
    std::string digits = shown.toString();
    icu::Formattable number(icu::StringPiece(digits.data(), static_cast<int32_t>(digits.size())), status);
    icu::UnicodeString text;
    icu::FieldPosition position;
    impl_->format->format(number, text, position, status);
    if (U_FAILURE(status)) {
        Log::warning(std::string("NumberFormatter: cannot format ") + digits + ": " + u_errorName(status));
        return value.toString();
    }
    return toUtf8(text);
}

std::optional<Decimal> NumberFormatter::decimalFromString(std::string_view text) const {
    if (!impl_->format || text.empty()) return std::nullopt;
    icu::UnicodeString input =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // ICU reads a full stop or an apostrophe as grouping even where the form groups with
    // blanks ("12.500" as 12500); a separator of a kind the form does not use is refused.
    for (int32_t i = 0; i < input.length(); ++i) {
        const SeparatorKind kind = separatorKind(input.charAt(i));
        if (kind != SeparatorKind::None &&
            std::find(impl_->ownSeparators.begin(), impl_->ownSeparators.end(), kind) == impl_->ownSeparators.end())
            return std::nullopt;
    }
    icu::Formattable result;
    icu::ParsePosition position(0);
    impl_->format->parse(input, result, position);
    if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    icu::StringPiece digits = result.getDecimalNumber(status);
    if (U_FAILURE(status)) return std::nullopt;
    auto value = Decimal::fromString(std::string_view(digits.data(), static_cast<std::size_t>(digits.size())));
    if (!value || value->isNaN()) return std::nullopt;
    return value;
}

}  // namespace core

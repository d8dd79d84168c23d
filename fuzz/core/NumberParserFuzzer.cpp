// Feeds arbitrary text to the decimal parsers and checks what comes back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/Decimal.h"
#include "core/NumberFormatter.h"

namespace {

// Aborts where an assert could be compiled out, so the fuzzer sees a broken rule as a crash in
// every build.
void check(bool condition) {
    if (!condition) std::abort();
}

// Built on the first use and shared by all inputs, so no input may change its settings.
core::NumberFormatter& amountFormatter() {
    static core::NumberFormatter formatter = [] {
        core::NumberFormatter f("no_NB", core::NumberFormatter::Style::Currency);
        f.setCurrencySymbol("");
        f.setGroupingSeparator(" ");
        f.setUsesAsciiSpaceAndMinus(true);
        return f;
    }();
    return formatter;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    if (auto value = core::Decimal::fromString(text)) {
        // Whatever parses prints as text that parses back to the same value.
        auto again = core::Decimal::fromString(value->toString());
        // NaN is only ruled out on the next line, so a parsed NaN must also compare equal to
        // itself here.
        check(again && *again == *value);
        if (!value->isNaN()) {
            core::Decimal::Status status = core::Decimal::Status::Ok;
            core::Decimal sum = value->add(*value, &status);
            core::Decimal product = value->multiply(*value, &status);
            // Text such as "0" makes this a division by zero, which has to return and not crash.
            core::Decimal quotient = core::Decimal(1).divide(*value, &status);
            check(!sum.isNaN() || status != core::Decimal::Status::Ok);
            (void)product.toString();
            (void)quotient.toString();
            (void)value->rounded(2, core::Decimal::RoundingMode::Bankers).toString();
            (void)value->toInt64();
        }
    }

    // The same text now goes through the formatter, which must give either no value or a real
    // number.
    if (auto value = amountFormatter().decimalFromString(text)) {
        check(!value->isNaN());
        std::string shown = amountFormatter().stringFromDecimal(*value);
        // The printed amount only has to parse again; equality with the first value is not asked
        // for.
        check(amountFormatter().decimalFromString(shown).has_value());
    }
    return 0;
}

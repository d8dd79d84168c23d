/*
 * Works out what a form field holds after an edit, before the edit is applied. Each check builds
 * the text as it would become and then tests that whole text, so typing, pasting and deleting
 * follow one path. amount() is the general number check with fixed limits. Account numbers drop
 * foreign characters instead of refusing them.
 */
#include "sms-bank/SMSBankInputFilter.h"

#include <algorithm>
#include <charconv>

#include "core/Trimming.h"
#include "core/UTF16.h"

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

std::optional<std::string> SMSBankInputFilter::ensureNumberCharactersInTextField(
    const std::string& text, core::Range range, const std::string& replacement, bool ignoreInsignificantStartChar,
    std::size_t maxTextLength, long long maxAllowedValue) {
    // An empty replacement, which is a deletion, passes this test; one non-digit refuses the whole
    // change.
    if (!std::all_of(replacement.begin(), replacement.end(), isDigit)) return std::nullopt;
    std::string result = core::trimWhitespaceAndNewlines(core::replaceCharactersInRange(text, range, replacement));
    // Typing 5 after "0" gives "05" and then "5", while a lone "0" stays. This runs before the
    // length test, so the dropped zero doesn't count.
    if (ignoreInsignificantStartChar && result.size() >= 2 && result.front() == '0') result.erase(0, 1);
    if (core::utf16Length(result) > maxTextLength) return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(result.data(), result.data() + result.size(), value);
    // Empty text gives neither a value nor an overflow and is returned empty. Digits too many for
    // a long long also become the maximum.
    if ((error == std::errc() && value > maxAllowedValue) || error == std::errc::result_out_of_range)
        result = std::to_string(maxAllowedValue);
    return result;
}

std::optional<std::string> SMSBankInputFilter::amount(const std::string& text, core::Range range,
                                                      const std::string& replacement) {
    return ensureNumberCharactersInTextField(text, range, replacement, true, kAmountMaxLength, kAmountMaxValue);
}

std::optional<SMSBankInputFilter::AccountNumberChange> SMSBankInputFilter::accountNumber(const std::string& text,
                                                                                         core::Range range,
                                                                                         const std::string& replacement) {
    std::string digits;
    // Pasting "1234.56.78901" into an empty field yields the 11 digits "12345678901", which just
    // fit.
    std::copy_if(replacement.begin(), replacement.end(), std::back_inserter(digits), isDigit);
    std::string result = core::replaceCharactersInRange(text, range, digits);
    if (core::utf16Length(result) > kAccountNumberMaxLength) return std::nullopt;
    return AccountNumberChange{result, core::clampRange(text, range).location + digits.size()};
}

bool SMSBankInputFilter::acceptsMessage(const std::string& text, core::Range range, const std::string& replacement) {
    return core::utf16Length(core::replaceCharactersInRange(text, range, replacement)) <= kMessageMaxLength;
}

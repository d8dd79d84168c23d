#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/Range.h"

// What the SMS form rows let the user type, as pure functions of the field's text, the
// changed range (UTF-16 units) and the replacement. A refused change leaves the text as it is.
class SMSBankInputFilter {
public:
    static constexpr std::size_t kAmountMaxLength = 6;
    static constexpr long long kAmountMaxValue = 2147483647;
    static constexpr std::size_t kAccountNumberMaxLength = 11;
    static constexpr std::size_t kMessageMaxLength = 40;

    // Digits only, trimmed, one insignificant leading "0" dropped, at most the length; a value
    // above the maximum becomes the maximum. nullopt: refused.
    static std::optional<std::string> ensureNumberCharactersInTextField(const std::string& text, core::Range range,
                                                                        const std::string& replacement,
                                                                        bool ignoreInsignificantStartChar,
                                                                        std::size_t maxTextLength,
                                                                        long long maxAllowedValue);
    static std::optional<std::string> amount(const std::string& text, core::Range range, const std::string& replacement);

    // The replacement's digits put in; the caret goes after them. nullopt: refused.
    struct AccountNumberChange {
        std::string text;
        std::size_t caret = 0;
    };
    static std::optional<AccountNumberChange> accountNumber(const std::string& text, core::Range range,
                                                            const std::string& replacement);

    // Message and password rows take any text of at most 40 characters.
    static bool acceptsMessage(const std::string& text, core::Range range, const std::string& replacement);
};

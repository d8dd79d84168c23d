/*
 * Judges edits of the payment fields by the text they would leave, and builds the SMS command from
 * the accepted values.
 */
#include "expenses/FriendPaymentInput.h"

#include "core/Format.h"
#include "core/UTF16.h"

bool FriendPaymentInput::acceptsAmountChange(std::string_view text, core::Range range, std::string_view replacement) {
    const std::string result = core::replaceCharactersInRange(text, range, replacement);
    if (result.find_first_not_of("0123456789,") != std::string::npos) return false;
    const auto comma = result.find(',');
    if (comma == std::string::npos) return true;
    if (result.find(',', comma + 1) != std::string::npos) return false;
    // For "12,50" this is 5 - 2 - 1 = 2 decimals, which passes; "12,505" gives 3 and is refused.
    return result.size() - comma - 1 <= 2;
}

bool FriendPaymentInput::acceptsMessageChange(std::string_view text, core::Range range, std::string_view replacement) {
    // Counted in UTF-16 units, so an emoji can take two of the 40.
    return core::utf16Length(core::replaceCharactersInRange(text, range, replacement)) <= kMessageLimit;
}

std::string FriendPaymentInput::payCommand(const std::string& smsName, const std::string& amount, const std::string& message) {
    return core::format("BETAL%@ %@ %@", " " + smsName, amount, message);
}

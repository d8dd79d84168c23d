#pragma once

#include <string>
#include <string_view>

#include "core/Range.h"

// What the friend-payment confirmation lets into its fields: an amount of digits with one
// decimal comma and at most two decimals, and a message of at most 40 characters (the bank's
// SMS command has no room for more). Each change is judged by the text it would give.
class FriendPaymentInput {
public:
    static constexpr std::size_t kMessageLimit = 40;

    static bool acceptsAmountChange(std::string_view text, core::Range range, std::string_view replacement);
    static bool acceptsMessageChange(std::string_view text, core::Range range, std::string_view replacement);
    // The pay command: "BETAL", a blank and the SMS name, then the amount and the message.
    static std::string payCommand(const std::string& smsName, const std::string& amount, const std::string& message);
};

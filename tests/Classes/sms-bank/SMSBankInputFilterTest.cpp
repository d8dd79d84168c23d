#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sms-bank/SMSBankInputFilter.h"

namespace {

struct Change {
    const char* text;
    core::Range range;
    const char* replacement;
};

TEST(SMSBankInputFilterTest, AmountTable) {
    struct Case {
        Change change;
        std::optional<std::string> result;  // nullopt: refused
    };
    const Case cases[] = {
        {{"", {0, 0}, "0"}, "0"},               // a lone zero stays
        {{"0", {1, 0}, "5"}, "5"},              // 0 then 5 gives 5
        {{"00", {2, 0}, "7"}, "07"},            // only one leading zero goes
        {{"12345", {5, 0}, "6"}, "123456"},     // six digits
        {{"123456", {6, 0}, "7"}, std::nullopt},  // a seventh is refused
        {{"12", {2, 0}, "a"}, std::nullopt},    // letters are refused
        {{"12", {2, 0}, "1,5"}, std::nullopt},  // so is punctuation
        {{"12", {2, 0}, " 3"}, std::nullopt},   // and a blank inside the replacement
        {{"123", {2, 1}, ""}, "12"},            // a deletion passes
        {{"250", {0, 3}, ""}, ""},
        {{"5", {0, 0}, "0"}, "5"},              // a zero typed in front of a digit goes too
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SMSBankInputFilter::amount(c.change.text, c.change.range, c.change.replacement), c.result)
            << "'" << c.change.text << "' + '" << c.change.replacement << "'";
    }
}

TEST(SMSBankInputFilterTest, AValueAboveTheMaximumBecomesTheMaximum) {
    EXPECT_EQ(SMSBankInputFilter::ensureNumberCharactersInTextField("9999", {4, 0}, "9", false, 6, 50000), "50000");
    EXPECT_EQ(SMSBankInputFilter::ensureNumberCharactersInTextField("0", {1, 0}, "1", false, 6, 100), "01")
        << "the leading zero stays when it is not ignored";
}

TEST(SMSBankInputFilterTest, AccountNumberTable) {
    struct Case {
        Change change;
        std::optional<std::string> text;
        std::size_t caret;
    };
    const Case cases[] = {
        {{"", {0, 0}, "1234 56-78"}, "12345678", 8},      // a paste keeps only the digits
        {{"12", {1, 0}, "a9"}, "192", 2},                  // the caret follows the inserted digits
        {{"1234567890", {10, 0}, "1"}, "12345678901", 11},
        {{"12345678901", {11, 0}, "2"}, std::nullopt, 0},  // a twelfth digit is refused
        {{"123", {0, 3}, ""}, "", 0},
        {{"123", {3, 0}, "-"}, "123", 3},                  // nothing left of the paste: no change
    };
    for (const auto& c : cases) {
        auto change = SMSBankInputFilter::accountNumber(c.change.text, c.change.range, c.change.replacement);
        ASSERT_EQ(change.has_value(), c.text.has_value()) << c.change.text << " + " << c.change.replacement;
        if (!change) continue;
        EXPECT_EQ(change->text, *c.text);
        EXPECT_EQ(change->caret, c.caret) << c.change.text << " + " << c.change.replacement;
    }
}

TEST(SMSBankInputFilterTest, MessagesTakeFortyCharactersCountedAsThePhoneCountsThem) {
    const std::string forty(40, 'x');
    EXPECT_TRUE(SMSBankInputFilter::acceptsMessage(std::string(39, 'x'), {39, 0}, "x"));
    EXPECT_FALSE(SMSBankInputFilter::acceptsMessage(forty, {40, 0}, "y"));
    EXPECT_TRUE(SMSBankInputFilter::acceptsMessage(forty, {0, 1}, "y")) << "a replacement keeps the length";
    // "ø" is one unit, an emoji two.
    EXPECT_TRUE(SMSBankInputFilter::acceptsMessage(std::string(38, 'x'), {38, 0}, "øø"));
    EXPECT_FALSE(SMSBankInputFilter::acceptsMessage(std::string(39, 'x'), {39, 0}, "\U0001F600"));
}

}  // namespace

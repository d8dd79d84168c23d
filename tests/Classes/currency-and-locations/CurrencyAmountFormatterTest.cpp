/*
 * Checks that the installed launch hooks make AIBaseViewController write amounts in the Norwegian
 * currency format, with a missing amount shown as "0,00", and that the prefix label follows the
 * amount label.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/Decimal.h"
#include "currency-and-locations/CurrencyLaunchHooks.h"
#include "shell/AIBaseViewController.h"
#include "ui/Label.h"

namespace {

class CurrencyAmountFormatterTest : public ::testing::Test {
protected:
    void SetUp() override { CurrencyLaunchHooks::install(); }
    // The formatter is static, so it is taken out again for the tests that follow.
    void TearDown() override { AIBaseViewController::setAmountFormatter({}); }
};

TEST_F(CurrencyAmountFormatterTest, AmountsAreWrittenByTheSharedCurrencyFormatter) {
    AIBaseViewController screen;
    screen.view()->setFrame({0, 0, 320, 480});
    struct Case {
        std::optional<core::Decimal> amount;
        const char* text;
    };
    for (const auto& c : {Case{*core::Decimal::fromString("1234.5"), "1 234,50"},
                          Case{*core::Decimal::fromString("-0.005"), "-0,01"},
                          Case{core::Decimal(0), "0,00"}, Case{std::nullopt, "0,00"}}) {
        ui::Label amount(gfx::Rect(150, 10, 150, 20));
        ui::Label pre(gfx::Rect(100, 10, 40, 20));
        pre.setText("NOK");
        // The amount label starts at 150 with width 150, so its right edge is 300; the prefix must
        // end 6 before the amount.
        screen.formatAmountLabel(amount, pre, c.amount, 200);
        EXPECT_EQ(amount.text(), c.text);
        // The pair still ends at the amount label's old right edge.
        EXPECT_NEAR(amount.frame().maxX(), 300, 1);
        EXPECT_DOUBLE_EQ(amount.frame().x() - pre.frame().maxX(), 6);
    }
}

}  // namespace

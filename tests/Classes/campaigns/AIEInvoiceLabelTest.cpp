/*
 * These tests fix what the badge shows when new, how its wording follows the count, and how the
 * number bubble and the text are placed in the row. The fixture gives each test its own badge and
 * switches the shared localization system to English. Counts go in through setInvoiceCount, and
 * frames are read only after layoutSubviews has placed the labels.
 */
#include "campaigns/AIEInvoiceLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "LocalizationSystem/RMLocalizationSystem.h"

namespace {

class AIEInvoiceLabelTest : public ::testing::Test {
protected:
    void SetUp() override { RMLocalizationSystem::sharedLocalSystem()->setLanguage("en"); }
    std::shared_ptr<AIEInvoiceLabel> badge = AIEInvoiceLabel::withFrame(gfx::Rect{40, 44, 100, 18});
};

}  // namespace

TEST_F(AIEInvoiceLabelTest, AFreshBadgeShowsThePlaceholderAcrossTheScreen) {
    EXPECT_EQ(badge->invoiceCount(), 10);
    EXPECT_EQ(badge->countLabel()->text(), "10");
    EXPECT_EQ(badge->invoiceLabel()->text(), "new e-invoices");
    // Of the requested frame only y 44 and height 18 survive; x 40 and width 100 give way to the
    // full row from 0 to 320.
    EXPECT_EQ(badge->frame(), (gfx::Rect{0, 44, 320, 18}));
    EXPECT_EQ(badge->countLabel()->backgroundColor(), gfx::Color::orange());
    EXPECT_EQ(badge->countLabel()->layer().cornerRadius(), 5);
}

TEST_F(AIEInvoiceLabelTest, OneIsSingularAndEveryOtherCountPlural) {
    struct {
        int count;
        const char* text;
    } cases[] = {{1, "new e-invoice"}, {0, "new e-invoices"}, {2, "new e-invoices"}, {125, "new e-invoices"}};
    for (const auto& c : cases) {
        badge->setInvoiceCount(c.count);
        EXPECT_EQ(badge->countLabel()->text(), std::to_string(c.count));
        EXPECT_EQ(badge->invoiceLabel()->text(), c.text) << c.count;
    }
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("nb");
    badge->setInvoiceCount(1);
    EXPECT_EQ(badge->invoiceLabel()->text(), "ny eFaktura");
    // The localization system is shared, and the fixture builds its badge before SetUp runs, so
    // Norwegian left on here would still be in force while a later test's badge is created.
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
}

TEST_F(AIEInvoiceLabelTest, TheRowIsCentredAndTheBubbleAtLeastAsWideAsTall) {
    for (int count : {1, 125}) {
        badge->setInvoiceCount(count);
        badge->layoutSubviews();
        auto bubble = badge->countLabel()->frame();
        auto text = badge->invoiceLabel()->frame();
        const double digits = badge->countLabel()->sizeThatFits({1e6, 1e6}).width;
        EXPECT_EQ(bubble.width(), std::max(digits + 4, bubble.height())) << count;
        EXPECT_EQ(text.origin.x, bubble.maxX() + 2) << count;
        // Centring on 160, half of 320, uses the width of the digits and not of the bubble: digits
        // 10 and text 80 wide put the bubble at 160 - 94 / 2 = 113.
        EXPECT_DOUBLE_EQ(bubble.origin.x, 160 - (digits + text.width() + 4) / 2) << count;
    }
    // Three digits are wider than the bubble is tall: the text moves right by the extra width.
    badge->setInvoiceCount(1);
    badge->layoutSubviews();
    const double oneRight = badge->invoiceLabel()->frame().origin.x - badge->countLabel()->frame().origin.x;
    badge->setInvoiceCount(125);
    badge->layoutSubviews();
    const double threeRight = badge->invoiceLabel()->frame().origin.x - badge->countLabel()->frame().origin.x;
    EXPECT_GT(threeRight, oneRight);
    EXPECT_GT(badge->countLabel()->frame().width(), badge->countLabel()->frame().height());
}

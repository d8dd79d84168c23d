#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CampaignCardTest.h"
#include "gfx/Image.h"
#include "support/TemporaryHome.h"
#include "campaigns/CampaignCardLook.h"
#include "ui/Renderer.h"

namespace {

constexpr double kScale = 2;

class CampaignCardPictureTest : public CampaignCardTest {
protected:
    // The card as drawn, kept with the test artifacts.
    static std::shared_ptr<gfx::Image> render(AICampaignWallCell& cell, const std::string& name) {
        auto picture = ui::Renderer::renderToImage(cell, kScale);
        EXPECT_TRUE(picture);
        EXPECT_TRUE(ui::Renderer::writePNG(cell, testsupport::artifactPath(name), kScale));
        return picture;
    }
    static std::shared_ptr<gfx::Image> golden(const std::string& name) {
        auto image = gfx::Image::fromFile(testsupport::fixturePath("campaigns/" + name), kScale);
        EXPECT_TRUE(image) << name;
        return image ? image.value() : nullptr;
    }
    static bool near(gfx::PixelRGBA a, gfx::PixelRGBA b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static gfx::PixelRGBA at(const gfx::Image& image, gfx::Point p) {
        return image.pixel(static_cast<int>(p.x * kScale), static_cast<int>(p.y * kScale));
    }
    static gfx::PixelRGBA rgb(const gfx::Color& c) {
        return {static_cast<std::uint8_t>(c.r() * 255 + 0.5), static_cast<std::uint8_t>(c.g() * 255 + 0.5),
                static_cast<std::uint8_t>(c.b() * 255 + 0.5), 255};
    }
    // Pixels darker than mid-gray in a rectangle: where text was drawn.
    static int inkIn(const gfx::Image& image, const gfx::Rect& r) {
        int count = 0;
        for (int y = static_cast<int>(r.y() * kScale); y < static_cast<int>(r.maxY() * kScale); ++y)
            for (int x = static_cast<int>(r.x() * kScale); x < static_cast<int>(r.maxX() * kScale); ++x) {
                auto p = image.pixel(x, y);
                if (p.r + p.g + p.b < 3 * 128) ++count;
            }
        return count;
    }
    static void expectProbesMatch(const gfx::Image& drawn, const gfx::Image& expected, const std::vector<gfx::Point>& probes) {
        ASSERT_EQ(drawn.pixelWidth(), expected.pixelWidth());
        ASSERT_EQ(drawn.pixelHeight(), expected.pixelHeight());
        for (const auto& p : probes) EXPECT_TRUE(near(at(drawn, p), at(expected, p))) << p.x << "," << p.y;
    }
};

TEST_F(CampaignCardPictureTest, ReadyAccountFrontMatchesItsGolden) {
    makeAccounts(1);
    AccountFields fields;
    fields.balance = "12345.67";
    fields.credit = "200";
    fields.debit = "1000";
    auto account = readyAccount(0, fields);
    account->setFrontLastUpdated(core::Date(1385899200));
    auto cell = card(element("Account0"));
    auto drawn = render(*cell, "campaign-account-front.png");
    auto expected = golden("account-front.png");
    ASSERT_TRUE(drawn && expected);

    // The in bar is 30 points, the out bar 150, both in their gradients from 85.
    const gfx::Point inBarTop{100, 115}, inBarBottom{100, 128}, outBarTop{150, 131}, outBarBottom{150, 144};
    EXPECT_TRUE(near(at(*drawn, inBarTop), rgb(CampaignCardLook::inBarTop()), 16));
    EXPECT_TRUE(near(at(*drawn, inBarBottom), rgb(CampaignCardLook::inBarBottom()), 16));
    EXPECT_TRUE(near(at(*drawn, outBarTop), rgb(CampaignCardLook::outBarTop()), 16));
    EXPECT_TRUE(near(at(*drawn, outBarBottom), rgb(CampaignCardLook::outBarBottom()), 16));
    // Past the in bar's end and the out bar's end is card.
    EXPECT_FALSE(near(at(*drawn, {117, 121}), rgb(CampaignCardLook::inBarTop()), 40));
    EXPECT_FALSE(near(at(*drawn, {237, 137}), rgb(CampaignCardLook::outBarTop()), 40));
    // The balance's digits stand above the baseline at 90, nothing of them below its descent.
    EXPECT_GT(inkIn(*drawn, {100, 55, 120, 34}), 400);
    EXPECT_EQ(inkIn(*drawn, {100, 92, 120, 8}), 0);

    expectProbesMatch(*drawn, *expected,
                      {{20, 20}, {300, 160}, {3, 3}, inBarTop, inBarBottom, outBarTop, outBarBottom, {114.5, 114.5},
                       {114.5, 128.5}, {234.5, 130.5}, {234.5, 144.5}, {160, 75}, {50, 122}, {60, 137}, {255, 122}});
}

TEST_F(CampaignCardPictureTest, SocialFeedCardMatchesItsGolden) {
    auto social = element("FacebookFeed");
    social->setTitleKey("BalanceActivatedKey");
    social->setContent("Spar smart i sommer: fem enkle grep som gir mer igjen for pengene dine.");
    auto cell = card(social);
    auto drawn = render(*cell, "campaign-feed-card.png");
    auto expected = golden("feed-card.png");
    ASSERT_TRUE(drawn && expected);

    // The fallback picture fills the picture area; the body text stands to its right.
    EXPECT_TRUE(near(at(*drawn, {40, 110}), {66, 96, 150, 255}, 16));
    EXPECT_GT(inkIn(*drawn, {141, 21, 150, 105}), 100);
    EXPECT_GT(inkIn(*drawn, {30, 132, 260, 18}), 0);
    expectProbesMatch(*drawn, *expected, {{20, 20}, {35, 28}, {81, 74}, {120, 110}, {300, 160}, {3, 3}, {200, 140}});
}

}  // namespace

/*
 * Draws campaign cards off screen and checks the pixels and label frames that result. A test fills
 * the shared quick-balance service through the CampaignCardTest helpers, builds a cell for an
 * element type and renders it at two pixels a point. Two tests compare chosen points with stored
 * golden pictures, one walks the view tree to see that the texts fit, and one steps the back of a
 * card through its states. Account data and language belong to shared objects, so a test sets them
 * before it makes the card that is drawn from them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CampaignCardTest.h"
#include "gfx/Image.h"
#include "core/Clock.h"
#include "support/TemporaryHome.h"
#include "campaigns/CampaignCardLook.h"
#include "ui/Renderer.h"

namespace {

// Probe points and rectangles below are in card points; the helpers multiply by this to reach
// pixels, so point 114.5 is pixel 229. The goldens are loaded with the same scale.
constexpr double kScale = 2;

class CampaignCardPictureTest : public CampaignCardTest {
protected:
    // The card as drawn, kept with the test artifacts.
    static std::shared_ptr<gfx::Image> render(AICampaignWallCell& cell, const std::string& name) {
        // The cell is drawn twice, once into memory for the probes and once to a PNG. Both checks
        // are non-fatal, so the result can still be null and callers assert it before
        // dereferencing.
        auto picture = ui::Renderer::renderToImage(cell, kScale);
        EXPECT_TRUE(picture);
        EXPECT_TRUE(ui::Renderer::writePNG(cell, testsupport::artifactPath(name), kScale));
        return picture;
    }
    static std::shared_ptr<gfx::Image> golden(const std::string& name) {
        auto image = gfx::Image::fromFile(testsupport::fixturePath("campaigns/" + name), kScale);
        EXPECT_TRUE(image) << name;
        // A golden that cannot be read becomes a null pointer after the failed expectation, and
        // the caller's assertion on both pictures then ends the test.
        return image ? image.value() : nullptr;
    }
    // Compares channel by channel with an inclusive limit, so at tolerance 8 the values 100 and
    // 108 match and 100 and 109 do not. Alpha is left out of the comparison.
    static bool near(gfx::PixelRGBA a, gfx::PixelRGBA b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static gfx::PixelRGBA at(const gfx::Image& image, gfx::Point p) {
        return image.pixel(static_cast<int>(p.x * kScale), static_cast<int>(p.y * kScale));
    }
    static gfx::PixelRGBA rgb(const gfx::Color& c) {
        // Adding 0.5 before the cast rounds to the nearest step instead of cutting off: 0.5 * 255
        // is 127.5, which becomes 128. Alpha is fixed at 255, as near does not look at it.
        return {static_cast<std::uint8_t>(c.r() * 255 + 0.5), static_cast<std::uint8_t>(c.g() * 255 + 0.5),
                static_cast<std::uint8_t>(c.b() * 255 + 0.5), 255};
    }
    // Pixels darker than mid-gray in a rectangle: where text was drawn.
    static int inkIn(const gfx::Image& image, const gfx::Rect& r) {
        int count = 0;
        // The right and bottom edges are exclusive. The rectangle {100, 92, 120, 8} covers pixel
        // rows 184 to 199 and columns 200 to 439.
        for (int y = static_cast<int>(r.y() * kScale); y < static_cast<int>(r.maxY() * kScale); ++y)
            for (int x = static_cast<int>(r.x() * kScale); x < static_cast<int>(r.maxX() * kScale); ++x) {
                auto p = image.pixel(x, y);
                // The limit is on the sum of the channels, 384, so a strong color counts as ink
                // too: pure red adds up to 255.
                if (p.r + p.g + p.b < 3 * 128) ++count;
            }
        return count;
    }
    static void expectProbesMatch(const gfx::Image& drawn, const gfx::Image& expected, const std::vector<gfx::Point>& probes) {
        // Equal sizes come first because a probe is only comparable when the same point means the
        // same pixel in both pictures. A fatal failure here returns from this helper alone; the
        // calling test goes on.
        ASSERT_EQ(drawn.pixelWidth(), expected.pixelWidth());
        ASSERT_EQ(drawn.pixelHeight(), expected.pixelHeight());
        for (const auto& p : probes) EXPECT_TRUE(near(at(drawn, p), at(expected, p))) << p.x << "," << p.y;
    }
};

TEST_F(CampaignCardPictureTest, ReadyAccountFrontMatchesItsGolden) {
    makeAccounts(1);
    AccountFields fields;
    // The bar lengths checked below follow from credit and debit: 200 to 1000 is the same ratio as
    // 30 points to 150.
    fields.balance = "12345.67";
    fields.credit = "200";
    fields.debit = "1000";
    auto account = readyAccount(0, fields);
    // A fixed update time, not the current one, keeps this input the same from run to run, which a
    // comparison with a stored picture depends on.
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
    // Here the wide tolerance makes the check stricter, since some channel has to differ by more
    // than 40. The samples lie two points past the ends: the in bar stops at 85 + 30 = 115 and the
    // out bar at 85 + 150 = 235.
    EXPECT_FALSE(near(at(*drawn, {237, 137}), rgb(CampaignCardLook::outBarTop()), 40));
    // The balance's digits stand above the baseline at 90, nothing of them below its descent.
    EXPECT_GT(inkIn(*drawn, {100, 55, 120, 34}), 400);
    EXPECT_EQ(inkIn(*drawn, {100, 92, 120, 8}), 0);

    // The half-point probes land on the edge pixels of the bars. The in bar ends before pixel 230,
    // so x 114.5 (pixel 229) is its last column; for the out bar, x 234.5 is pixel 469, just
    // before 470. A bar drawn one pixel too short would show here.
    expectProbesMatch(*drawn, *expected,
                      {{20, 20}, {300, 160}, {3, 3}, inBarTop, inBarBottom, outBarTop, outBarBottom, {114.5, 114.5},
                       {114.5, 128.5}, {234.5, 130.5}, {234.5, 144.5}, {160, 75}, {50, 122}, {60, 137}, {255, 122}});
}

TEST_F(CampaignCardPictureTest, SocialFeedCardMatchesItsGolden) {
    // No accounts are made for this test; the card gets its texts from the element alone.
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

// Every label of a card, wherever it sits in the tree, in card coordinates.
void collectLabels(const ui::View& view, gfx::Point origin, std::vector<std::pair<const ui::Label*, gfx::Rect>>& out) {
    for (const auto& child : view.subviews()) {
        // A hidden view is skipped with everything below it, so labels inside a hidden container
        // are not collected even if they are not hidden themselves.
        if (child->isHidden()) continue;
        gfx::Rect f = child->frame();
        // Frames are relative to the parent, so the offsets add up on the way down: a label at
        // {10, 5} in a view at {20, 30} is reported at {30, 35}.
        gfx::Point at{origin.x + f.x(), origin.y + f.y()};
        // Labels without text are left out of the result, but their subviews are still visited
        // below.
        if (auto label = dynamic_cast<const ui::Label*>(child.get()); label && !label->text().empty())
            out.push_back({label, {at.x, at.y, f.width(), f.height()}});
        collectLabels(*child, at, out);
    }
}

TEST_F(CampaignCardPictureTest, EveryCardKindFitsOnItsCardInBothLanguages) {
    makeAccounts(3);
    readyAccount(0, {})->setFrontLastUpdated(core::Date(1385899200));
    AccountFields foreign;
    foreign.name = "Valutakonto i euro";
    foreign.currency = "EUR";
    foreign.owner = false;
    foreign.balance = "98765.4";
    foreign.balanceNOK = "812345.67";
    foreign.credit = "12345.67";
    foreign.debit = "4321";
    readyAccount(1, foreign)->setFrontLastUpdated(core::Date(1385899200));
    // Account 2 gets its name and owner directly, not through readyAccount, because that would set
    // its front to Ready, and this account is drawn failed and loading.
    service()->getAccount(2)->setName("Sparekonto");
    service()->getAccount(2)->setIsAccountOwner(true);
    const std::vector<std::string> kinds = {"BalanceActivated", "BalanceActivated2", "DeactivateBalance", "ActivateBalance",
                                            "Account0", "Account1", "Account2-failed", "Account2-loading"};
    for (const char* language : {"en", "nb"}) {
        // The language has to change before the card is made, so that each card is built under the
        // language its picture is named after.
        RMLocalizationSystem::sharedLocalSystem()->setLanguage(language);
        for (const auto& kind : kinds) {
            // Cuts the state suffix off: "Account2-failed" gives the type "Account2". Without a
            // dash, find returns npos and substr keeps the whole name.
            const std::string type = kind.substr(0, kind.find('-'));
            service()->getAccount(2)->setCardFrontStatus(kind == "Account2-loading" ? BizBalanceInAppAccount::Loading
                                                                                    : BizBalanceInAppAccount::Failed);
            auto cell = card(element(type));
            render(*cell, "campaign-card-" + kind + "-" + language + ".png");
            // The pairs hold plain pointers into the cell's view tree, so they are valid only
            // while the cell of this round lives.
            std::vector<std::pair<const ui::Label*, gfx::Rect>> labels;
            collectLabels(*cell, {0, 0}, labels);
            EXPECT_FALSE(labels.empty()) << kind;
            for (const auto& [label, frame] : labels) {
                EXPECT_GE(frame.x(), 8) << kind << " " << language << ": " << label->text();
                EXPECT_LE(frame.maxX(), 312) << kind << " " << language << ": " << label->text();
                // Only single-line labels are measured, because a wrapping text may be wider than
                // its frame when laid out on one line. The half point allows for rounding in the
                // text measurement.
                if (label->numberOfLines() == 1) {
                    EXPECT_LE(label->sizeThatFits({0, 0}).width, frame.width() + 0.5)
                        << kind << " " << language << ": " << label->text();
                }
            }
        }
    }
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
}

TEST_F(CampaignCardPictureTest, BackInEachState) {
    makeAccounts(1);
    auto account = readyAccount(0, {});
    auto clock = std::make_shared<core::ManualClock>();
    // The manual clock has to be in place before the click, so that the flip is timed by it and
    // can be ended by advancing it.
    core::Clock::setShared(clock);
    auto flipped = card(element("Account0"));
    flipped->accountClicked(0, {});
    // Nothing is routed: the fetch the flip started fails; the states are then set by hand.
    settle([&] { return account->cardBackStatus() != BizBalanceInAppAccount::Loading; });
    // Goes just past the flip's length; the idle run after it handles what that made due. The
    // assertion then makes sure no picture catches the card in the middle of its turn.
    clock->advance(AICampaignWallCell::kFlipDuration + 0.1);
    core::RunLoop::main().runUntilIdle();
    ASSERT_FALSE(ui::Animator::hasRunningAnimations());

    core::Value::Array rows;
    for (const char* text : {"Kiwi Majorstuen", "Vipps til Kari Nordmann", "Lønn", "Strøm desember"}) {
        core::Value::Dictionary entry;
        entry["shortDescription"] = core::Value(std::string(text));
        entry["amount"] = core::Value(std::string("-1249.5"));
        // Milliseconds here, where core::Date above takes seconds: it is the same instant as
        // core::Date(1385899200).
        entry["accountingDate"] = core::Value(std::int64_t{1385899200000});
        rows.emplace_back(std::move(entry));
    }
    account->setTransactions(rows);
    const std::pair<int, const char*> states[] = {{BizBalanceInAppAccount::Loading, "loading"},
                                                  {BizBalanceInAppAccount::Ready, "ready"},
                                                  {BizBalanceInAppAccount::Failed, "failed"}};
    // The rows stay set in each state and only the status changes. The rectangle probed lies where
    // the front has its balance, and on the back the transaction rows draw there, so ink is
    // expected for Ready and for no other state.
    for (const auto& [state, name] : states) {
        account->setCardBackStatus(state);
        flipped->layoutIfNeeded();
        auto drawn = render(*flipped, std::string("campaign-card-back-") + name + "-en.png");
        ASSERT_TRUE(drawn);
        // The back covers the front: no digit of the big balance shows.
        EXPECT_EQ(inkIn(*drawn, {100, 55, 120, 20}) > 0, state == BizBalanceInAppAccount::Ready) << name;
    }
}

}  // namespace

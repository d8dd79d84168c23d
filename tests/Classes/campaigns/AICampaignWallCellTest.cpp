/*
 * Checks what a wall cell shows for each type of campaign element, together with the static
 * helpers that compute bar widths, read amount texts and shorten content. The card tests share the
 * CampaignCardTest fixture, which makes cells, elements and accounts. Setting an element on a cell
 * lays it out, and setupWallCell does so again after the element or account data has changed. Many
 * tests put several elements through one cell, because a recycled cell has to lose everything the
 * previous card gave it. Account cards also follow their account's front status and redraw when it
 * changes.
 */
#include "campaigns/AICampaignWallCell.h"

#include <cmath>
#include <string>

#include "campaigns/CampaignBarView.h"
#include "campaigns/CampaignBarWidths.h"
#include "CampaignCardTest.h"
#include "ui/NamedImages.h"

namespace {

using Decimal = core::Decimal;

// Image checks against this compare pointers and not pixels, so they rely on getting the same
// object each time a name is asked for.
std::shared_ptr<gfx::Image> named(const std::string& name) { return ui::NamedImages::image(name); }

// The y of the line a fitted label's text stands on.
double baselineOf(const ui::Label& label) { return label.frame().maxY() + std::floor(label.font().descender()); }

// Takes a string and not a char, because a letter such as ø is more than one byte in UTF-8.
std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int k = 0; k < times; ++k) out += piece;
    return out;
}

using AICampaignWallCellTest = CampaignCardTest;

// The larger sum gets 150 and the other its share: 200 of 1000 gives 200 / 1000 * 150 = 30. A
// share below 1.5 is raised to 1.5, so 1 of 1000 gives 1.5 instead of 0.15. A negative sum counts
// as zero, and when neither sum is positive both widths are 0.
TEST(CampaignBarWidthsTest, LargerSumGetsTheFullBar) {
    struct {
        int in, out;
        double inWidth, outWidth;
    } cases[] = {
        {200, 1000, 30, 150}, {1, 1000, 1.5, 150}, {1000, 200, 150, 30}, {0, 500, 1.5, 150},
        {0, 0, 0, 0},         {400, 400, 150, 150}, {10, 1000, 1.5, 150}, {-5, 0, 0, 0},
        {-5, 100, 1.5, 150},
    };
    for (const auto& c : cases) {
        auto widths = CampaignBarWidths::forSums(Decimal(c.in), Decimal(c.out));
        EXPECT_DOUBLE_EQ(widths.in, c.inWidth) << c.in << "/" << c.out;
        EXPECT_DOUBLE_EQ(widths.out, c.outWidth) << c.in << "/" << c.out;
    }
}

// Spaces between digit groups are skipped and the comma is the decimal sign. Reading starts at the
// front and stops at the first text that doesn't fit, so "7 kr" gives 7 while "Kr 5" gives 0. A
// placeholder such as "-,--" also counts as 0.
TEST(GetValueFromFormattedStringTest, ReadsTheNumberAnAmountTextShows) {
    struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"12 345,5", "12345.5"}, {"1 234 567,89", "1234567.89"}, {"999,99", "999.99"}, {"12 345", "12345"},
        {"-250,75", "-250.75"},  {",5", "0.5"},                  {"-,--", "0"},       {"", "0"},
        {"Kr 5", "0"},           {"7 kr", "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AICampaignWallCell::getValueFromFormattedString(c.text), Decimal::fromString(c.value).value())
            << c.text;
}

// The limit applies to the content alone: 125 characters stay as they are, and 126 become the
// first 125 plus three dots, 128 in all. Without content the title is used, and without either a
// fixed text.
TEST(TruncatedContentTest, LongContentIsCutAfter125Characters) {
    const std::string exact = repeated("a", 125);
    const std::string longer = repeated("a", 126);
    // Counted in UTF-16 units as the phone does, not in bytes.
    const std::string wide = repeated("ø", 126);
    struct {
        std::optional<std::string> content, title;
        std::string shown;
    } cases[] = {
        {exact, "Title", exact},
        {longer, "Title", exact + "..."},
        {wide, std::nullopt, repeated("ø", 125) + "..."},
        {"", "Title", "Title"},
        {std::nullopt, "Title", "Title"},
        {std::nullopt, std::nullopt, "No description available"},
    };
    // The last fallback is a localized text, so the language must be fixed before it can be
    // compared.
    RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
    for (const auto& c : cases) {
        APCampaignElement element;
        element.setContent(c.content);
        element.setTitle(c.title);
        EXPECT_EQ(AICampaignWallCell::truncatedContent(element), c.shown);
    }
}

// The cell starts as a full publishable card with texts, picture and close button, so that a type
// it doesn't know has something to clear away. The match is case-sensitive: "rssfeed" is not
// RSSFeed.
TEST_F(AICampaignWallCellTest, AnyOtherTypeLeavesABlankCard) {
    auto publishable = element("PublishableContentFeed");
    publishable->setTitle("Offer");
    publishable->setContent("Body");
    for (const char* type : {"", "Unknown", "rssfeed"}) {
        auto cell = card(publishable);
        ASSERT_TRUE(cell);
        cell->setCampaignElement(element(type));
        EXPECT_EQ(cell->wallViewCardBackground()->image(), named("card_campaign.png")) << type;
        EXPECT_FALSE(cell->wallViewCardBackground()->highlightedImage()) << type;
        EXPECT_TRUE(cell->closeButton()->isHidden()) << type;
        EXPECT_EQ(cell->cellTextLabel()->text(), "") << type;
        EXPECT_EQ(cell->topicLabel()->text(), "") << type;
        EXPECT_FALSE(cell->substituteImageView()) << type;
        EXPECT_FALSE(cell->wallViewCellBackground()->isHidden()) << type;
        EXPECT_EQ(cell->subviews().size(), 5u) << type;  // only the interface file's own views
    }
    // An element whose type was never set takes the same path as an unknown type.
    auto untyped = std::make_shared<APCampaignElement>();
    auto cell = card(untyped);
    EXPECT_EQ(cell->wallViewCardBackground()->image(), named("card_campaign.png"));
}

// One cell goes through four feed types in a row, so each step also checks that nothing of the
// card before it remains.
TEST_F(AICampaignWallCellTest, FeedCardsShowTheirEntry) {
    auto rss = element("RSSFeed");
    rss->setTitleKey("InKey");
    rss->setTitle("Rates go up");
    auto cell = card(rss);
    EXPECT_EQ(cell->topicLabel()->text(), "In");
    EXPECT_EQ(cell->cellTextLabel()->text(), "Rates go up");
    // Zero means no limit on lines, so a long title wraps instead of being cut to one line.
    EXPECT_EQ(cell->cellTextLabel()->numberOfLines(), 0);
    EXPECT_EQ(cell->wallViewCellBackground()->image(), named("list_selected.png"));
    EXPECT_EQ(cell->wallViewCardBackground()->highlightedImage(), named("carousel_ribbondown.png"));
    rss->setLocalImageName("btn_reload.png");
    // Changing the element alone isn't expected to redraw the cell, so the layout is asked for
    // explicitly.
    cell->setupWallCell();
    EXPECT_EQ(cell->wallViewCellBackground()->image(), named("btn_reload.png"));

    auto twitter = element("TwitterFeed");
    twitter->setSubTitle("A short message");
    cell->setCampaignElement(twitter);
    EXPECT_EQ(cell->cellTextLabel()->text(), "A short message");
    EXPECT_EQ(cell->wallViewCellBackground()->image(), named("fallback_twitter.png"));
    // The ribbon belonged to the news card shown before and must not survive the reuse.
    EXPECT_FALSE(cell->wallViewCardBackground()->highlightedImage());

    auto video = element("YouTube");
    video->setContent(repeated("v", 130));
    video->setImageURL(bank.url("/still.jpg"));
    cell->setCampaignElement(video);
    EXPECT_EQ(cell->cellTextLabel()->text(), repeated("v", 125) + "...");
    // The video still gets a picture view of its own, laid exactly over the interface file's
    // background view, which is hidden meanwhile.
    ASSERT_TRUE(cell->substituteImageView());
    EXPECT_TRUE(cell->wallViewCellBackground()->isHidden());
    EXPECT_EQ(cell->substituteImageView()->frame(), cell->wallViewCellBackground()->frame());
    EXPECT_EQ(cell->substituteImageView()->overlayImage(), named("carousel_play.png"));
    // The crop is centred: 0.21875 + 0.5625 + 0.21875 = 1 across and 0.125 + 0.75 + 0.125 = 1
    // down.
    EXPECT_EQ(cell->substituteImageView()->cropRect(), gfx::Rect(0.21875, 0.125, 0.5625, 0.75));
    EXPECT_EQ(cell->substituteImageView()->imageURLString(), bank.url("/still.jpg"));

    auto publishable = element("PublishableContentFeed");
    publishable->setTitle("Save more");
    publishable->setContent("Open a savings account today.");
    publishable->setImageURL(bank.url("/offer.jpg"));
    cell->setCampaignElement(publishable);
    EXPECT_EQ(cell->topicLabel()->text(), "Save more");
    EXPECT_EQ(cell->cellTextLabel()->text(), "Open a savings account today.");
    // The picture now has its own square frame and no longer the background's, so the frame left
    // by the video card has to be replaced.
    EXPECT_EQ(cell->substituteImageView()->frame(), gfx::Rect(30, 23, 102, 102));
    EXPECT_FALSE(cell->closeButton()->isHidden());
    EXPECT_EQ(cell->wallViewCardBackground()->highlightedImage(), named("carousel_ribbondown.png"));
}

// The order of choice is the image address, then the element's local image name, then the Facebook
// fallback. The first case gives both an address and a local name, and the address wins.
TEST_F(AICampaignWallCellTest, SocialCardPictureFallsBackToTheBundle) {
    struct {
        std::optional<std::string> imageURL, localImageName;
        std::string url;
        std::string image;
    } cases[] = {
        {"https://127.0.0.1:1/p.jpg", "btn_reload.png", "https://127.0.0.1:1/p.jpg", ""},
        {std::nullopt, "btn_reload.png", "", "btn_reload.png"},
        {std::nullopt, std::nullopt, "", "fallback_facebook.png"},
        {"", std::nullopt, "", "fallback_facebook.png"},
    };
    for (const auto& c : cases) {
        auto social = element("FacebookFeed");
        social->setImageURL(c.imageURL);
        social->setLocalImageName(c.localImageName);
        auto cell = card(social);
        auto picture = cell->substituteImageView();
        ASSERT_TRUE(picture);
        EXPECT_TRUE(cell->wallViewCellBackground()->isHidden());
        EXPECT_EQ(picture->contentMode(), ui::ContentMode::ScaleAspectFill);
        EXPECT_TRUE(picture->clipsToBounds());
        EXPECT_EQ(picture->imageURLString(), c.url);
        // The case with a remote address skips this check, since only its address is of interest
        // and not what the view shows while loading.
        if (!c.image.empty()) {
            EXPECT_EQ(picture->image(), named(c.image)) << c.image;
        }
    }
}

// The three cards shown with quick balance on share one layout and differ in title, pictures and
// close button. The settings card has no close button, since it must stay reachable.
TEST_F(AICampaignWallCellTest, QuickBalanceCards) {
    struct {
        const char* type;
        const char* title;
        const char* background;
        const char* illustration;
        bool closable;
    } cases[] = {
        {"BalanceActivated", "Quick balance is on", "card_back.png", "illustration_flick.png", true},
        {"BalanceActivated2", "Quick balance is on", "card_front.png", "illustration_tap.png", true},
        {"DeactivateBalance", "Quick balance settings", "card_back.png", "illustration_admin.png", false},
    };
    for (const auto& c : cases) {
        auto cell = card(element(c.type));
        ASSERT_TRUE(cell->topTitle()) << c.type;
        EXPECT_EQ(cell->topTitle()->text(), c.title);
        // Half of the 320 wide card. The illustration frame below is centred on the same line: 80
        // + 160 / 2 = 160.
        EXPECT_EQ(cell->topTitle()->center(), gfx::Point(160, 25));
        EXPECT_EQ(cell->boldText()->center().y, 54);
        EXPECT_EQ(cell->subText()->center().y, 70);
        EXPECT_EQ(cell->wallViewCardBackground()->image(), named(c.background)) << c.type;
        EXPECT_EQ(cell->substituteImageView()->image(), named(c.illustration)) << c.type;
        EXPECT_EQ(cell->substituteImageView()->frame(), gfx::Rect(80, 90, 160, 50));
        EXPECT_EQ(cell->closeButton()->isHidden(), !c.closable) << c.type;
    }
    // The offer is laid out differently: it keeps the ordinary campaign background and uses the
    // topic label from the interface file instead of an added title.
    auto offer = card(element("ActivateBalance"));
    EXPECT_EQ(offer->topicLabel()->text(), "Quick balance");
    EXPECT_EQ(offer->subText()->frame(), gfx::Rect(20, 80, 280, 50));
    EXPECT_EQ(offer->substituteImageView()->image(), named("balance_ad.png"));
    EXPECT_EQ(offer->wallViewCardBackground()->image(), named("card_campaign.png"));
    EXPECT_TRUE(offer->closeButton()->isHidden());
}

// The NOK balance is added only for a foreign currency and the shared mark only when the customer
// isn't the owner, in that order when both apply.
TEST_F(AICampaignWallCellTest, AccountTitlesNameSharedAndForeignAccounts) {
    makeAccounts(1);
    struct {
        const char* currency;
        bool owner;
        const char* title;
    } cases[] = {
        {"NOK", true, "Brukskonto"},
        {"NOK", false, "Brukskonto (shared)"},
        {"EUR", true, "Brukskonto (NOK 9 876,50)"},
        {"EUR", false, "Brukskonto (NOK 9 876,50) (shared)"},
    };
    for (const auto& c : cases) {
        AccountFields fields;
        fields.currency = c.currency;
        fields.owner = c.owner;
        // Set in every case, so the NOK accounts also prove that the value is left out for them.
        // 9876.5 is shown with a grouping space and two decimals, as 9 876,50.
        fields.balanceNOK = "9876.5";
        readyAccount(0, fields);
        auto cell = card(element("Account0"));
        ASSERT_TRUE(cell->topTitle());
        EXPECT_EQ(cell->topTitle()->text(), c.title);
    }
    // The loading and failed fronts carry the shared mark but no NOK balance.
    auto account = service()->getAccount(0);
    // The account still holds the last case, EUR and not owned, so the missing amount is due to
    // the front status alone.
    account->setCardFrontStatus(BizBalanceInAppAccount::Loading);
    EXPECT_EQ(card(element("Account0"))->topTitle()->text(), "Brukskonto (shared)");
}

// The balance is split over two labels, with the currency in a third. 1234567.891 becomes "1 234
// 567" and ",89"; the third decimal isn't shown.
TEST_F(AICampaignWallCellTest, ReadyFrontStandsTheBalanceOnItsBaseline) {
    makeAccounts(1);
    AccountFields fields;
    fields.balance = "1234567.891";
    readyAccount(0, fields);
    auto cell = card(element("Account0"));
    auto kroner = cell->labelBalanceInKR(), ore = cell->labelBalanceInOre(), kr = cell->labelKR();
    ASSERT_TRUE(kroner && ore && kr);
    EXPECT_EQ(kroner->text(), "1 234 567");
    EXPECT_EQ(ore->text(), ",89");
    EXPECT_EQ(kr->text(), "KR");
    EXPECT_DOUBLE_EQ(kroner->center().x, 160);
    // All three texts stand on y 90 whatever their font sizes. A descender is negative, so one of
    // -3.4 is floored to -4 and the label's bottom must be at 94. Aligning the frames instead
    // would let the smaller texts drift from the line.
    for (const auto* label : {kroner.get(), ore.get(), kr.get()}) EXPECT_DOUBLE_EQ(baselineOf(*label), 90);
    // The whole part is centred first and the other two hang on its edges with a gap of 3, so a
    // longer balance pushes them outwards.
    EXPECT_DOUBLE_EQ(ore->frame().x(), kroner->frame().maxX() + 3);
    EXPECT_DOUBLE_EQ(kr->frame().maxX(), kroner->frame().x() - 3);
    EXPECT_EQ(cell->wallViewCardBackground()->image(), named("card_front.png"));
    EXPECT_EQ(cell->labelIn()->frame(), gfx::Rect(40, 117, 40, 10));
    EXPECT_EQ(cell->labelAmtOut()->frame(), gfx::Rect(240, 132, 60, 10));
    // The amount under a thousand keeps its decimals and the one of a thousand is shown without
    // them.
    EXPECT_EQ(cell->labelAmtIn()->text(), "Kr 200,00");
    EXPECT_EQ(cell->labelAmtOut()->text(), "Kr 1 000");
    EXPECT_EQ(cell->boldText()->text(), "In and out the last 30 days");
    // Centring text of odd width could give half a point, so the left edge is expected on a whole
    // one.
    EXPECT_DOUBLE_EQ(cell->boldText()->frame().x(), std::floor(cell->boldText()->frame().x()));

    fields.currency = "EUR";
    readyAccount(0, fields);
    cell->setupWallCell();
    EXPECT_EQ(cell->labelKR()->text(), "EUR");
    EXPECT_EQ(cell->labelAmtIn()->text(), "EUR 200,00");
}

// A sum of zero gets no real bar but a plain light strip 1 wide. That is why "0" against "500"
// gives 1 here although the width computation alone gives 1.5. Sums without a number, shown as
// "-", count as zero.
TEST_F(AICampaignWallCellTest, SumRowsAndBars) {
    makeAccounts(1);
    const auto gray = gfx::Color::gray(), light = gfx::Color::lightGray();
    struct {
        const char *credit, *debit;
        double inWidth, outWidth;
        bool inBar, outBar;
    } cases[] = {
        {"200", "1000", 30, 150, true, true},
        {"1", "1000", 1.5, 150, true, true},
        {"0", "500", 1, 150, false, true},
        {"0", "0", 1, 1, false, false},
        {"12345.67", "12345.67", 150, 150, true, true},
        {"-", "-", 1, 1, false, false},
    };
    for (const auto& c : cases) {
        AccountFields fields;
        fields.credit = c.credit;
        fields.debit = c.debit;
        readyAccount(0, fields);
        auto cell = card(element("Account0"));
        auto in = cell->barBalanceIn(), out = cell->barBalanceOut();
        ASSERT_TRUE(in && out);
        // The incoming bar ends at 114 + 15 = 129 and the outgoing one starts at 130, which leaves
        // one point between them.
        EXPECT_EQ(in->frame(), gfx::Rect(85, 114, c.inWidth, 15)) << c.credit << "/" << c.debit;
        EXPECT_EQ(out->frame(), gfx::Rect(85, 130, c.outWidth, 15)) << c.credit << "/" << c.debit;
        // The cast tells the two kinds of view apart: it gives null for the plain strip of a zero
        // sum.
        auto inBar = std::dynamic_pointer_cast<CampaignBarView>(in);
        auto outBar = std::dynamic_pointer_cast<CampaignBarView>(out);
        EXPECT_EQ(bool(inBar), c.inBar);
        EXPECT_EQ(bool(outBar), c.outBar);
        if (!c.inBar) {
            EXPECT_EQ(in->backgroundColor(), light);
        }
        if (inBar) {
            // Only the outer right corners are rounded, top for incoming and bottom for outgoing,
            // so the two bars look like one block.
            EXPECT_EQ(inBar->roundedCorner(), CampaignBarView::RoundedCorner::TopRight);
        }
        if (outBar) {
            EXPECT_EQ(outBar->roundedCorner(), CampaignBarView::RoundedCorner::BottomRight);
        }
        // Label and amount take the same shade as their bar, so a row without money is dimmed as a
        // whole.
        EXPECT_EQ(cell->labelIn()->textColor(), c.inBar ? gray : light);
        EXPECT_EQ(cell->labelAmtIn()->textColor(), c.inBar ? gray : light);
        EXPECT_EQ(cell->labelOut()->textColor(), c.outBar ? gray : light);
        EXPECT_EQ(cell->labelAmtOut()->textColor(), c.outBar ? gray : light);
    }
}

// After the first layout the test only changes the account's status. The cell must redraw by
// itself each time and take away the views of the status before.
TEST_F(AICampaignWallCellTest, FrontFollowsTheAccountState) {
    makeAccounts(1);
    auto account = service()->getAccount(0);
    account->setName("Brukskonto");
    account->setIsAccountOwner(true);
    auto cell = card(element("Account0"));
    // A new record shows its failed front until its first request.
    ASSERT_TRUE(cell->reloadButton());
    // The tag carries the account's number, which is how a touch finds the account to reload.
    EXPECT_EQ(cell->reloadButton()->tag(), 0);
    // The button is centred on x 160, since 149.5 + 21 / 2 = 160.
    EXPECT_EQ(cell->reloadButton()->frame(), gfx::Rect(149.5, 84.5, 21, 21));
    EXPECT_EQ(cell->reloadButton()->buttonType(), ui::ButtonType::RoundedRect);
    EXPECT_EQ(cell->boldText()->text(), "Tap to try again");
    EXPECT_EQ(cell->subText()->text(), "The balance could not be fetched.");
    EXPECT_FALSE(cell->spinner());

    account->setCardFrontStatus(BizBalanceInAppAccount::Loading);
    ASSERT_TRUE(cell->spinner());
    EXPECT_TRUE(cell->spinner()->isAnimating());
    EXPECT_EQ(cell->spinner()->center(), gfx::Point(160, 85));
    EXPECT_EQ(cell->boldText()->text(), "Fetching balance...");
    EXPECT_FALSE(cell->reloadButton());

    account->setCardFrontStatus(BizBalanceInAppAccount::Ready);
    EXPECT_FALSE(cell->spinner());
    EXPECT_TRUE(cell->labelBalanceInKR());

    // A status that is none of the three known ones clears the front completely, title included.
    account->setCardFrontStatus(7);
    EXPECT_FALSE(cell->labelBalanceInKR());
    EXPECT_TRUE(cell->topTitle() == nullptr);

    // A cell reused for another card no longer follows the account.
    auto rss = element("RSSFeed");
    rss->setTitle("News");
    cell->setCampaignElement(rss);
    // The account reports a change while the cell shows news. If the cell still listened, a
    // spinner would appear over the news card.
    account->setCardFrontStatus(BizBalanceInAppAccount::Loading);
    EXPECT_FALSE(cell->spinner());
    EXPECT_EQ(cell->cellTextLabel()->text(), "News");
}

// Two accounts are needed to show that the right one is asked for: the second must get exactly one
// request and the first none.
TEST_F(AICampaignWallCellTest, ReloadOnAFailedFrontAsksOnceForTheSums) {
    makeAccounts(2);
    auto cell = card(element("Account1"));
    ASSERT_TRUE(cell->reloadButton());
    EXPECT_EQ(cell->reloadButton()->tag(), 1);
    // The reload button acts on touch down, unlike the close button, which acts when the finger is
    // lifted inside it.
    cell->reloadButton()->sendActionsForControlEvents(ui::TouchDown);
    auto account = service()->getAccount(1);
    // The spinner is expected at once, before the loop runs, since the status turns to loading
    // before the reply arrives. Only then is it meaningful to wait for that status to end.
    EXPECT_TRUE(cell->spinner());
    settle([&] { return account->cardFrontStatus() != BizBalanceInAppAccount::Loading; });
    EXPECT_EQ(requestsTo("/api/nbp/public/transactionsumbalance/B/"), 1);
    EXPECT_EQ(requestsTo("/api/nbp/public/transactionsumbalance/A/"), 0);
}

// Account3 is out of range when there is only one account, as can happen when the list shrinks
// while a card is still shown. The cell stays blank, and a reload with that number sends nothing.
TEST_F(AICampaignWallCellTest, CardOfAnAccountThatIsGoneStaysBlank) {
    makeAccounts(1);
    auto cell = card(element("Account3"));
    EXPECT_FALSE(cell->topTitle());
    EXPECT_EQ(cell->wallViewCardBackground()->image(), named("card_campaign.png"));
    cell->reloadAccount(3);
    EXPECT_TRUE(bank.requests().empty());
}

}  // namespace

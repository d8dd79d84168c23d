/*
 * These tests cover the campaign element as an archived value, as a card built from a settings
 * dictionary, and as the holder of a link that may be opened. The archive tests send elements
 * through roundTrip and compare by value, so an unset field has to come back unset. The factory
 * tests compare whole elements as well, which shows that nothing beyond the accepted keys got in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "campaigns/APCampaignElement.h"
#include "campaigns/BizCampaignElementFactory.h"
#include "core/KeyedArchiver.h"
#include "core/KeyedUnarchiver.h"

namespace {

// Archives a copy of the element and reads it back under its class name. Both a failed archive and
// a failed read end in null, so callers assert the result before they dereference it.
std::shared_ptr<APCampaignElement> roundTrip(const APCampaignElement& element) {
    // Registering on every call keeps each test independent of which others ran before it.
    APCampaignElement::registerClass();
    auto data = core::KeyedArchiver::archivedData(std::make_shared<APCampaignElement>(element));
    EXPECT_TRUE(data);
    if (!data) return nullptr;
    return core::KeyedUnarchiver::unarchiveObject<APCampaignElement>(*data, APCampaignElement::kClassName).valueOr(nullptr);
}

// Sets all fifteen archived fields, so a field dropped on the way through the archive shows up as
// an inequality. A new archived field needs a value here to be covered.
APCampaignElement fullElement() {
    APCampaignElement element;
    element.setTypeString("RSSFeed");
    element.setTargetString("Safari");
    element.setFeedURLKey("feed");
    element.setSearchPageURLKey("search");
    element.setURLKey("url");
    element.setURL("https://example.test/a");
    element.setImageURL("https://example.test/a.png");
    element.setLocalImageName("Campaign.png");
    element.setTitleKey("titleKey");
    element.setShortTitleKey("shortKey");
    element.setTitle("Title");
    element.setSubTitle("Sub");
    // Empty on purpose: the round trip must return an empty string and not turn it into none.
    element.setContent("");
    element.setTrackingSubPath("/Blog");
    element.setPublishedDate(core::Date(1300000000));
    return element;
}

}  // namespace

TEST(APCampaignElementTest, ArchiveRoundTripKeepsEveryValueAndEveryNone) {
    const APCampaignElement full = fullElement();
    auto back = roundTrip(full);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, full);
    EXPECT_EQ(back->content(), std::optional<std::string>(""));

    // The opposite case, with one field set and the rest none; a none that came back as an empty
    // string would fail the comparison.
    APCampaignElement sparse;
    sparse.setTypeString("Account0");
    auto sparseBack = roundTrip(sparse);
    ASSERT_TRUE(sparseBack);
    EXPECT_EQ(*sparseBack, sparse);
    EXPECT_FALSE(sparseBack->publishedDate());
    EXPECT_FALSE(sparseBack->URL());
}

// Stored archives carry these keys; a renamed key would lose saved cards.
TEST(APCampaignElementTest, ArchiveKeysAreTheStoredOnesInCodingOrder) {
    // Comparing vectors checks order as well as spelling, so moving a key fails just as renaming
    // one does.
    const std::vector<std::string> expected = {
        "typeString",     "targetString",     "feedURLKey",     "searchPageURLKey", "URLKey",
        "URLCampaign",    "titleCampaign",    "titleKey",       "shortTitleKey",    "subTitleCampaign",
        "imageURLCampaign", "localImageName", "contentCampaign", "trackingSubPath", "publishedDateCampaign",
    };
    EXPECT_EQ(APCampaignElement::archiveKeys(), expected);
}

TEST(APCampaignElementTest, DescriptionShowsFeedFieldsAndNone) {
    APCampaignElement element;
    element.setURL("https://example.test/a");
    element.setTitle("T");
    // Only these six fields are printed, and an unset one appears as (null); the type and the
    // settings keys are left out.
    EXPECT_EQ(element.description(),
              "APCampaignElement: <URL = 'https://example.test/a', title = 'T', subTitle = '(null)', imageURL = "
              "'(null)', content = '(null)', publishedDate = '(null)'>");
}

TEST(BizCampaignElementFactoryTest, CopiesTheNineKeysAndIgnoresTheRest) {
    const core::Value::Dictionary entry = {
        {"typeString", "YouTube"},       {"targetString", "Safari"}, {"trackingSubPath", "/Video"},
        {"URLKey", "VideoFeedURL"},       {"feedURLKey", "VideoListURL"}, {"titleKey", "VideoTitle"},
        {"shortTitleKey", "VideoShort"}, {"searchPageURLKey", "Search"}, {"localImageName", "Video.png"},
    };
    auto element = BizCampaignElementFactory::createFromDictionary(entry);
    EXPECT_EQ(element->typeString(), "YouTube");
    EXPECT_EQ(element->targetString(), "Safari");
    EXPECT_EQ(element->trackingSubPath(), "/Video");
    EXPECT_EQ(element->URLKey(), "VideoFeedURL");
    EXPECT_EQ(element->feedURLKey(), "VideoListURL");
    EXPECT_EQ(element->titleKey(), "VideoTitle");
    EXPECT_EQ(element->shortTitleKey(), "VideoShort");
    EXPECT_EQ(element->searchPageURLKey(), "Search");
    EXPECT_EQ(element->localImageName(), "Video.png");
    EXPECT_FALSE(element->URL());
    EXPECT_FALSE(element->title());

    // URL and title are real fields of the element, yet a settings entry cannot fill them.
    // Equality with the element built without the extras proves that all three were ignored.
    core::Value::Dictionary withExtras = entry;
    withExtras["URL"] = "https://elsewhere.test";
    withExtras["title"] = "Not from settings";
    withExtras["colour"] = 3;
    EXPECT_EQ(*BizCampaignElementFactory::createFromDictionary(withExtras), *element);
}

TEST(BizCampaignElementFactoryTest, AbsentKeysStayNone) {
    // The number 5 is not converted to "5": a value of the wrong type counts as absent.
    auto element = BizCampaignElementFactory::createFromDictionary({{"URLKey", "Feed"}, {"typeString", 5}});
    EXPECT_FALSE(element->typeString());
    EXPECT_EQ(element->URLKey(), "Feed");
    EXPECT_FALSE(element->titleKey());
    EXPECT_EQ(*BizCampaignElementFactory::createFromDictionary({}), APCampaignElement());
}

TEST(APCampaignElementTest, OnlyWebLinksFromFeedsAreOpenable) {
    struct Case {
        std::optional<std::string> url;
        bool openable;
    };
    // The scheme must be http or https in either letter case, and something must follow it, so
    // "http:" alone is refused. Custom schemes, script, file and phone links, relative paths,
    // empty text and none are refused too.
    const std::vector<Case> cases = {
        {"https://bank.test/offer", true}, {"HTTP://bank.test/x", true},  {"http://touch.bank.test/#/story", true},
        {"solvra://command", false},        {"javascript:alert(1)", false}, {"file:///etc/passwd", false},
        {"tel:12345678", false},            {"http:", false},               {"/relative/path", false},
        {"", false},                        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        APCampaignElement element;
        element.setURL(c.url);
        EXPECT_EQ(element.webURL(), c.openable ? c.url : std::nullopt) << c.url.value_or("(none)");
    }
}

/*
 * Small feed texts are run through APCampaignParser to fix which element fields each dialect
 * fills. The typeString already on the element selects the dialect, and the parser writes into
 * that same element, so fields from the settings must survive beside the parsed ones. Most tests
 * go through parsed and inspect the element it returns; the address helper is called directly.
 * Expected dates are built with localTime or a DateFormatter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "campaigns/APCampaignParser.h"
#include "core/DateFormatter.h"
#include "core/Log.h"
#include "shell/BizSettings.h"

namespace {

using Text = std::optional<std::string>;

// Builds an element of the given type, parses the body into it and returns it. The type has to be
// set before parsing, and titleKey carries a marker that lets tests see whether parsing disturbed
// a settings field.
std::shared_ptr<APCampaignElement> parsed(const std::string& type, const std::string& body) {
    auto element = std::make_shared<APCampaignElement>();
    element->setTypeString(type);
    element->setTitleKey("FromSettings");
    auto parser = std::make_shared<APCampaignParser>();
    parser->setCampaignElement(element);
    auto result = parser->parseData(core::Data(body.begin(), body.end()));
    EXPECT_TRUE(result);
    // This compares pointers: the result must be the very element handed in, not a copy with equal
    // values.
    EXPECT_EQ(result ? result->asObject() : nullptr, element);
    return element;
}

// The optional is dereferenced unchecked, so the text must match the pattern exactly. No zone is
// given, which leaves the expected dates in the formatter's default zone.
core::Date localTime(const std::string& text) {
    return *core::DateFormatter("yyyy-MM-dd HH:mm:ss", "en_US").dateFromString(text);
}

std::string setting(const char* key) { return BizSettings::stringForKey(key); }

// The channel's own title and link come before the first item, and a second item follows; neither
// may reach the element. The spaces around "First post" must be trimmed away.
const char* kRSS = R"(<?xml version="1.0"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/"><channel>
<title>Channel title</title><link>https://blog.test/</link>
<item><title> First post </title><link>https://blog.test/1</link>
<description>First text</description><content:encoded><![CDATA[<p>Body</p>]]></content:encoded>
<pubDate>Mon, 14 Mar 2011 09:30:00 +0000</pubDate><image>https://blog.test/1.png</image></item>
<item><title>Second post</title><link>https://blog.test/2</link></item>
</channel></rss>)";

// The video address is made from the last part of the id: "tag:videos,2011:feed/videos/abc" gives
// "abc", which goes into both the watch link and the thumbnail link.
const char* kVideo = R"(<?xml version="1.0"?>
<feed xmlns="http://www.w3.org/2005/Atom"><title>Channel</title>
<entry><id>tag:videos,2011:feed/videos/abc</id><published>2011-03-14T09:30:00.000Z</published>
<title>A film</title><content>About the film</content></entry>
<entry><id>tag:videos/def</id><title>Later film</title></entry></feed>)";

// The text is escaped twice. XML parsing turns "&amp;amp;" into "&amp;" and "&lt;b&gt;" into a
// tag; a second pass must then produce "&" and drop the tag. The author's name becomes the title,
// while the entry's title becomes the subtitle.
const char* kSocialAbsolute = R"(<?xml version="1.0"?>
<feed><logo> https://www.social.test/logo.png </logo>
<entry><title>News &lt;b&gt;today&lt;/b&gt; &amp;amp; more</title>
<link href="HtTp://www.social.test/story/1"/><link href="HTTP://www.social.test/story/2"/>
<published>2011-03-14T09:30:00+01:00</published>
<content>Fish &amp;amp; chips are &lt;b&gt;fresh&lt;/b&gt; today</content><author><name>The Bank</name></author>
</entry><entry><name>Other</name></entry></feed>)";

// Only the last path part, 12345, is used; it is appended to the story address built from the
// settings. The empty content element must leave content at none.
const char* kSocialRelative = R"(<?xml version="1.0"?>
<feed><entry><link href="/posts/www/12345"/><content></content><name>The Bank</name></entry></feed>)";

const char* kPublishable = R"(<?xml version="1.0"?>
<feed><entry><title>Offer</title><link>https://bank.test/offer</link><content:encoded></content:encoded>
<published>2011-03-14 09:30:00</published><image>https://bank.test/offer.png</image></entry></feed>)";

// One feed and the fields it should yield. A none here is a demand as well: that field must stay
// unset.
struct DialectCase {
    const char* name;
    const char* type;
    const char* body;
    Text title, subTitle, content, url, imageURL;
    std::optional<core::Date> published;
};

}  // namespace

TEST(APCampaignParserTest, ReadsTheFirstEntryOfEachDialect) {
    const std::string story = "https://" + setting("FacebookTouchHost") + "/#/story.php?id=" +
                              setting("BankFacebookPageID") + "&v=wall&story_fbid=";
    // Dates are expected with the clock time as written, whatever the offset: the RSS text says
    // +0000 and the social one +01:00, and both rows expect 09:30:00 local time. In the absolute
    // social link, www becomes touch while the capitals of HTTP stay, and the logo address keeps
    // its leading and trailing space.
    const std::vector<DialectCase> cases = {
        {"rss", "RSSFeed", kRSS, "First post", "First text", "<p>Body</p>", "https://blog.test/1",
         "https://blog.test/1.png", localTime("2011-03-14 09:30:00")},
        {"short messages read as rss", "TwitterFeed", kRSS, "First post", "First text", "<p>Body</p>",
         "https://blog.test/1", "https://blog.test/1.png", localTime("2011-03-14 09:30:00")},
        {"publishable content", "PublishableContentFeed", kPublishable, "Offer", std::nullopt, std::nullopt,
         "https://bank.test/offer", "https://bank.test/offer.png", localTime("2011-03-14 09:30:00")},
        {"video", "YouTube", kVideo, "A film", std::nullopt, "About the film",
         "https://" + setting("VideoServiceHost") + "/watch?v=abc",
         "https://" + setting("VideoThumbnailHost") + "/vi/abc/hqdefault.jpg", std::nullopt},
        {"social, absolute links: the last wins", "FacebookFeed", kSocialAbsolute, "The Bank", "News today & more",
         "Fish & chips are fresh today", "HTTP://touch.social.test/story/2", " https://www.social.test/logo.png ",
         localTime("2011-03-14 09:30:00")},
        {"social, relative link", "FacebookFeed", kSocialRelative, "The Bank", std::nullopt, std::nullopt,
         story + "12345", std::nullopt, std::nullopt},
        {"unknown type reads nothing", "Weather", kPublishable, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto element = parsed(c.type, c.body);
        EXPECT_EQ(element->title(), c.title);
        EXPECT_EQ(element->subTitle(), c.subTitle);
        EXPECT_EQ(element->content(), c.content);
        EXPECT_EQ(element->URL(), c.url);
        EXPECT_EQ(element->imageURL(), c.imageURL);
        // The video row's published value is only a filler; VideoDatePatternIsPinned checks that
        // date.
        if (std::string(c.type) != "YouTube") {
            EXPECT_EQ(element->publishedDate(), c.published);
        }
        EXPECT_EQ(element->titleKey(), "FromSettings");
        EXPECT_EQ(element->typeString(), c.type);
    }
}

TEST(APCampaignParserTest, ABodyThatIsNotWellFormedKeepsWhatWasRead) {
    core::LogCapture log;
    // The closing link tag lacks its ">", so parsing breaks there. The title was complete by then
    // and stays, while the description after the break is never taken.
    auto element = parsed("RSSFeed", "<rss><channel><item><title>Kept</title><link>https://x.test/</link"
                                     "<description>lost</description></item>");
    EXPECT_EQ(element->title(), "Kept");
    EXPECT_FALSE(element->subTitle());
    EXPECT_EQ(element->titleKey(), "FromSettings");
    EXPECT_EQ(log.count("APCampaignParser: Unable to parse data. (Error code "), 1u);
    EXPECT_EQ(log.count(" ), Line: 1"), 1u);

    // Stopping at the end of the first entry is no parse error.
    log.clear();
    parsed("RSSFeed", kRSS);
    EXPECT_EQ(log.count("APCampaignParser"), 0u);

    // parsed also expects a result, so text that is not XML still returns the element, just
    // without a title.
    auto empty = parsed("RSSFeed", "not xml at all");
    EXPECT_FALSE(empty->title());
}

TEST(APCampaignParserTest, DateTexts) {
    struct Case {
        const char* type;
        const char* element;
        const char* text;
        std::optional<core::Date> expected;
    };
    // An RSS pubDate needs the weekday, the date and a numeric offset: a lone "Tue,", a missing
    // weekday and a "GMT" suffix all give none. The social dialect reads +01:00, as in
    // kSocialAbsolute, but gives none for +02:00.
    const std::vector<Case> cases = {
        {"RSSFeed", "pubDate", "Tue, 01 Feb 2011 23:05:09 +0000", localTime("2011-02-01 23:05:09")},
        {"RSSFeed", "pubDate", "Tue,", std::nullopt},
        {"RSSFeed", "pubDate", "01 Feb 2011 23:05:09 +0000", std::nullopt},
        {"RSSFeed", "pubDate", "Tue, 01 Feb 2011 23:05:09 GMT", std::nullopt},
        {"RSSFeed", "published", "2011-02-01 23:05:09", localTime("2011-02-01 23:05:09")},
        {"FacebookFeed", "published", "2011-02-01T23:05:09+02:00", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        // Only text inside the dialect's entry element counts, so the wrapper has to be item for
        // RSS and entry for the social feed.
        const std::string entry = std::string(c.type) == "RSSFeed" ? "item" : "entry";
        auto element = parsed(c.type, "<f><" + entry + "><" + c.element + ">" + c.text + "</" + c.element + "></" +
                                          entry + "></f>");
        EXPECT_EQ(element->publishedDate(), c.expected);
    }
}

// The video feed's pattern reads its milliseconds field as the milliseconds of the day, so the
// clock time of the text is lost and the date falls on midnight.
TEST(APCampaignParserTest, VideoDatePatternIsPinned) {
    auto element = parsed("YouTube", "<feed><entry><published>2011-03-14T09:30:00.000Z</published></entry></feed>");
    auto midnight = core::DateFormatter("yyyy-MM-dd", "en_US").dateFromString("2011-03-14");
    ASSERT_TRUE(midnight);
    ASSERT_TRUE(element->publishedDate());
    EXPECT_EQ(element->publishedDate()->timeIntervalSince(*midnight), 0);
}

TEST(APCampaignParserTest, URLFromBaseAndPath) {
    struct Case {
        const char* path;
        const char* expected;
    };
    // A path starting with "http" in any letter case is returned untouched, even when it is
    // nothing but "hTtP". Otherwise the last non-empty part is appended to the base, so "/a/b/c"
    // and "/a/b/c/" both give "base/c", and an empty path gives the base alone.
    const std::vector<Case> cases = {
        {"http://a.test/x", "http://a.test/x"},
        {"HTTPS://a.test/x", "HTTPS://a.test/x"},
        {"hTtP", "hTtP"},
        {"htt", "base/htt"},
        {"/a/b/c", "base/c"},
        {"/a/b/c/", "base/c"},
        {"", "base/"},
    };
    for (const auto& c : cases) EXPECT_EQ(APCampaignParser::urlFromBase("base/", c.path), c.expected) << c.path;
}

/*
 * Checks the steps from a video feed to a page that plays a video: finding the id in an entry,
 * building addresses from it, reading entries into items, showing the publication day and writing
 * the HTML page. The id links the steps, since the picture, embed and video addresses are all made
 * from it, so an entry without a usable id gives no item. The fixture sets the hosts and the time
 * zone through the environment and collects log lines. The last test covers the search for the
 * play button in a tree of views.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "articles/YoutubeEmbedPage.h"
#include "articles/YoutubeFeedParser.h"
#include "articles/YoutubeVideoId.h"
#include "articles/YoutubeWebViewController.h"
#include "core/Log.h"
#include "ui/Button.h"
#include "ui/View.h"
#include "xml/Document.h"

namespace {

class YoutubeFeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SOLVRA_SETTING_VideoServiceHost", "video.example.no", 1);
        setenv("SOLVRA_SETTING_VideoThumbnailHost", "img.example.no", 1);
        setenv("TZ", "Europe/Oslo", 1);
        // The sink holds a pointer to this fixture, so it must not outlast the test. The one it
        // replaces is kept for TearDown to put back.
        previousSink_ = core::Log::setSink([this](core::LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        core::Log::setSink(previousSink_);
        unsetenv("SOLVRA_SETTING_VideoServiceHost");
        unsetenv("SOLVRA_SETTING_VideoThumbnailHost");
    }
    // The description repeats the title after "Om ", so blanks in a title show up in the
    // description as well.
    static std::string entry(const std::string& id, const std::string& title, const std::string& published = "") {
        return "<entry><id>" + id + "</id><media:group><media:title>" + title + "</media:title><media:description>Om " +
               title + "</media:description></media:group><published>" + published + "</published></entry>";
    }
    // The feed has an id and a title of its own outside the entries, which the parser must not
    // take for a video.
    static std::string feed(const std::string& entries) {
        return "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\" "
               "xmlns:media=\"http://search.yahoo.com/mrss/\"><id>http://video.example.no/feeds/kanal/tuv</id>"
               "<title>TUV</title>" + entries + "</feed>";
    }

    std::vector<std::string> logged;

private:
    core::Log::Sink previousSink_;
};

TEST_F(YoutubeFeedTest, TheIdIsTheLastPathSegmentWhenItIsAPlainId) {
    const std::string tooLong(YoutubeVideoId::kMaxLength + 1, 'a');
    // The id becomes part of addresses and of page markup, so a text with a quote, angle bracket,
    // colon, percent sign, blank or non-ASCII letter is refused whole and not cleaned. One slash
    // at the end is passed over, so ".../abc123/" still gives abc123, while "/" alone leaves
    // nothing. The length cases lie on both sides of the limit: exactly kMaxLength is accepted,
    // one more is not.
    const struct {
        std::string text;
        std::optional<std::string> id;
    } cases[] = {
        {"http://video.example.no/feeds/api/videos/abc123", "abc123"},
        {"http://video.example.no/feeds/api/videos/abc123/", "abc123"},
        {"Xy_9-z", "Xy_9-z"},
        {"videos/" + std::string(YoutubeVideoId::kMaxLength, 'b'), std::string(YoutubeVideoId::kMaxLength, 'b')},
        {"videos/" + tooLong, std::nullopt},
        {"videos/abc\"onload=\"x", std::nullopt},
        {"videos/<script>", std::nullopt},
        {"videos/javascript:alert(1)", std::nullopt},
        {"videos/abc%2F..", std::nullopt},
        {"videos/a b", std::nullopt},
        {"videos/æøå", std::nullopt},
        {"", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(YoutubeVideoId::fromEntryId(c.text), c.id) << c.text;
}

TEST_F(YoutubeFeedTest, TheAddressesOfAnIdAreOnTheVideoHosts) {
    EXPECT_EQ(YoutubeVideoId::imageLink("abc123"), "https://img.example.no/vi/abc123/hqdefault.jpg");
    EXPECT_EQ(YoutubeVideoId::embedLink("abc123"), "https://video.example.no/embed/abc123");
    EXPECT_EQ(YoutubeVideoId::videoLink("abc123"), "https://video.example.no/v/abc123");
}

TEST_F(YoutubeFeedTest, EntriesAreReadAndOnesWithoutAUsableIdAreLeftOut) {
    std::vector<std::size_t> told;
    auto items = YoutubeFeedParser::parse(
        feed(entry("\n  http://video.example.no/feeds/api/videos/abc123  \n", "  Boligl\u00e5n p\u00e5 1-2-3 ",
                   "2013-12-30T10:00:00.000Z") +
             entry("http://video.example.no/feeds/api/videos/bad\"id", "Skadelig") + "<entry><media:title>Uten id</media:title></entry>" +
             entry("videos/def456", "Sparing")),
        [&](const std::shared_ptr<YoutubeItem>& item) { told.push_back(item->itemIndex()); });
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->youtubeId(), "abc123");
    EXPECT_EQ(items[0]->imageLink(), "https://img.example.no/vi/abc123/hqdefault.jpg");
    EXPECT_EQ(items[0]->videoLink(), "https://video.example.no/v/abc123");
    EXPECT_EQ(items[0]->videoTitle(), "Boligl\u00e5n p\u00e5 1-2-3");
    // Only the ends are trimmed. "Om " and a title that begins with two blanks give three blanks
    // inside the text, which stay, while the blank at the end goes.
    EXPECT_EQ(items[0]->description(), "Om   Boligl\u00e5n p\u00e5 1-2-3");
    EXPECT_EQ(items[0]->publishedDate(), "30.12.2013");
    EXPECT_EQ(items[1]->youtubeId(), "def456");
    EXPECT_EQ(items[1]->itemIndex(), 1u);
    // The callback runs once for each item that is kept, and the index counts kept items: def456
    // is the fourth entry in the feed but has index 1.
    EXPECT_EQ(told, (std::vector<std::size_t>{0, 1}));
}

TEST_F(YoutubeFeedTest, TheFeedsOwnElementsMakeNoEntry) {
    auto items = YoutubeFeedParser::parse(feed("<media:title>Kanalen</media:title>"));
    EXPECT_TRUE(items.empty());
}

// The prefix here is bound to the same namespace as the usual one, yet the title and description
// stay empty: elements are matched by the literal "media:" prefix. The id has no prefix, so the
// entry itself is still kept.
TEST_F(YoutubeFeedTest, AnotherMediaPrefixGivesEntriesWithoutTitleAndDescription) {
    auto items = YoutubeFeedParser::parse(
        "<feed xmlns:m=\"http://search.yahoo.com/mrss/\"><entry><id>videos/abc123</id><m:group><m:title>Tittel</m:title>"
        "<m:description>Tekst</m:description></m:group></entry></feed>");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->videoTitle(), "");
    EXPECT_EQ(items[0]->description(), "");
}

TEST_F(YoutubeFeedTest, AFeedThatBreaksOffKeepsItsEntriesAndLogsOnce) {
    const std::string whole = feed(entry("videos/abc123", "En") + entry("videos/def456", "To"));
    // The searched text is 24 characters long, so 30 keeps the </id> and the < after it. The
    // second entry thus has a complete id but no end tag, and only entries that were closed may
    // come out.
    auto items = YoutubeFeedParser::parse(whole.substr(0, whole.find("<entry><id>videos/def456") + 30));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->youtubeId(), "abc123");
    ASSERT_EQ(logged.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks how the line
    // begins.
    EXPECT_EQ(logged[0].rfind("APCampaignParser: Unable to parse data. (Error code ", 0), 0u) << logged[0];
    EXPECT_NE(logged[0].find(" ), Line: 1"), std::string::npos) << logged[0];
}

TEST_F(YoutubeFeedTest, ThePublicationDayIsTheDeviceDayOfTheInstant) {
    // The same instant gives the same day however it is written: 00:30 at +01:00 on the 31st is
    // 23:30 UTC on the 30th, and both show 31.12.2013. A text that is not in the expected form
    // gives an empty day, even when it already looks like the output.
    const struct {
        const char* published;
        const char* shown;
    } cases[] = {
        {"2013-12-30T10:00:00.000Z", "30.12.2013"},
        {"2013-12-30T23:30:00.000Z", "31.12.2013"},  // already the next day in Oslo
        {"2013-12-30T10:00:00Z", "30.12.2013"},
        {"2013-12-31T00:30:00+01:00", "31.12.2013"},
        {"30.12.2013", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(YoutubeFeedParser::displayDate(c.published), c.shown) << c.published;
}

TEST_F(YoutubeFeedTest, ThePageHoldsOneFrameOnTheEmbedAddressWithTheTitleEscaped) {
    YoutubeItem item;
    item.setYoutubeId("abc123");
    item.setVideoTitle("<b>\"Spar\" & vinn</b>");
    // The page is read back with an HTML parser, so the checks concern the elements it produces
    // and not its exact spelling.
    const auto parsed = xml::Document::parseHTML(YoutubeEmbedPage::html(item));
    ASSERT_TRUE(parsed.document);
    const auto frames = parsed.document->all("//iframe");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].attribute("width"), "316");
    EXPECT_EQ(frames[0].attribute("height"), "200");
    EXPECT_EQ(frames[0].attribute("src"), "https://video.example.no/embed/abc123");
    EXPECT_EQ(parsed.document->first("/html/body")->attribute("style"), "margin:0");
    // An unescaped title would have made a b element here; escaped, its marks come back as text in
    // the check below.
    EXPECT_FALSE(parsed.document->first("//b"));
    EXPECT_NE(parsed.document->first("/html/body")->text().find("<b>\"Spar\" & vinn</b>"), std::string::npos);
}

// Adds nothing to the button; only its type differs, which is what the search has to notice.
class PlayerButton : public ui::Button {};

TEST_F(YoutubeFeedTest, TheButtonSearchTakesTheFirstViewOfExactlyTheButtonClass) {
    auto root = std::make_shared<ui::View>();
    auto branch = std::make_shared<ui::View>();
    auto subclassed = std::make_shared<PlayerButton>();
    auto deep = std::make_shared<ui::Button>();
    auto later = std::make_shared<ui::Button>();
    root->addSubview(subclassed);
    root->addSubview(branch);
    branch->addSubview(deep);
    root->addSubview(later);
    // The search goes into a branch before it moves on to the next sibling, so it finds the button
    // inside the branch although another one sits directly under the root. The first child is
    // skipped because it is a subclass. The view passed in counts too, as the next check shows.
    EXPECT_EQ(YoutubeWebViewController::findTheButton(root), deep);
    EXPECT_EQ(YoutubeWebViewController::findTheButton(later), later);
    EXPECT_EQ(YoutubeWebViewController::findTheButton(subclassed), nullptr);
    EXPECT_EQ(YoutubeWebViewController::findTheButton(nullptr), nullptr);
}

}  // namespace

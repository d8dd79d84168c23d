/*
 * Feeds small RSS texts to the parser and checks the channel and items that come out, including
 * from feeds that are odd, damaged or not XML at all. The parser can be given bytes through
 * parseData or a document that has already been read, and both ways are used here. The tables and
 * item tests go through one helper that turns a text into a channel, or into null when there is
 * none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "articles/RssParser.h"
#include "core/Log.h"

namespace {

core::Data bytes(const std::string& text) { return core::Data(text.begin(), text.end()); }

// Null means either that the parser gave no result or that the result holds some other kind of
// object, so asserting the channel covers both.
std::shared_ptr<RssChannel> parse(const std::string& body) {
    RssParser parser;
    auto result = parser.parseData(bytes(body));
    if (!result) return nullptr;
    return std::dynamic_pointer_cast<RssChannel>(result->asObject());
}

struct ChannelCase {
    const char* name;
    const char* body;
    const char* title;
    std::vector<std::string> itemTitles;
};

class RssChannelTable : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(RssChannelTable, ReadsTheChannelAndEveryItem) {
    auto channel = parse(GetParam().body);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->title(), GetParam().title);
    std::vector<std::string> titles;
    // The titles are collected in the order of the items, so the comparison also checks that the
    // feed's order is kept.
    for (const auto& item : channel->items()) titles.push_back(item->title());
    EXPECT_EQ(titles, GetParam().itemTitles);
    EXPECT_EQ(channel->numberOfItems(), GetParam().itemTitles.size());
}

// The root's name does not matter, and items count wherever they stand. With two channels the
// title is empty, although the first one has the title "T", while items A, B and C are still read
// in document order. In the Latin-1 case the bytes C3 A5 must stay one letter; following the
// declaration would make two of them. The damaged feed lacks the end tags of channel and rss, yet
// keeps what was read.
INSTANTIATE_TEST_SUITE_P(
    Feeds, RssChannelTable,
    ::testing::Values(
        ChannelCase{"RootNotRss", "<feed><channel><title>Sparing</title><item><title>A</title></item></channel></feed>",
                    "Sparing", {"A"}},
        ChannelCase{"ItemsOutsideTheChannel",
                    "<rss><channel><title>T</title><item><title>A</title></item></channel>"
                    "<item><title>B</title></item><channel><item><title>C</title></item></channel></rss>",
                    "", {"A", "B", "C"}},
        ChannelCase{"SecondTitleWins", "<rss><channel><title>One</title><title>Two</title></channel></rss>", "Two", {}},
        ChannelCase{"NoChannel", "<rss><item><title>Loose</title></item></rss>", "", {"Loose"}},
        ChannelCase{"DeclaredLatin1ReadAsUTF8",
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><title>Bl\xC3\xA5</title></channel></rss>",
                    "Bl\xC3\xA5", {}},
        ChannelCase{"DamagedDocumentIsRepaired", "<rss><channel><title>Kept</title><item><title>A</title></item>", "Kept",
                    {"A"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Repeated elements are treated in two ways: the last title replaces the first, while the
// categories are gathered in feed order.
TEST(RssItemTest, ReadsTheFieldsOfAnItem) {
    auto channel = parse(
        "<rss><channel><item><title>First</title><title>Second</title>"
        "<link>https://artikler.example/a?id=1</link><pubDate>Tue, 03 Jun 2008 11:05:30 +0200</pubDate>"
        "<category>Spare</category><category>L\xC3\xA5n</category><category>Bolig</category>"
        "<description>&lt;b&gt;Hei&lt;/b&gt; &amp;amp;</description></item></channel></rss>");
    ASSERT_TRUE(channel);
    ASSERT_EQ(channel->numberOfItems(), 1u);
    const auto& item = *channel->items()[0];
    EXPECT_EQ(item.title(), "Second");
    ASSERT_TRUE(item.link());
    EXPECT_EQ(item.link()->absoluteString(), "https://artikler.example/a?id=1");
    ASSERT_TRUE(item.pubDate());
    EXPECT_EQ(item.pubDate()->timeIntervalSince1970(), 1212483930);  // 2008-06-03 09:05:30 UTC
    EXPECT_EQ(item.categories(), (std::vector<std::string>{"Spare", "L\xC3\xA5n", "Bolig"}));
    // Reading the XML takes off one level of escaping only: &lt;b&gt; turns into <b>, but
    // &amp;amp; turns into &amp; and still holds an entity.
    EXPECT_EQ(item.description(), "<b>Hei</b> &amp;");
    EXPECT_FALSE(item.comments());
    EXPECT_TRUE(item.guid().empty());
}

// The first item lacks the fields; the second has a link with blanks and a date in ISO form
// instead of the RSS form. Both must look the same to a caller, and neither item is dropped.
TEST(RssItemTest, MissingOrUnreadableFieldsStayEmpty) {
    auto channel = parse(
        "<rss><channel><item><title>Bare</title></item>"
        "<item><link>not a link</link><pubDate>2008-06-03T11:05:30Z</pubDate></item></channel></rss>");
    ASSERT_TRUE(channel);
    ASSERT_EQ(channel->numberOfItems(), 2u);
    for (const auto& item : channel->items()) {
        EXPECT_FALSE(item->link());
        EXPECT_FALSE(item->pubDate());
        EXPECT_TRUE(item->categories().empty());
        EXPECT_TRUE(item->description().empty());
    }
}

TEST(RssParserTest, ABodyWithoutADocumentGivesNoResultAndOneLogLine) {
    std::vector<std::string> lines;
    // The sink writes to a local vector by reference, so the previous sink has to be back before
    // this test returns. The checks in between use EXPECT, which lets the test run on to that line
    // when they fail.
    auto previous = core::Log::setSink([&](core::LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_FALSE(parse("this is not xml at all"));
    EXPECT_FALSE(parse(""));
    core::Log::setSink(previous);
    // One line for each of the two bodies, the empty one included.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(RssParserTest, ParsesAnAlreadyReadDocument) {
    auto parsed = xml::Document::parse("<rss><channel><title>T</title><item/><item/></channel></rss>");
    ASSERT_TRUE(parsed.document);
    // With the document given here, parseItems and parseChannel work without a call to parseData.
    // The two item elements have no content and still count.
    RssParser parser(parsed.document);
    EXPECT_EQ(parser.parseItems().size(), 2u);
    EXPECT_EQ(parser.parseChannel()->title(), "T");
}

}  // namespace

/*
 * Checks xml::Document and xml::Node from parsing to query results. The first two tests share a
 * feed fixture read by feed(), while the others parse short literals that show one behaviour each.
 * texts() and text() flatten nodes into strings, so a query's order and content are compared in
 * one step. Errors arrive as part of the parse result or as a log line, so the tests look there
 * and at the returned pointers.
 */
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

#include <fstream>
#include <sstream>

#include "core/Log.h"
#include "support/TemporaryHome.h"
#include "xml/Document.h"

namespace {

// A parse error is recorded but does not stop the test, because ASSERT_ cannot be used in a
// function that returns a value. Callers must therefore assert the pointer before using it.
std::shared_ptr<xml::Document> feed() {
    std::ifstream file(testsupport::fixturePath("xml/feed.xml"), std::ios::binary);
    std::ostringstream bytes;
    // A fixture that cannot be opened leaves the buffer empty, and parsing an empty string gives
    // no document.
    bytes << file.rdbuf();
    xml::DocumentResult result = xml::Document::parse(bytes.str());
    EXPECT_FALSE(result.error);
    return result.document;
}

// The separator goes in only once something has been joined: Rates and Loans give "Rates|Loans",
// and no nodes give "".
std::string texts(const std::vector<xml::Node>& nodes) {
    std::string joined;
    for (const xml::Node& node : nodes) joined += (joined.empty() ? "" : "|") + node.text();
    return joined;
}

// The marker keeps a missing node apart from a node whose text is empty.
std::string text(const std::optional<xml::Node>& node) { return node ? node->text() : "<none>"; }

}  // namespace

TEST(XmlDocument, XPathQueriesOnAFeed) {
    auto document = feed();
    ASSERT_TRUE(document);
    // XPath matches on the namespace URI, not on the prefix. The fixture writes media:content, yet
    // m:content finds it because both prefixes stand for this URI.
    document->registerNamespace("m", "urn:example:media");
    struct Case {
        std::string query;
        std::string all;
        std::string first;
        std::string last;
    };
    // Queries with two matches make first and last differ, those with one match make them equal,
    // and the query without a match must give no node rather than an error.
    std::vector<Case> cases = {
        {"/*/channel/title", "Old channel|Bank news", "Old channel", "Bank news"},
        {"//item/title", "Rates go up|New office opens", "Rates go up", "New office opens"},
        {"//item[1]/category", "Rates|Loans", "Rates", "Loans"},
        {"//item/description", "<p>Fixed &amp; floating</p>", "<p>Fixed &amp; floating</p>",
         "<p>Fixed &amp; floating</p>"},
        {"//m:content/@url", "https://example.com/1.jpg|https://example.com/2.jpg", "https://example.com/1.jpg",
         "https://example.com/2.jpg"},
        {"//item[category='Offices']/link", "https://example.com/news/2", "https://example.com/news/2",
         "https://example.com/news/2"},
        {"//nothing", "", "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(texts(document->all(c.query)), c.all);
        EXPECT_EQ(text(document->first(c.query)), c.first);
        EXPECT_EQ(text(document->last(c.query)), c.last);
    }
}

TEST(XmlDocument, RelativeQueriesTextAttributesAndChildren) {
    auto document = feed();
    ASSERT_TRUE(document);
    // The feed has two channels, as the title query above shows. The last one holds both items, so
    // taking the first would leave the list below empty.
    std::optional<xml::Node> channel = document->last("/*/channel");
    ASSERT_TRUE(channel);
    // A query without a leading slash starts at the node it is called on, so this finds the item
    // children of this channel.
    std::vector<xml::Node> items = channel->all("item");
    ASSERT_EQ(items.size(), 2u);

    EXPECT_EQ(texts(items[0].all("category")), "Rates|Loans");
    EXPECT_EQ(text(items[1].first("title")), "New office opens");
    // ownText() leaves out what child elements hold. "office" sits in a child, so it drops out and
    // the spaces on either side of it remain, which gives two in a row.
    EXPECT_EQ(items[1].first("title")->ownText(), "New  opens");

    std::vector<std::string> names;
    for (const xml::Node& child : items[0].children()) names.push_back(child.name());
    // The order is that of the document, and name() keeps the prefix as the feed wrote it,
    // whatever prefix was registered for queries.
    EXPECT_EQ(names, (std::vector<std::string>{"title", "link", "category", "category", "description", "media:content"}));

    xml::Node media = items[0].children().back();
    EXPECT_EQ(media.attribute("url"), "https://example.com/1.jpg");
    // An absent attribute is nullopt, which differs from one that is present but empty.
    EXPECT_EQ(media.attribute("missing"), std::nullopt);
    EXPECT_EQ(media.attributes(), (xml::Attributes{{"medium", "image"}, {"url", "https://example.com/1.jpg"}}));
    EXPECT_EQ(document->root()->attribute("version"), "2.0");
}

TEST(XmlDocument, NodeKeepsItsDocumentAlive) {
    // The parse result is a temporary that dies at the end of this statement, taking its document
    // pointer with it. From here on only the node can keep the tree alive.
    std::optional<xml::Node> title = xml::Document::parse("<a><b>kept</b></a>").document->first("//b");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "kept");
    EXPECT_EQ(text(title->document()->root()), "kept");
}

TEST(XmlDocument, InvalidQueryGivesNothingAndALogLine) {
    auto document = xml::Document::parse("<a/>").document;
    core::LogCapture log;
    // The two queries fail in different ways: this one is not valid XPath, while count(//a) is
    // valid but yields a number instead of nodes.
    EXPECT_TRUE(document->all("//[").empty());
    EXPECT_FALSE(document->first("count(//a)"));
    EXPECT_TRUE(log.contains("invalid XPath query //["));
}

TEST(XmlDocument, BrokenDocumentFailsOrRecovers) {
    std::string broken = "<list>\n<entry>one</entry>\n<entry>two</list>";
    xml::DocumentResult strict = xml::Document::parse(broken);
    EXPECT_FALSE(strict.document);
    ASSERT_TRUE(strict.error);
    EXPECT_EQ(strict.error->code, XML_ERR_TAG_NAME_MISMATCH);
    EXPECT_EQ(strict.error->line, 3);

    // Recovery hands back the repaired document and still reports the error, so an error alone
    // does not mean that there is no document.
    xml::DocumentResult recovered = xml::Document::parse(broken, {.recover = true});
    ASSERT_TRUE(recovered.document);
    EXPECT_TRUE(recovered.error);
    EXPECT_EQ(texts(recovered.document->all("/list/entry")), "one|two");

    EXPECT_FALSE(xml::Document::parse("").document);
}

TEST(XmlDocument, AssumeUTF8IgnoresTheDeclaredEncoding) {
    // Each of the three letters takes two bytes in UTF-8. Read as the declared ISO-8859-1 they
    // become six characters, so the first check expects a difference; the option makes the parser
    // disregard the declaration.
    std::string bytes = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\u00e6\u00f8\u00e5</a>";
    EXPECT_NE(xml::Document::parse(bytes).document->root()->text(), "\u00e6\u00f8\u00e5");
    EXPECT_EQ(xml::Document::parse(bytes, {.assumeUTF8 = true}).document->root()->text(), "\u00e6\u00f8\u00e5");
}

TEST(XmlDocument, ParsesLenientHtml) {
    // The input has an unquoted attribute and unclosed paragraphs. The second <p> ends the first,
    // and &nbsp; becomes U+00A0 after the ordinary space.
    xml::DocumentResult result =
        xml::Document::parseHTML("<html><body><p class=intro>Hello &amp; <b>welcome</b><p>Second &nbsp;x</body>");
    ASSERT_TRUE(result.document);
    EXPECT_EQ(texts(result.document->all("//p")), "Hello & welcome|Second \u00a0x");
    EXPECT_EQ(result.document->first("//p")->attribute("class"), "intro");
}

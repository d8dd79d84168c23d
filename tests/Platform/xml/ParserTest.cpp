/*
 * Checks the event stream of xml::Parser: order, joined text, namespaces, aborting, errors and
 * reuse. Most tests go through parse(), which runs a document with a fresh EventRecorder and
 * returns the recorder, the result and the error together. Tests that need another recorder
 * setting, or the parser itself, build both by hand. Events are often checked by index, where 0 is
 * the start of the document and 1 the root element.
 */
#include <gtest/gtest.h>
#include <libxml/xmlerror.h>

#include <fstream>
#include <sstream>

#include "EventRecorder.h"
#include "support/TemporaryHome.h"
#include "xml/Parser.h"

namespace {

// A file that cannot be opened gives an empty string, which the parser then reports as an empty
// document.
std::string readFixture(const std::string& name) {
    std::ifstream file(testsupport::fixturePath("xml/" + name), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// What is left of a parse once the parser is gone; the recorder is made here so that the caller
// can still read its events.
struct ParseRun {
    std::shared_ptr<EventRecorder> recorder = std::make_shared<EventRecorder>();
    bool succeeded = false;
    std::optional<xml::ParseError> error;
};

// The hook has to be in place before parsing starts, since "start document" is already an event it
// may abort on. The error is read while the parser, local to this function, still exists.
ParseRun parse(std::string document, std::function<void(xml::Parser&, const std::string&)> onEvent = {}) {
    ParseRun run;
    run.recorder->onEvent = std::move(onEvent);
    xml::Parser parser(std::move(document));
    parser.setDelegate(run.recorder);
    run.succeeded = parser.parse();
    run.error = parser.error();
    return run;
}

std::string repeated(const std::string& piece, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += piece;
    return result;
}

}  // namespace

TEST(XmlParser, DeliversEventsInDocumentOrderWithPrefixesAttributesAndCDATA) {
    ParseRun run = parse(readFixture("events.xml"));
    EXPECT_TRUE(run.succeeded);
    EXPECT_FALSE(run.error);
    // Entities in attribute values arrive decoded, and the namespace declaration is listed among
    // the attributes of the element that carries it.
    std::vector<std::string> expected = {
        "start document",
        "<rss version=2.0 xmlns:media=urn:example:media>",
        "text:\n",
        "<item id=7 note=a & b < c & d>",
        "<title>",
        "text:Fish & chips",
        "</title>",
        "<media:content {urn:example:media} medium=image url=http://example.com/a.jpg>",
        "</media:content>",
        "<description>",
        "cdata:<b>bold</b> & more",
        "</description>",
        "</item>",
        "text:\n",
        "</rss>",
        "end document",
    };
    EXPECT_EQ(run.recorder->events, expected);
}

TEST(XmlParser, HandsCDATAOnAsCharactersByDefault) {
    auto recorder = std::make_shared<EventRecorder>();
    recorder->keepCDATA = false;
    xml::Parser parser("<a>one <![CDATA[<two>]]> three</a>");
    parser.setDelegate(recorder);
    ASSERT_TRUE(parser.parse());
    // The text before, inside and after the CDATA section arrives as characters, so the recorder
    // joins it into the one line that follows "start document" and "<a>".
    EXPECT_EQ(recorder->events[2], "text:one <two> three");
}

TEST(XmlParser, TextInPiecesJoinsToTheWholeText) {
    // Long runs, references and chunk borders all split text; the pieces must add up.
    std::string longText = repeated("0123456789", 30000);
    std::string entities = repeated("x &amp; y &#x263A; &lt;z&gt; ", 100);
    ParseRun run = parse("<r><a>" + longText + "</a><b>" + entities + "</b></r>");
    ASSERT_TRUE(run.succeeded);
    // The document holds two runs of text, so more than two pieces proves that at least one of
    // them was split.
    EXPECT_GT(run.recorder->pieces.size(), 2u);
    // The order is start document, <r>, <a>, text, </a>, <b>, text, which puts the two runs at 3
    // and 6.
    EXPECT_EQ(run.recorder->events[3], "text:" + longText);
    EXPECT_EQ(run.recorder->events[6], "text:" + repeated("x & y \u263A <z> ", 100));
}

TEST(XmlParser, PrefixWithoutDeclarationStillArrivesAsWritten) {
    // The undeclared prefix does not fail the parse. It stays part of the name, and no URI is
    // shown because there is none.
    ParseRun run = parse("<feed><content:encoded>text</content:encoded></feed>");
    EXPECT_TRUE(run.succeeded);
    EXPECT_EQ(run.recorder->events[2], "<content:encoded>");
    EXPECT_EQ(run.recorder->events[4], "</content:encoded>");
}

TEST(XmlParser, AbortFromACallbackStopsEveryLaterEvent) {
    // A long tail makes sure the stop holds across chunks, not only within one.
    std::string tail = repeated("<more>text</more>", 20000);
    std::string document = "<r><a>first</a><b>second</b>" + tail + "</r>";
    struct Case {
        std::string abortAt;
        size_t eventsKept;  // up to and including the aborting event
    };
    // The counts follow the document: start document, <r>, <a>, text:first, </a> and <b> make 6,
    // then the text makes 7 and </b> makes 8.
    for (const Case& c : std::vector<Case>{{"start document", 1}, {"<b>", 6}, {"text:second", 7}, {"</b>", 8}}) {
        SCOPED_TRACE(c.abortAt);
        bool ranOn = false;
        ParseRun run = parse(document, [&](xml::Parser& parser, const std::string& event) {
            if (event != c.abortAt) return;
            parser.abort();
            ranOn = true;  // the rest of the callback still runs
        });
        EXPECT_FALSE(run.succeeded);
        ASSERT_TRUE(run.error);
        EXPECT_EQ(run.error->code, xml::ParseError::kAborted);
        EXPECT_TRUE(ranOn);
        EXPECT_EQ(run.recorder->events.size(), c.eventsKept);
        EXPECT_EQ(run.recorder->events.back(), c.abortAt);
        // An abort is reported by parse() and error() but not through parseErrorOccurred, so the
        // delegate sees no error of its own making.
        EXPECT_TRUE(run.recorder->errors.empty());
    }
}

TEST(XmlParser, MalformedDocumentsReportCodeAndLineAndNoEndOfDocument) {
    struct Case {
        std::string document;
        int code;
        int line;
    };
    std::vector<Case> cases = {
        {"<a>\n<b>\n</a>", XML_ERR_TAG_NAME_MISMATCH, 3},
        {"<a>\n<b>text", XML_ERR_DOCUMENT_END, 2},
        {"", XML_ERR_DOCUMENT_EMPTY, 1},
        {"<a>\n&nbsp;</a>", XML_ERR_UNDECLARED_ENTITY, 2},
        {"<a x='1' x='2'/>", XML_ERR_ATTRIBUTE_REDEFINED, 1},
        {"<a/>\n<b/>", XML_ERR_DOCUMENT_END, 2},
        {"<a>\xff\xfe</a>", XML_ERR_INVALID_CHAR, 1},
        {"<a b=\"1></a>", XML_ERR_LT_IN_ATTRIBUTE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        ParseRun run = parse(c.document);
        EXPECT_FALSE(run.succeeded);
        ASSERT_TRUE(run.error);
        EXPECT_EQ(run.error->code, c.code);
        EXPECT_EQ(run.error->line, c.line);
        EXPECT_FALSE(run.error->message.empty());
        // One failure gives one callback, and that callback is also the last event.
        ASSERT_EQ(run.recorder->errors.size(), 1u);
        EXPECT_EQ(run.recorder->errors[0].code, c.code);
        EXPECT_EQ(run.recorder->events.back(), "error " + std::to_string(c.code));
        for (const std::string& event : run.recorder->events) EXPECT_NE(event, "end document");
    }
}

TEST(XmlParser, EventsBeforeAnErrorAreDeliveredAndNoneAfter) {
    // </c> arrives while <b> is open. All that came before it has been delivered by then, while
    // <d> behind it must not show up.
    ParseRun run = parse("<r><a>ok</a><b></c><d>never</d></r>");
    std::vector<std::string> expected = {"start document", "<r>", "<a>", "text:ok", "</a>", "<b>",
                                         "error " + std::to_string(XML_ERR_TAG_NAME_MISMATCH)};
    EXPECT_EQ(run.recorder->events, expected);
}

TEST(XmlParser, ParsesWithoutDelegateAndCanParseAgain) {
    xml::Parser parser("<a>x</a>");
    // Without a delegate the events go nowhere, but the document is still parsed and judged.
    EXPECT_TRUE(parser.parse());
    auto recorder = std::make_shared<EventRecorder>();
    parser.setDelegate(recorder);
    EXPECT_TRUE(parser.parse());
    // Start document, <a>, text:x, </a> and end document make five, so the second run began again
    // from the start of the document.
    EXPECT_EQ(recorder->events.size(), 5u);
}

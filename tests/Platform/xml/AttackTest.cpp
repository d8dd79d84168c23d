/*
 * Feeds hostile documents to the event parser, the document parser and the HTML parser, and checks
 * that they fail with an error, load nothing and stay small in memory. Outside files are
 * represented by a canary: its secret must not appear in the output, and its watch must report no
 * access. Memory is checked only where the peak can be reset, and the measurement starts after the
 * input has been built, so the input itself is not counted as growth.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "AttackProbe.h"
#include "EventRecorder.h"
#include "xml/Document.h"
#include "xml/Parser.h"

namespace {

// Less than half of the 20 MB nodes below, so a parser that gathers such a node whole before
// refusing it goes over the limit.
constexpr std::size_t kAllowedGrowth = 8 * 1024 * 1024;

struct Attack {
    std::string name;
    std::string document;
    bool mayParse;  // harmless once nothing is loaded: the document itself is well formed
};

// Builds a new list on each call, which lets a test move a document out or change it without
// affecting the next round.
std::vector<Attack> attacks(const std::string& canary) {
    std::string hugeText = "<r><t>" + std::string(20 * 1024 * 1024, 'a') + "</t></r>";
    return {
        {"external entity", "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + canary + "\">]><r>&x;</r>", false},
        {"external entity in attribute", "<!DOCTYPE r [<!ENTITY x SYSTEM \"" + canary + "\">]><r a=\"&x;\"/>", false},
        {"external parameter entity", "<!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + canary + "\"> %p;]><r/>", true},
        {"external DTD", "<!DOCTYPE r SYSTEM \"file://" + canary + "\"><r/>", true},
        {"billion laughs", billionLaughs(), false},
        {"20 MB of text in one node", std::move(hugeText), false},
        {"20 MB of blanks in one node", "<r>" + std::string(20 * 1024 * 1024, ' ') + "</r>", false},
    };
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

class XmlAttacks : public ::testing::Test {
protected:
    // Read when the fixture is built, so SOLVRA_HOME must be set before the tests run.
    std::string folder = std::getenv("SOLVRA_HOME");
};

}  // namespace

TEST_F(XmlAttacks, EventParserFailsCleanlyWithoutLoadingOrGrowing) {
    Canary canary(folder);
    for (Attack& attack : attacks(canary.path())) {
        SCOPED_TRACE(attack.name);
        auto recorder = std::make_shared<EventRecorder>();
        recorder->textLimit = 4096;
        // Moved before the measurement begins, so the parser's input already belongs to the
        // starting size.
        xml::Parser parser(std::move(attack.document));
        parser.setDelegate(recorder);
        PeakMemory memory;
        bool measured = memory.start();
        bool succeeded = parser.parse();
        if (measured) {
            EXPECT_LT(memory.growthBytes(), kAllowedGrowth);
        }
        // The flag lifts the demand for a failure but does not demand success; the canary checks
        // below apply either way.
        if (!attack.mayParse) {
            EXPECT_FALSE(succeeded);
            EXPECT_EQ(recorder->errors.size(), 1u);
            EXPECT_NE(recorder->events.back(), "end document");
        }
        EXPECT_EQ(joined(recorder->events).find(Canary::kSecret), std::string::npos);
        EXPECT_FALSE(canary.wasTouched());
    }
}

TEST_F(XmlAttacks, DocumentParserFailsCleanlyWithoutLoadingOrGrowing) {
    Canary canary(folder);
    for (bool recover : {false, true}) {
        for (Attack& attack : attacks(canary.path())) {
            SCOPED_TRACE(attack.name + (recover ? " (recovering)" : ""));
            PeakMemory memory;
            bool measured = memory.start();
            xml::DocumentResult result = xml::Document::parse(attack.document, {.recover = recover});
            // A failed parse may leave no document, and a document may have no root; both count as
            // empty text.
            std::string text = result.document && result.document->root() ? result.document->root()->text() : "";
            if (measured) {
            EXPECT_LT(memory.growthBytes(), kAllowedGrowth);
        }
            if (!attack.mayParse) {
                EXPECT_TRUE(result.error);
                // When recovering, a partial tree may come back beside the error, so its absence
                // is required only in strict mode. The text limit below still holds for such a
                // tree.
                if (!recover) {
                    EXPECT_FALSE(result.document);
                }
            }
            EXPECT_LT(text.size(), 1024u);
            EXPECT_EQ(text.find(Canary::kSecret), std::string::npos);
            EXPECT_FALSE(canary.wasTouched());
        }
    }
}

TEST_F(XmlAttacks, HtmlParserRefusesOversizedTextAndLoadsNothing) {
    Canary canary(folder);
    std::string page = "<!DOCTYPE html SYSTEM \"file://" + canary.path() + "\"><html><body><p>" +
                       std::string(20 * 1024 * 1024, 'a') + "</p></body></html>";
    PeakMemory memory;
    bool measured = memory.start();
    xml::DocumentResult result = xml::Document::parseHTML(page);
    if (measured) {
            // The allowance grows by the size of the page, about 20 MB, which leaves room for one
            // full copy of the input on top of the usual limit.
            EXPECT_LT(memory.growthBytes(), kAllowedGrowth + page.size());
        }
    EXPECT_FALSE(result.document);
    // Stops the test if there is no error, since the next line dereferences it.
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code, xml::ParseError::kTextTooLong);
    EXPECT_FALSE(canary.wasTouched());
}

TEST_F(XmlAttacks, DeclaredEntitiesAreNeverExpanded) {
    // Internal entities are not expanded either; a reference to one is an unknown entity.
    std::string document = "<!DOCTYPE r [<!ENTITY e \"expanded\">]><r>before &e; after</r>";
    auto recorder = std::make_shared<EventRecorder>();
    xml::Parser parser(document);
    parser.setDelegate(recorder);
    EXPECT_FALSE(parser.parse());
    EXPECT_EQ(joined(recorder->events).find("expanded"), std::string::npos);

    // Recovery skips the unknown reference and still gives a tree, which must not contain the
    // entity's value either.
    xml::DocumentResult recovered = xml::Document::parse(document, {.recover = true});
    ASSERT_TRUE(recovered.document);
    EXPECT_EQ(recovered.document->root()->text().find("expanded"), std::string::npos);
}

TEST_F(XmlAttacks, AttributeDefaultsFromTheDocumentTypeAreNotApplied) {
    // Otherwise one declared value would be copied into every element.
    std::string document = "<!DOCTYPE r [<!ATTLIST e big CDATA \"" + std::string(1000, 'A') + "\">]><r><e/><e x=\"1\"/></r>";
    auto recorder = std::make_shared<EventRecorder>();
    xml::Parser parser(document);
    parser.setDelegate(recorder);
    EXPECT_TRUE(parser.parse());
    // Two events come before the first e element and one lies between the two, hence the indexes 2
    // and 4. The bare "<e>" shows that the declared default was not added.
    EXPECT_EQ(recorder->events[2], "<e>");
    EXPECT_EQ(recorder->events[4], "<e x=1>");

    auto tree = xml::Document::parse(document).document;
    ASSERT_TRUE(tree);
    // The query looks for the attribute on elements at any depth, so a default applied anywhere in
    // the tree would be found.
    EXPECT_TRUE(tree->all("//@big").empty());
}

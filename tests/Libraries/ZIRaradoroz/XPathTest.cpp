/*
 * Follows XML from raw bytes through an XPath query to plain dictionary records, and from those
 * records to a flat map of named texts. The first tests fix the shape of a record and the
 * difference between an error and an empty result. The later ones feed such records, parsed or
 * written by hand, to the collector, whose registrations of node names must be made before each
 * batch is added.
 */
#include <gtest/gtest.h>

#include "ZIRaradoroz/RMModel.h"
#include "ZIRaradoroz/RMXPathQuery.h"
#include "ZIRaradoroz/XPathNodeRecords.h"

namespace {

core::Data bytes(std::string_view text) { return core::Data(text.begin(), text.end()); }

// The second name is CDATA, where the XML parser leaves "&amp;" as it stands. Turning it into "&"
// is therefore left to a later step, which the collector test relies on.
const char* kFeed = R"(<apps>
  <app id="7" kind="bank"><name>Mobilbank</name><icon>https://x/i.png</icon></app>
  <app id="8"><name><![CDATA[Fish &amp; Chips]]></name></app>
</apps>)";

TEST(XPathNodeRecordsTest, RecordShape) {
    const auto records = XPathNodeRecords::performXMLXPathQuery(bytes(kFeed), "//app");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2u);
    const core::Value expected = core::Value::Dictionary{
        {"nodeName", "app"},
        {"nodeAttributeArray",
         core::Value::Array{core::Value::Dictionary{{"attributeName", "id"}, {"attributeContent", "7"}, {"nodeContent", "7"}},
                            core::Value::Dictionary{
                                {"attributeName", "kind"}, {"attributeContent", "bank"}, {"nodeContent", "bank"}}}},
        {"nodeChildArray",
         core::Value::Array{core::Value::Dictionary{{"nodeName", "name"}, {"nodeContent", "Mobilbank"}},
                            core::Value::Dictionary{{"nodeName", "icon"}, {"nodeContent", "https://x/i.png"}}}},
        // The white space between the children is the element's own text.
        {"nodeContent", "\n  "}};
    const auto& first = *(*records)[0].asDictionary();
    EXPECT_EQ(core::Value(first).find("nodeName")->description(), expected.find("nodeName")->description());
    // Each attribute record holds its value twice, as attributeContent and as nodeContent, so code
    // that reads nodeContent can treat elements and attributes alike.
    EXPECT_EQ(*first.at("nodeAttributeArray").asArray(), *expected.find("nodeAttributeArray")->asArray());
    EXPECT_EQ(*first.at("nodeChildArray").asArray(), *expected.find("nodeChildArray")->asArray());
    EXPECT_FALSE((*records)[1].find("nodeAttributeArray")->asArray()->empty());

    // A query that selects attributes gives records of the same shape as the entries in an
    // element's attribute array, with attributeName in place of nodeName.
    const auto attributes = XPathNodeRecords::performXMLXPathQuery(bytes(kFeed), "//app/@id");
    ASSERT_TRUE(attributes);
    EXPECT_EQ((*attributes)[1], core::Value(core::Value::Dictionary{
                                    {"attributeName", "id"}, {"attributeContent", "8"}, {"nodeContent", "8"}}));
}

// Malformed XML and a malformed expression give no result at all, while a valid query that matches
// nothing gives an empty list. Callers can thus tell failure from absence.
TEST(XPathNodeRecordsTest, BrokenInputGivesNothing) {
    EXPECT_FALSE(XPathNodeRecords::performXMLXPathQuery(bytes("<apps><app>"), "//app"));
    EXPECT_FALSE(XPathNodeRecords::performXMLXPathQuery(bytes(kFeed), "//app["));
    EXPECT_EQ(XPathNodeRecords::performXMLXPathQuery(bytes(kFeed), "//none")->size(), 0u);

    auto model = std::make_shared<RMModel>();
    // A model without data gives no result either, before any parsing could succeed.
    EXPECT_FALSE(model->arrayFromXMLDataWithXPathQuery("//app"));
    model->setData(bytes(kFeed));
    EXPECT_EQ(model->arrayFromXMLDataWithXPathQuery("//app/name")->size(), 2u);
}

// Registrations last for one batch only. "id" is registered but does not occur among the name
// records, and by the time the attribute records arrive it has been forgotten.
TEST(RMXPathQueryTest, CollectsFromQueryResultsAndForgetsRegistrations) {
    RMXPathQuery query;
    query.prepareToAddFromNodeContentWithNodeName("name", "appName");
    query.prepareToAddFromNodeContentWithNodeName("id", "identifier");
    query.addObjectsFromNodeContentArray(*XPathNodeRecords::performXMLXPathQuery(bytes(kFeed), "//app/name"));
    // The later record wins; its CDATA text is decoded.
    EXPECT_EQ(query.getContent(), (std::map<std::string, std::string>{{"appName", "Fish & Chips"}}));
    // These records would match "id", so the missing entry shows that the registration is gone.
    query.addObjectsFromNodeContentArray(*XPathNodeRecords::performXMLXPathQuery(bytes(kFeed), "//app/@id"));
    EXPECT_EQ(query.objectForKey("identifier"), nullptr);
}

// Text of white space only is skipped, entities are decoded, an element without text of its own
// takes its child's text, attributes match by attributeName, and unregistered names are ignored.
TEST(RMXPathQueryTest, TextRules) {
    const core::Value::Array records{
        core::Value::Dictionary{{"nodeName", "blank"}, {"nodeContent", " \n\t "}},
        core::Value::Dictionary{{"nodeName", "title"}, {"nodeContent", "Fish &amp; Chips"}},
        core::Value::Dictionary{
            {"nodeName", "wrapper"},
            {"nodeChildArray", core::Value::Array{core::Value::Dictionary{{"nodeName", "inner"}, {"nodeContent", " Child "}}}}},
        core::Value::Dictionary{{"attributeName", "href"}, {"nodeContent", "https://x"}},
        core::Value::Dictionary{{"nodeName", "later"}, {"nodeContent", "Replaced"}},
        core::Value::Dictionary{{"nodeName", "unregistered"}, {"nodeContent", "x"}},
    };
    RMXPathQuery query;
    // Set beforehand under the key the blank record maps to, so that "kept" surviving shows the
    // blank text was not stored.
    query.setObject("kept", "blankKey");
    // "title" and "later" share one key, so the record that comes later in the list decides: "Fish
    // & Chips" is replaced by "Replaced".
    for (const auto& [name, key] : std::vector<std::pair<std::string, std::string>>{
             {"blank", "blankKey"}, {"title", "title"}, {"wrapper", "child"}, {"href", "link"}, {"later", "title"}})
        query.prepareToAddFromNodeContentWithNodeName(name, key);
    query.addObjectsFromNodeContentArray(records);
    // " Child " keeps its outer spaces, so white space is examined to find blank text but not
    // trimmed from the rest.
    EXPECT_EQ(query.getContent(), (std::map<std::string, std::string>{
                                      {"blankKey", "kept"}, {"child", " Child "}, {"link", "https://x"}, {"title", "Replaced"}}));

    // Starts over with "title" as the only registration, so the earlier link from "later" to the
    // same key no longer applies.
    query.reset();
    query.prepareToAddFromNodeContentWithNodeName("title", "title");
    query.addObjectsFromNodeContentArray(core::Value::Array{records[1]});
    ASSERT_TRUE(query.objectForKey("title"));
    EXPECT_EQ(*query.objectForKey("title"), "Fish & Chips");
    // This record replaced the title in the first round. Now its name is not registered and the
    // stored text stays.
    query.addObjectsFromNodeContentArray(core::Value::Array{records[4]});
    EXPECT_EQ(*query.objectForKey("title"), "Fish & Chips");
}

}  // namespace

/*
 * Covers three small helpers: sorting records by an RMSortExpression, building menu items, and
 * counting objects per class. A sort expression is a named list of keys, applied in the order they
 * were added, and the sort works in place on an array of dictionaries. The menu and tracer tests
 * check the data collected and, for the tracer, the log lines as well.
 */
#include <gtest/gtest.h>

#include "ZIRaradoroz/NSMutableArrayRMSorting.h"
#include "ZIRaradoroz/RMMemoryTracer.h"
#include "ZIRaradoroz/RMMenuModel.h"
#include "ZIRaradoroz/RMSortExpression.h"
#include "core/Log.h"

namespace {

// The city lies one level down, so sorting by it needs the key path "home.city".
core::Value person(const std::string& name, int age, const std::string& city) {
    return core::Value::Dictionary{{"name", name}, {"age", age}, {"home", core::Value::Dictionary{{"city", city}}}};
}

std::vector<std::string> names(const core::Value::Array& array) {
    std::vector<std::string> result;
    for (const auto& record : array) result.push_back(record.stringOr("name"));
    return result;
}

TEST(RMSortExpressionTest, SortsByEachKeyInTurn) {
    // Mixed case separates the two ways of comparing text, equal ages and cities test later keys
    // and stability, and the last record has nothing but a name.
    const core::Value::Array people{person("bo", 30, "Oslo"), person("Al", 25, "bergen"), person("cy", 30, "Bergen"),
                                    person("Di", 25, "Oslo"), core::Value::Dictionary{{"name", "nobody"}}};
    struct Case {
        const char* title;
        RMSortExpression expression;
        std::vector<std::string> expected;
    };
    // The text given here is a label; the keys are added separately. Age descending puts bo and cy
    // (30) before Al and Di (25), and the name settles each pair. The record without an age counts
    // as lowest, so it comes last in descending order.
    RMSortExpression byAgeThenName("age, name");
    byAgeThenName.addSortDescriptorWithKey("age", false);
    byAgeThenName.addSortDescriptorWithKey("name", true);
    RMSortExpression byNameCaseless("name caseless");
    byNameCaseless.addSortDescriptorWithKey("name", true, RMSortExpression::caseInsensitiveCompare);
    // The record without a city comes first in ascending order. "bergen" and "Bergen" are equal
    // when case is ignored, so Al stays ahead of cy, as in the input.
    RMSortExpression byCity("city", {{"home.city", true, RMSortExpression::caseInsensitiveCompare}});
    const std::vector<Case> cases{
        {"age down, then name", byAgeThenName, {"bo", "cy", "Al", "Di", "nobody"}},
        {"name, case apart", RMSortExpression("name", {{"name", true, {}}}), {"Al", "Di", "bo", "cy", "nobody"}},
        {"name, case ignored", byNameCaseless, {"Al", "bo", "cy", "Di", "nobody"}},
        {"nested key, missing first, stable", byCity, {"nobody", "Al", "cy", "bo", "Di"}},
        {"no keys keeps the order", RMSortExpression("none"), {"bo", "Al", "cy", "Di", "nobody"}},
    };
    for (const auto& c : cases) {
        // Sorting changes the array itself, so each case starts from a fresh copy in the original
        // order.
        auto sorted = people;
        NSMutableArrayRMSorting::sortUsingExpression(sorted, c.expression);
        EXPECT_EQ(names(sorted), c.expected) << c.title;
    }
}

TEST(RMSortExpressionTest, NumbersCompareAcrossKinds) {
    // A floating-point number, an integer, a number made from text and a decimal must compare by
    // value; as text, "10" would come before "2".
    core::Value::Array values{core::Value::Dictionary{{"v", 2.5}}, core::Value::Dictionary{{"v", 2}},
                              core::Value::Dictionary{{"v", core::Value::number("10")}},
                              core::Value::Dictionary{{"v", core::Decimal::fromString("-1").value()}}};
    RMSortExpression expression("v");
    expression.addSortDescriptorWithKey("v", true);
    NSMutableArrayRMSorting::sortUsingExpression(values, expression);
    std::vector<std::string> order;
    for (const auto& value : values) order.push_back(value.find("v")->description());
    EXPECT_EQ(order, (std::vector<std::string>{"-1", "2", "2.5", "10"}));
    EXPECT_EQ(expression.name(), "v");
    expression.setName("w");
    EXPECT_EQ(expression.name(), "w");
}

TEST(RMMenuModelTest, ItemsShareParametersSetForAll) {
    auto menu = std::make_shared<RMMenuModel>();
    EXPECT_TRUE(menu->getMenuItems().empty());
    menu->addMenuItemWithTitle("Rates", "showRates");
    menu->addMenuItemWithTitle("Map", "showMap");
    // Added after both items, the parameter still reaches them, each under its own "parameters"
    // entry.
    menu->addParameterToAllItemsWithKey("animated", true);
    const core::Value::Dictionary parameters{{"animated", true}};
    ASSERT_EQ(menu->getMenuItems().size(), 2u);
    EXPECT_EQ(menu->getMenuItems()[1], (core::Value(core::Value::Dictionary{
                                           {"title", "Map"}, {"task", "showMap"}, {"parameters", parameters}})));
    EXPECT_EQ(*menu->getMenuItems()[0].find("parameters"), core::Value(parameters));
}

// Takes its class name from the constructor, so a test can count under names no other object uses.
class Traced : public core::Object {
public:
    explicit Traced(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return name_; }

private:
    std::string name_;
};

TEST(RMMemoryTracerTest, CountsPerClassAndLogsPadded) {
    const Traced a("TracedA");
    const Traced b("TracedB");
    RMMemoryTracer::incObject(a);
    RMMemoryTracer::incObject(a);
    // Nothing was counted for TracedB before, so the count goes below zero instead of stopping
    // there.
    RMMemoryTracer::decObject(b);
    EXPECT_EQ(RMMemoryTracer::counts().at("TracedA"), 2);
    EXPECT_EQ(RMMemoryTracer::counts().at("TracedB"), -1);
    core::LogCapture log;
    RMMemoryTracer::showAll();
    // Names are padded so the colons line up, and counts are right-aligned, minus sign included.
    EXPECT_TRUE(log.contains("Memory Tracer: TracedA             :   2"));
    EXPECT_TRUE(log.contains("Memory Tracer: TracedB             :  -1"));
    // The counts outlive the test, so both are brought back to zero: 2 - 2 for TracedA and -1 + 1
    // for TracedB.
    RMMemoryTracer::decObject(a);
    RMMemoryTracer::decObject(a);
    RMMemoryTracer::incObject(b);
}

}  // namespace

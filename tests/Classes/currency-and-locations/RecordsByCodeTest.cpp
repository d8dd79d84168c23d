/*
 * Checks that RecordsByCode hands out the records of a code one at a time, in the order given, and
 * keeps those not yet taken in their original order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "currency-and-locations/RecordsByCode.h"

namespace {

struct Item {
    std::string code;
    int number;
};

std::vector<int> numbers(const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<int> result;
    for (const auto& item : items) result.push_back(item->number);
    return result;
}

TEST(RecordsByCode, TakesTheFirstOfACodeEachTimeAndKeepsTheRestInOrder) {
    std::vector<std::shared_ptr<Item>> items;
    for (const auto& [code, number] : std::vector<std::pair<std::string, int>>{{"US", 1}, {"SE", 2}, {"US", 3}, {"DK", 4}})
        items.push_back(std::make_shared<Item>(Item{code, number}));
    int asked = 0;
    // The counter shows that the code is read once per item while the object is built, before
    // anything is taken.
    RecordsByCode<Item> records(items, [&asked](const Item& item) {
        ++asked;
        return item.code;
    });
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(records.take("US")->number, 1);
    EXPECT_EQ(numbers(records.remaining()), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(records.take("US")->number, 3);
    // A code whose records are used up and a code that never occurred both give null.
    EXPECT_EQ(records.take("US"), nullptr);
    EXPECT_EQ(records.take("NO"), nullptr);
    EXPECT_EQ(numbers(records.remaining()), (std::vector<int>{2, 4}));
    records.clear();
    EXPECT_TRUE(records.remaining().empty());
}

}  // namespace

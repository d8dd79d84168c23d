/*
 * Stores dated rate entries for two currencies and one without a currency, then reads them back by
 * date and by currency and clears them in two steps. Entries are told apart by their dates, which
 * are small second counts from 100 to 400. The links to currencies are set and saved before the
 * queries run.
 */
#include <gtest/gtest.h>

#include "CurrencyTestBundle.h"
#include "store/ManagedObjectContext.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyHistory.h"

namespace currencytest {
namespace {

// Turns entries into plain seconds in the order received, so comparisons check sorting too. The
// date is dereferenced, so each entry must have one.
std::vector<double> dates(const std::vector<std::shared_ptr<APCurrencyHistory>>& entries) {
    std::vector<double> seconds;
    for (const auto& entry : entries) seconds.push_back(entry->date()->timeIntervalSince1970());
    return seconds;
}

TEST(BizCurrencyHistory, RecordsQueriesAndClears) {
    CurrencyTestBundle bundle;
    auto dollar = BizCurrency::currency();
    dollar->setIso("US");
    auto euro = BizCurrency::currency();
    euro->setIso("EU");

    // The entry for 300 is made before those for 100 and 200, so an ordered result cannot come
    // from the order of creation.
    auto later = BizCurrencyHistory::historyWithValue(*core::Decimal::fromString("6.15"), core::Date(300));
    auto first = BizCurrencyHistory::historyWithValue(*core::Decimal::fromString("6.10"), core::Date(100));
    auto middle = BizCurrencyHistory::historyWithValue(*core::Decimal::fromString("8.3"), core::Date(200));
    auto loose = BizCurrencyHistory::historyWithValue(*core::Decimal::fromString("1"), core::Date(400));
    EXPECT_EQ(loose->currency(), nullptr);
    later->setCurrency(dollar);
    first->setCurrency(dollar);
    middle->setCurrency(euro);
    ASSERT_TRUE(BizCurrency::save());

    EXPECT_EQ(dates(BizCurrencyHistory::getAllHistoryObject()), (std::vector<double>{100, 200, 300, 400}));
    EXPECT_EQ(BizCurrencyHistory::getAllHistoryObject().front()->value(), core::Decimal::fromString("6.10"));
    // "Newer than" leaves out an entry of exactly that time.
    EXPECT_EQ(dates(BizCurrencyHistory::historyNewerThanDate(core::Date(200))), (std::vector<double>{300, 400}));
    // The other currency's entry and the loose one are left out, though both are newer than the
    // date.
    EXPECT_EQ(dates(BizCurrencyHistory::historyForCurrency(dollar, core::Date(0))), (std::vector<double>{100, 300}));
    EXPECT_EQ(dates(BizCurrencyHistory::historyForCurrency(dollar, core::Date(100))), (std::vector<double>{300}));

    BizCurrencyHistory::cleanHistoryForCurrency(dollar);
    EXPECT_EQ(dates(BizCurrencyHistory::getAllHistoryObject()), (std::vector<double>{200, 400}));
    BizCurrencyHistory::cleanHistory();
    EXPECT_TRUE(BizCurrencyHistory::getAllHistoryObject().empty());
    // The cleaning calls save their own deletions, so nothing is left pending in the context.
    EXPECT_FALSE(euro->managedObjectContext()->hasChanges());
}

}  // namespace
}  // namespace currencytest

/*
 * Feeds rate lists to APCurrencyParser and then checks what BizCurrency holds: which currencies
 * were kept, in what order, with what prices and priorities, and which exchange pairs lead to the
 * local currency. The tests share two pieces of state with the parser, the currency store and the
 * list time in BizCurrencyUpdater. Most tests parse the fixture list first to get a known store,
 * change or replace something, parse again and compare. Edits made by a test are saved before the
 * next parse, so that they belong to the stored state the parser meets. Lists that are broken,
 * cancelled or refused by the store must leave both rates and list time as they were.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>

#include "CurrencyTestBundle.h"
#include "support/SleepPassing.h"
#include "core/FileManager.h"
#include "core/Log.h"
#include "core/PropertyList.h"
#include "core/RunLoop.h"
#include "core/Thread.h"
#include "currency-and-locations/APCurrencyParser.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/BizCurrencyUpdater.h"
#include "gfx/Image.h"
#include "store/ManagedObjectContext.h"
#include "support/ResultTesting.h"

namespace currencytest {
namespace {

// The result is dereferenced without a check, so the text must be a number that Decimal can read.
core::Decimal dec(const char* text) { return *core::Decimal::fromString(text); }

// Reads the list afresh on each call; the file must exist, because the read result is dereferenced
// directly.
std::string fixtureText() {
    auto data = core::FileManager::read(fixture("kursliste.xml"));
    return std::string(data->begin(), data->end());
}

// Keeps the order in which BizCurrency returns the currencies, so a comparison checks the sorting
// as well as the membership.
std::vector<std::string> isos() {
    std::vector<std::string> codes;
    for (const auto& currency : BizCurrency::currencies()) codes.push_back(currency->iso());
    return codes;
}

// Reads originalFromISO and not the iso of fromCurrency, because a pair can outlive its currency
// and then has a null fromCurrency.
std::vector<std::string> pairOrigins() {
    std::vector<std::string> codes;
    for (const auto& pair : BizCurrency::currencyExchanges()) codes.push_back(pair->originalFromISO());
    return codes;
}

class ParserTest : public ::testing::Test {
protected:
    // Clears the stored list time, so a time found after a parse must have been set within the
    // same test.
    void SetUp() override { BizCurrencyUpdater::sharedInstance()->saveLastUpdated(std::nullopt); }
    CurrencyTestBundle bundle;
};

TEST_F(ParserTest, KeepsListedCurrenciesWithARateAndAFlag) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    // EUR and USD come first from the settings, then the local currency, then the list order.
    EXPECT_EQ(isos(), (std::vector<std::string>{"EU", "US", "NO", "SE", "JP"}));

    auto dollar = BizCurrency::currencyFromISO("US");
    ASSERT_NE(dollar, nullptr);
    EXPECT_EQ(dollar->currencyCode(), "USD");
    EXPECT_EQ(dollar->currencyName(), "Dollar");
    EXPECT_EQ(dollar->country(), "USA");
    EXPECT_EQ(dollar->unit(), dec("1"));
    EXPECT_EQ(dollar->buyCurrency(), dec("6.05"));
    EXPECT_EQ(dollar->sellCurrency(), dec("6.25"));
    EXPECT_EQ(dollar->medianCurrency(), dec("6.15"));
    EXPECT_EQ(dollar->lastCurrency(), dec("6.10"));
    // The change is the median rate less the last rate: 6.15 - 6.10 = 0.05.
    EXPECT_EQ(dollar->currencyChangeSinceLast(), dec("0.05"));
    EXPECT_EQ(dollar->cashBuyPrice(), dec("5.90"));
    EXPECT_EQ(dollar->cashSellPrice(), dec("6.40"));
    EXPECT_EQ(dollar->priority(), 98);

    // No note prices and no values carried over from the record before.
    auto krona = BizCurrency::currencyFromISO("SE");
    // Currencies outside the settings count down from 79 by their place among the kept records.
    // The krona is second, so it gets 79 - 1 = 78.
    EXPECT_EQ(krona->priority(), 78);
    EXPECT_FALSE(krona->cashBuyPrice().has_value());
    EXPECT_FALSE(krona->cashSellPrice().has_value());
    EXPECT_FALSE(krona->lastCurrency().has_value());
    EXPECT_EQ(BizCurrency::currencyFromISO("EU")->priority(), 99);
    EXPECT_EQ(BizCurrency::currencyFromISO("JP")->priority(), 76);

    // The local currency is the measure for the others, so its rates are one and its change since
    // the last list is zero.
    auto local = BizCurrency::currencyFromISO("NO");
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->currencyCode(), "NOK");
    EXPECT_EQ(local->currencyName(), "Norske Kroner");
    EXPECT_EQ(local->country(), "Norge");
    EXPECT_EQ(local->priority(), 95);
    EXPECT_EQ(local->medianCurrency(), core::Decimal::one());
    EXPECT_EQ(local->cashSellPrice(), core::Decimal::one());
    EXPECT_EQ(local->currencyChangeSinceLast(), core::Decimal::zero());

    // One default pair per kept foreign currency, none for the local one.
    EXPECT_EQ(pairOrigins(), (std::vector<std::string>{"US", "SE", "JP", "EU"}));
    // The pairs do not come by priority: EU has 99 and is still last. What a pair does take from
    // its foreign currency is the priority value itself.
    for (const auto& pair : BizCurrency::currencyExchanges()) {
        EXPECT_EQ(pair->toCurrency(), local);
        EXPECT_EQ(pair->fromCurrency()->iso(), pair->originalFromISO());
        EXPECT_EQ(pair->priority(), pair->fromCurrency()->priority());
    }
    // SetUp removed the earlier time, so a value here shows that the parse stored the time of the
    // list.
    auto listTime = BizCurrencyUpdater::sharedInstance()->getLastUpdated();
    ASSERT_TRUE(listTime.has_value());
}

TEST_F(ParserTest, ASecondListUpdatesRatesAndCleansUp) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    // Held across the second parse, which deletes this currency because its new rate is zero.
    auto mainKrona = BizCurrency::currencyFromISO("SE");
    // A user pair: the euro pair now starts from the krona.
    auto euroPair = BizCurrency::currencyExchanges().back();
    // back() is the euro pair only while the fixture keeps EU as its last pair, so the assertion
    // guards the edit below.
    ASSERT_EQ(euroPair->originalFromISO(), "EU");
    // After this the pair starts from SE while originalFromISO still says EU. That mismatch is
    // what sets it apart from a default pair.
    euroPair->setFromCurrency(mainKrona);
    ASSERT_TRUE(BizCurrency::save());

    // Covers three cases at once: US has a new rate, SE has a zero rate and counts as dropped, and
    // DK is new. EU, JP and NO are missing from the list.
    const auto next = rateList({record("US", "USD", "7.00", "<seddel><kjop>6.9</kjop><salg>7.1</salg></seddel>"),
                                record("SE", "SEK", "0"), record("DK", "DKK", "120.5")},
                               "11.01.2014 12:00");
    ASSERT_TRUE(parseOnThread(next));

    // NO stays although the list does not name it, because the local currency does not depend on a
    // record.
    EXPECT_EQ(isos(), (std::vector<std::string>{"US", "NO", "DK"}));
    auto dollar = BizCurrency::currencyFromISO("US");
    EXPECT_EQ(dollar->medianCurrency(), dec("7.00"));
    EXPECT_EQ(dollar->currencyName(), "Dollar");  // the stored name stays
    EXPECT_EQ(dollar->country(), "USA");
    EXPECT_EQ(dollar->priority(), 98);
    // DK is the second kept record, so it gets 79 - 1 = 78. The dropped SE record uses up no
    // number; otherwise DK would have 77.
    EXPECT_EQ(BizCurrency::currencyFromISO("DK")->priority(), 78);
    // Default pairs of vanished currencies are gone; the user's pair stays, without its currency.
    EXPECT_EQ(pairOrigins(), (std::vector<std::string>{"US", "EU", "DK"}));
    // The pair lost both its original currency EU and its chosen currency SE. It is kept with a
    // null reference, so code that reads fromCurrency must expect null.
    EXPECT_EQ(euroPair->fromCurrency(), nullptr);
    EXPECT_EQ(BizCurrency::currencies().size(), 3u);
}

TEST_F(ParserTest, OfTwoStoredCurrenciesWithOneCodeTheFirstIsUpdatedAndTheOtherGoes) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    auto first = BizCurrency::currencyFromISO("US");
    auto second = BizCurrency::currency();
    second->setIso("US");
    second->setCurrencyCode("USX");
    // The stored dollar has 98, so a priority of 1 places this duplicate behind it in the sorted
    // currencies.
    second->setPriority(1);
    ASSERT_TRUE(BizCurrency::save());

    ASSERT_TRUE(parseOnThread(fixtureText()));
    // The shared pointers stay valid after the parse, and isDeleted tells which of the two objects
    // survived.
    EXPECT_TRUE(second->isDeleted());
    EXPECT_FALSE(first->isDeleted());
    EXPECT_EQ(isos(), (std::vector<std::string>{"EU", "US", "NO", "SE", "JP"}));
    EXPECT_EQ(pairOrigins(), (std::vector<std::string>{"US", "SE", "JP", "EU"}));
}

TEST_F(ParserTest, ListWithoutKeptRecordsLeavesTheLocalCurrencyOnly) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    // GB fails on its zero rate. XX has a usable rate of 1.5 and is dropped all the same, since a
    // rate without a flag is not enough.
    ASSERT_TRUE(parseOnThread(rateList({record("GB", "GBP", "0"), record("XX", "XXX", "1.5")})));
    EXPECT_EQ(isos(), (std::vector<std::string>{"NO"}));
    EXPECT_TRUE(pairOrigins().empty());
    // The local currency is made once.
    ASSERT_TRUE(parseOnThread(rateList({record("NO", "NOK", "1")})));
    EXPECT_EQ(isos(), (std::vector<std::string>{"NO"}));
}

TEST_F(ParserTest, DefaultPairsGoToTheLiveCurrencyWithTheMarketsLocalCode) {
    // A market whose local currency is the krona: the pairs, the one from NO included, go to it.
    core::Value::Dictionary currency{{"LocalCurrency", core::Value("SEK")}};
    // The market's local code is read from this file, so it has to be in place before the parse.
    ASSERT_TRUE(core::FileManager::write(bundle.path() + "/LocalizedData.plist",
                                         *core::PropertyList::write(core::Value(core::Value::Dictionary{
                                             {"Currency", core::Value(currency)}})),
                                         true));
    ASSERT_TRUE(parseOnThread(fixtureText()));
    auto krona = BizCurrency::currencyFromISO("SE");
    ASSERT_NE(krona, nullptr);
    // SE is now the target and has no pair of its own, while NO is treated as a foreign currency
    // and gets one.
    EXPECT_EQ(pairOrigins(), (std::vector<std::string>{"US", "NO", "JP", "EU"}));
    for (const auto& pair : BizCurrency::currencyExchanges()) EXPECT_EQ(pair->toCurrency(), krona);
}

TEST_F(ParserTest, AStrayCurrencyWithTheLocalCodeThatTheListDropsIsNotTheLocalOne) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    auto stray = BizCurrency::currency();
    stray->setIso("XX");
    stray->setCurrencyCode("NOK");
    // With the code NOK and a rate of one, the stray looks just like the real local currency. A
    // search by code alone could pick it and leave the new pairs pointing at a deleted object.
    stray->setMedianCurrency(core::Decimal::one());
    // The user's pairs are gone, so the parse makes the default ones again.
    for (const auto& pair : BizCurrency::currencyExchanges()) pair->managedObjectContext()->deleteObject(pair);
    ASSERT_TRUE(BizCurrency::save());

    ASSERT_TRUE(parseOnThread(fixtureText()));
    EXPECT_TRUE(stray->isDeleted());
    // Fetched after the parse, so the pairs are compared with the currency that is live now.
    auto local = BizCurrency::currencyFromISO("NO");
    EXPECT_EQ(pairOrigins(), (std::vector<std::string>{"US", "SE", "JP", "EU"}));
    for (const auto& pair : BizCurrency::currencyExchanges()) EXPECT_EQ(pair->toCurrency(), local);
}

TEST_F(ParserTest, WhenTheOnlyCurrencyWithTheLocalCodeGoesThePairsHaveNoLocalCurrency) {
    // No record in the fixture yields a currency with this code, so the first parse finds no local
    // currency for its pairs.
    core::Value::Dictionary currency{{"LocalCurrency", core::Value("DKK")}};
    ASSERT_TRUE(core::FileManager::write(bundle.path() + "/LocalizedData.plist",
                                         *core::PropertyList::write(core::Value(core::Value::Dictionary{
                                             {"Currency", core::Value(currency)}})),
                                         true));
    ASSERT_TRUE(parseOnThread(fixtureText()));
    // A second dollar that the list drops, and the only currency with the local code.
    auto stray = BizCurrency::currency();
    stray->setIso("US");
    stray->setCurrencyCode("DKK");
    // Sorts the stray behind the real dollar, so it is the one removed as a duplicate. Until then
    // it is the sole holder of the local code, which tempts the parser to use it as the pair
    // target.
    stray->setPriority(1);
    for (const auto& pair : BizCurrency::currencyExchanges()) pair->managedObjectContext()->deleteObject(pair);
    ASSERT_TRUE(BizCurrency::save());

    ASSERT_TRUE(parseOnThread(fixtureText()));
    EXPECT_TRUE(stray->isDeleted());
    EXPECT_EQ(pairOrigins(), (std::vector<std::string>{"US", "SE", "NO", "JP", "EU"}));
    // The target must be null and not the deleted stray. NO has a pair here as well, since it is
    // not this market's local currency.
    for (const auto& pair : BizCurrency::currencyExchanges()) EXPECT_EQ(pair->toCurrency(), nullptr);
}

TEST_F(ParserTest, PrioritiesStopAtZeroAndListedCodesUseUpTheirNumbers) {
    // Codes in the settings get 99, 98 and 97 by their place in this list, whether or not the rate
    // list contains them.
    CurrencyTestBundle listed({"EUR", "ZZZ", "USD"});
    std::vector<std::string> records;
    for (int i = 0; i < 85; ++i) {
        // Builds distinct codes from QAA onwards, with the last letter turning fastest. For i =
        // 51, 51 / 26 = 1 gives B and 51 % 26 = 25 gives Z, so the code is QBZ; i = 84 gives QDG.
        std::string code = {'Q', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
        // Without a flag the record would be dropped and would not take a place in the countdown.
        listed.addFlag(code);
        records.push_back(record(code, code + "C", "1.5"));
    }
    // EU and US come after 85 other records, where the countdown has long reached zero, so their
    // high priorities can come from the settings alone.
    records.push_back(record("EU", "EUR", "8.3"));
    records.push_back(record("US", "USD", "6.1"));
    ASSERT_TRUE(parseOnThread(rateList(records)));
    // The priority is 79 - i, held at zero. QBZ has i = 51 and gets 28, QDA has i = 78 and gets 1,
    // and QDC with i = 80 would fall to -1 without the limit.
    EXPECT_EQ(BizCurrency::currencyFromISO("QAA")->priority(), 79);
    EXPECT_EQ(BizCurrency::currencyFromISO("QDA")->priority(), 1);
    EXPECT_EQ(BizCurrency::currencyFromISO("QDB")->priority(), 0);  // the 80th
    EXPECT_EQ(BizCurrency::currencyFromISO("QDC")->priority(), 0);
    EXPECT_EQ(BizCurrency::currencyFromISO("QDG")->priority(), 0);  // the 85th
    EXPECT_EQ(BizCurrency::currencyFromISO("QBZ")->priority(), 28);
    EXPECT_EQ(BizCurrency::currencyFromISO("EU")->priority(), 99);
    EXPECT_EQ(BizCurrency::currencyFromISO("US")->priority(), 97);  // ZZZ took 98
}

TEST_F(ParserTest, ARateListOfANorwegianBankKeepsEveryCurrencyWithTheShippedFlags) {
    // The codes the feed uses for the currencies a Norwegian bank lists.
    const std::vector<std::string> codes = {"AU", "BR", "CA", "CH", "CN", "CZ", "DK", "EU", "GB", "HK",
                                            "HU", "IL", "IN", "IS", "JP", "KR", "MX", "NZ", "PL", "RU",
                                            "SE", "SG", "TH", "TR", "US", "ZA"};
    std::vector<std::string> records = {record("NO", "NOK", "1")};
    // The currency codes are made up, AUX for example. A record is matched to its flag by the iso
    // code, so this does not matter.
    for (const auto& code : codes) records.push_back(record(code, code + "X", "2.5"));
    ASSERT_TRUE(parseOnThread(rateList(records)));
    // The extra one is the local currency NO, which is not among the codes.
    EXPECT_EQ(isos().size(), codes.size() + 1);
    for (const auto& code : codes) EXPECT_NE(BizCurrency::currencyFromISO(code), nullptr) << code;

    // Each flag comes at 32 and 16 points, each also at scale 2, drawn as a flag, not left blank.
    const std::string app = SOLVRA_TEST_FIXTURES "/../../Resources";
    for (const auto& code : codes) {
        for (int size : {32, 16}) {
            for (int scale : {1, 2}) {
                std::string name = code + "_" + std::to_string(size) + (scale == 2 ? "@2x" : "") + ".png";
                auto flag = gfx::Image::fromFile(app + "/" + name, scale);
                ASSERT_TRUE(flag) << name << ": " << testsupport::errorText(flag);
                EXPECT_EQ((*flag)->pixelWidth(), size * scale) << name;
                // An opaque pixel in the centre rules out an image that has the right size but is
                // fully transparent.
                auto middle = (*flag)->pixel(size * scale / 2, size * scale / 2);
                EXPECT_EQ(middle.a, 255) << name;
            }
        }
    }
}

TEST_F(ParserTest, FeedCodesNameNoFileOutsideTheFlags) {
    // The file has to exist, so that the record is dropped because of its code and not for want of
    // a flag.
    bundle.addFlag("../US");  // a file the code must not reach
    // The last record is the counterpart: its code is trimmed and put in upper case before use, so
    // " se " is kept as SE.
    const auto list = rateList({record("../US", "USD", "6.1"), record("US/", "USD", "6.1"), record("U", "UUU", "1.1"),
                                record("USDX", "USD", "6.1"), record(" se ", "SEK", "95")});
    ASSERT_TRUE(parseOnThread(list));
    EXPECT_EQ(isos(), (std::vector<std::string>{"NO", "SE"}));
}

TEST_F(ParserTest, BrokenListsKeepTheStoredRatesAndTheirTime) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    const auto storedTime = BizCurrencyUpdater::sharedInstance()->getLastUpdated();
    // The new rate and the newer time differ from the stored ones, so a partly applied list would
    // show in the checks below.
    const std::string later = rateList({record("US", "USD", "9.99")}, "12.01.2014 12:00");

    // Keeps five characters of the end tag, "</val". The parser has then read the time and the
    // whole dollar record before it meets the error.
    const std::string truncated = later.substr(0, later.find("</valutakurs>") + 5);
    // The time is well formed and comes first, and the error is the mismatched end tag after it. A
    // time stored as soon as it was read would be caught here.
    const std::string malformed = "<kursliste><oppdatert>12.01.2014 12:00</oppdatert><valutakurs><isokode>US</kode>";
    for (const auto& broken : {truncated, malformed, std::string(), std::string("not xml at all")}) {
        // A new capture for each list, so a message from an earlier round cannot satisfy the
        // check.
        core::LogCapture log;
        EXPECT_FALSE(parseOnThread(broken)) << broken;
        EXPECT_TRUE(log.contains("APCurrencyParser: Unable to parse data. (Error code ")) << broken;
        EXPECT_EQ(BizCurrency::currencyFromISO("US")->medianCurrency(), dec("6.15"));
        EXPECT_EQ(isos().size(), 5u);
        EXPECT_EQ(BizCurrencyUpdater::sharedInstance()->getLastUpdated(), storedTime);
    }
}

TEST_F(ParserTest, AFailedSaveFailsTheParseAndKeepsTheListTime) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    const auto storedTime = BizCurrencyUpdater::sharedInstance()->getLastUpdated();
    // The store refuses every change of a currency, as a full disk would.
    sqlite3* db = nullptr;
    // A second connection to the file the store uses, opened just to plant the trigger.
    ASSERT_EQ(sqlite3_open((core::FileManager::documentsDirectory() + "/VuzoRedDefault.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON APCurrency BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    // The trigger lives in the database file and stays in force after this connection is closed.
    sqlite3_close(db);

    core::LogCapture log;
    EXPECT_FALSE(parseOnThread(rateList({record("US", "USD", "9.99")}, "12.01.2014 12:00")));
    EXPECT_TRUE(log.contains("APCoreData: Unresolved error during merge: "));
    // The list time may change after a successful save but not before. Otherwise the old rates
    // would be shown with the time of a list that was not stored.
    EXPECT_EQ(BizCurrencyUpdater::sharedInstance()->getLastUpdated(), storedTime);
    EXPECT_EQ(BizCurrency::currencyFromISO("US")->medianCurrency(), dec("6.15"));
}

TEST_F(ParserTest, UnreadableListTimeRemovesTheStoredOne) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    ASSERT_TRUE(parseOnThread(rateList({record("US", "USD", "6.1")}, "tomorrow")));
    // The parse still succeeds and saves its rates. The old time is removed, because it would
    // describe rates that have been replaced.
    EXPECT_FALSE(BizCurrencyUpdater::sharedInstance()->getLastUpdated().has_value());
    // Unreadable numbers keep the record, as not-a-number values.
    ASSERT_TRUE(parseOnThread(rateList({record("US", "USD", "6,1")})));
    // A comma is not accepted as the decimal sign, so "6,1" becomes not-a-number. That differs
    // from a rate of zero, which drops the record.
    EXPECT_TRUE(BizCurrency::currencyFromISO("US")->medianCurrency()->isNaN());
}

TEST_F(ParserTest, ACancelledParseSavesNothing) {
    ASSERT_TRUE(parseOnThread(fixtureText()));
    // -1 means still running, and 0 and 1 are the parser's answer, so the wait below can tell a
    // failed parse from an unfinished one.
    std::atomic<int> outcome{-1};
    auto thread = core::Thread::detach("APParseController", [&outcome] {
        // A thread is cancelled here through its own current() object, so the call has to run
        // inside the new thread, ahead of the parse.
        core::Thread::current()->cancel();
        auto parser = std::make_shared<APCurrencyParser>();
        outcome = parser->boolByParsingData(bytes(rateList({record("DK", "DKK", "120")}))) ? 1 : 0;
    });
    ASSERT_TRUE(testsupport::runPassingSleeps([&] { return outcome >= 0; }, 20.0));
    EXPECT_EQ(outcome, 0);
    // Lets work queued for the main thread finish first, so a save that did slip through would be
    // visible to the checks.
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(isos().size(), 5u);
    EXPECT_EQ(BizCurrency::currencyFromISO("DK"), nullptr);
}

}  // namespace
}  // namespace currencytest

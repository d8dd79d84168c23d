/*
 * Tests the list of currency pairs against a real store: the fixture saves three pairs, each from
 * a foreign currency to the Norwegian krone, and open() puts the list on screen. Changes then
 * reach the list by four roads: edits of stored objects, the updater's finish notification, the
 * callback of the exchange type picker, and a parsed rate list. The store's changes arrive only
 * once the driver has run until idle, so those tests run it before reading rows. Names and rates
 * are read from the cells, so the tests check what is drawn, not what is stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CurrencyScreenFixture.h"
#include "currency-and-locations/AICurrencyCell.h"
#include "currency-and-locations/AICurrencyEditListViewController.h"
#include "currency-and-locations/AICurrencyListViewController.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace currencytest {
namespace {

class CurrencyListTest : public ::testing::Test, protected CurrencyScreenTest {
protected:
    // currencies is filled before this body runs; index 0 is the Norwegian krone, then come euro,
    // US dollar and Swedish krona. The order in which the pairs are stored here is the row order
    // that the tests expect.
    CurrencyListTest() {
        storePair(currencies[1], currencies[0]);
        storePair(currencies[2], currencies[0]);
        storePair(currencies[3], currencies[0]);
        BizCurrency::save();
    }
    void open() { show(list); }
    ui::TableView& table() { return *list->currencyTableView(); }
    // Lays the table out first, so that a pending reload or row change is in place before the cell
    // is fetched. The result is null if the row has no cell or one of another type.
    std::shared_ptr<AICurrencyCell> cell(std::size_t row) {
        table().layoutIfNeeded();
        return std::dynamic_pointer_cast<AICurrencyCell>(table().cellForRowAtIndexPath({0, row}));
    }
    std::vector<std::string> names() {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < table().numberOfRowsInSection(0); ++row) shown.push_back(cell(row)->name()->text());
        return shown;
    }
    std::vector<std::string> rates() {
        std::vector<std::string> shown;
        for (std::size_t row = 0; row < table().numberOfRowsInSection(0); ++row) shown.push_back(cell(row)->median()->text());
        return shown;
    }

    std::vector<std::shared_ptr<APCurrency>> currencies = storeFourCurrencies();
    std::shared_ptr<AICurrencyListViewController> list = std::make_shared<AICurrencyListViewController>();
};

TEST_F(CurrencyListTest, RowsShowEachPairsUnitRateAndCurrencies) {
    auto dane = storeCurrency({"DK", "DKK", "100", "850", nullptr, nullptr, nullptr, 50});
    // The two nulls are the note prices. The selected type is buying notes, so this row shows a
    // dash although transfer prices exist; the rate does not fall back to them.
    auto swiss = storeCurrency({"CH", "CHF", "1", nullptr, nullptr, "6.90", "6.70", 40});  // no note rates
    storePair(dane, currencies[0]);
    storePair(swiss, currencies[0]);
    BizCurrency::save();
    open();
    EXPECT_EQ(names(), (std::vector<std::string>{"Euro", "US dollar", "Swedish krona", "Danish krone", "Swiss franc"}));
    EXPECT_EQ(rates(), (std::vector<std::string>{"8.650", "6.400", "100.500", "850.000", "-"}));
    EXPECT_EQ(cell(3)->unit()->text(), "100");
    EXPECT_EQ(cell(0)->unit()->text(), "1");
    EXPECT_EQ(cell(0)->name2()->text(), "Norwegian krone");
    EXPECT_NE(cell(0)->flagImage(), nullptr);
    EXPECT_NE(cell(0)->flagNorway(), nullptr);
    // Rows alternate between the white and the grey background.
    auto background = [&](std::size_t row) {
        return std::dynamic_pointer_cast<ui::ImageView>(cell(row)->backgroundView())->image();
    };
    EXPECT_EQ(background(0), ui::NamedImages::image("TuvWhiteCellBkg.png"));
    EXPECT_EQ(background(1), ui::NamedImages::image("TuvGrayCellBkg.png"));
    EXPECT_EQ(background(2), ui::NamedImages::image("TuvWhiteCellBkg.png"));
    // rfind with start position 0 matches only at the very beginning, so this is a prefix test.
    // The rest of the line is left unchecked.
    EXPECT_EQ(list->statusLabel()->text().rfind("Notes, buy · rates of ", 0), 0u);
}

TEST_F(CurrencyListTest, OpensEditingAndTheButtonSlidesTheArrowsOut) {
    open();
    EXPECT_TRUE(list->isEditingTable());
    EXPECT_EQ(list->editButton()->currentTitle(), "Done");
    EXPECT_FALSE(cell(0)->arrowIsOutsideCell());
    // In editing mode the arrow stands at x = 300 and the flag at 258. Outside it both lie 20
    // points further right, at 320 and 278, which puts the arrow just past the right edge.
    EXPECT_EQ(cell(0)->moreArrow()->frame().x(), 300);
    EXPECT_EQ(cell(0)->norwayFlag()->frame().x(), 258);
    EXPECT_EQ(cell(0)->selectionStyle(), ui::TableViewCellSelectionStyle::Blue);

    ui::Button sender;
    list->didPressEditButton(sender);
    EXPECT_EQ(list->editButton()->currentTitle(), "Edit");
    EXPECT_TRUE(cell(0)->arrowIsOutsideCell());
    // After 0.1 s the slide is still under way, so the arrow is somewhere between 300 and 320. The
    // next step brings the total to 0.25 s, by which time it has arrived. presentationFrame() is
    // read because it follows the animation.
    driver.advance(0.1);
    EXPECT_GT(cell(0)->moreArrow()->presentationFrame().x(), 300);  // halfway out
    EXPECT_LT(cell(0)->moreArrow()->presentationFrame().x(), 320);
    driver.advance(0.15);
    EXPECT_EQ(cell(0)->moreArrow()->presentationFrame().x(), 320);
    EXPECT_EQ(cell(0)->norwayFlag()->frame().x(), 278);
    EXPECT_EQ(cell(0)->selectionStyle(), ui::TableViewCellSelectionStyle::None);

    // Outside the editing mode a tap opens nothing; in it, the pair editor.
    auto navigation = list->navigationController();
    table().selectRowByUser({0, 1});
    driver.finishAnimations();
    EXPECT_EQ(navigation->topViewController(), list);
    list->didPressEditButton(sender);
    table().selectRowByUser({0, 1});
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AICurrencyEditListViewController>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    // Row 1 holds the second pair stored by the fixture, the one from the US dollar.
    EXPECT_EQ(editor->currencyExchange()->fromCurrency(), currencies[2]);
}

TEST_F(CurrencyListTest, StoreChangesBecomeRowChanges) {
    open();
    ASSERT_EQ(table().numberOfRowsInSection(0), 3u);
    auto dane = storeCurrency({"DK", "DKK", "100", "116", nullptr, nullptr, nullptr, 50});
    // The test does not call save() after this; running the driver until idle is enough for the
    // list to pick up the new pair, which lands in the last row.
    auto inserted = storePair(dane, currencies[0]);
    driver.runUntilIdle();
    EXPECT_EQ(names(), (std::vector<std::string>{"Euro", "US dollar", "Swedish krona", "Danish krone"}));

    // An update of a pair redraws its row.
    inserted->setToCurrency(currencies[1]);
    driver.runUntilIdle();
    EXPECT_EQ(cell(3)->name2()->text(), "Euro");
    // 100 kroner cost 116 Norwegian kroner and one euro costs 8.65, so the cross rate is 116 /
    // 8.65 = 13.4104, shown with three decimals as 13.410.
    EXPECT_EQ(cell(3)->median()->text(), "13.410");  // 100 kroner in euro

    // A pair that moves redraws the table in the new order.
    inserted->setPriority(99);
    driver.runUntilIdle();
    EXPECT_EQ(names(), (std::vector<std::string>{"Danish krone", "Euro", "US dollar", "Swedish krona"}));

    BizCurrency::deleteCurrencyExchange(inserted);
    driver.runUntilIdle();
    EXPECT_EQ(names(), (std::vector<std::string>{"Euro", "US dollar", "Swedish krona"}));
}

TEST_F(CurrencyListTest, AFinishedRateUpdateRedrawsTheRates) {
    open();
    // Buying notes is seen from the customer's side, so the row shows the price at which the bank
    // sells cash. Changing any other price would leave this row as it was.
    currencies[1]->setCashSellPrice(*core::Decimal::fromString("9.10"));
    FakeCurrencyUpdater::postFinish();
    EXPECT_EQ(cell(0)->median()->text(), "9.100");
}

TEST_F(CurrencyListTest, AnotherExchangeTypeRedrawsEveryRateAndTheStatusLine) {
    open();
    BizCurrency::setSelectedCurrencyExchangeType(BizCurrency::kCurrencyExchangeTypeTransferSell);
    // Stands in for the picker's own call: the type is stored first and the delegate told
    // afterwards, the same order the picker keeps. All three rows must change, since each reads
    // the one shared type.
    list->didCloseCurrencyExchangeTypePicker();
    EXPECT_EQ(rates(), (std::vector<std::string>{"8.200", "6.050", "93.100"}));
    EXPECT_EQ(list->statusLabel()->text().rfind("Transfer, sell · ", 0), 0u);
}

TEST_F(CurrencyListTest, APairGivenAnotherFromCurrencySurvivesTheNextRateList) {
    // The franc is stored without a pair, so it can be chosen in the editor but adds no row to the
    // list.
    auto swiss = storeCurrency({"CH", "CHF", "1", "7.15", "6.45", "6.90", "6.70", 40});
    BizCurrency::save();
    open();
    table().selectRowByUser({0, 2});  // the krona's pair
    driver.finishAnimations();
    auto editor = std::dynamic_pointer_cast<AICurrencyEditListViewController>(list->navigationController()->topViewController());
    ASSERT_NE(editor, nullptr);
    // The first row of the editor opens the picker for the from currency, with the pair's present
    // one preselected.
    editor->baseTableView()->selectRowByUser({0, 0});
    driver.finishAnimations();
    auto picker = std::dynamic_pointer_cast<AIReceiptCurrencyPickerViewController>(list->navigationController()->topViewController());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->screenTitle(), "From currency");
    EXPECT_EQ(picker->selectedCurrency(), currencies[3]);

    // Calls the editor as the picker's delegate would, without tapping a row in the picker, so the
    // picker stays on top of the stack.
    editor->didSelectCurrency(swiss);
    driver.runUntilIdle();
    auto pair = editor->currencyExchange();
    EXPECT_EQ(pair->fromCurrency(), swiss);
    // The pair still remembers the country code it was created with, although its from currency is
    // now the franc.
    EXPECT_EQ(pair->originalFromISO(), "SE");
    EXPECT_EQ(names(), (std::vector<std::string>{"Euro", "US dollar", "Swiss franc"}));

    // The next list has no krona: the default pairs of leftover currencies go, the user's pair stays.
    ASSERT_TRUE(parseOnThread(rateList({record("EU", "EUR", "8.30"), record("US", "USD", "6.15"), record("CH", "CHF", "6.80")})));
    driver.runUntilIdle();
    EXPECT_EQ(pair->fromCurrency()->currencyCode(), "CHF");
    EXPECT_FALSE(pair->isDeleted());
    // The names are searched, not compared as a whole, so the test fixes neither the order nor
    // which other pairs the new list brings.
    std::vector<std::string> shown = names();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Swiss franc"), shown.end());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Swedish krona"), 0);
}

}  // namespace
}  // namespace currencytest

/*
 * Runs receipts, tags, persons and settlements through a test store and checks the fetches, the
 * deletion rules, the two-way relationships and the derived values. Objects are made through the
 * BizReceipt factories and the fixture's helpers, and the outlays among them already carry their
 * shares. One test needs the launch hooks, since removing a person from every settlement works
 * through an installed callback, which TearDown clears again.
 */
#include <gtest/gtest.h>

#include "ExpenseStoreTest.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/UserDefaults.h"
#include "expenses/APImage.h"
#include "expenses/APTag.h"
#include "expenses/BizImage.h"
#include "expenses/BizTransaction.h"
#include "expenses/ExpensesLaunchHooks.h"

namespace {

using expensestest::dec;
using expensestest::ExpenseStoreTest;

// Sorting makes the comparisons independent of fetch order, so a test of the order itself must
// look at the fetched list directly. A failed fetch gives a marker text and cannot be mistaken for
// an empty result.
std::vector<std::string> titles(const std::optional<BizReceipt::Receipts>& receipts) {
    std::vector<std::string> result;
    if (!receipts) return {"(failed)"};
    for (const auto& receipt : *receipts) result.push_back(receipt->title().value_or("-"));
    std::sort(result.begin(), result.end());
    return result;
}

class BizReceiptTest : public ExpenseStoreTest {
protected:
    void TearDown() override {
        // The callback is set on the class, not on an object, so it would otherwise stay in place
        // for the next test.
        BizPerson::setSettlementRemoval(nullptr);
        ExpenseStoreTest::TearDown();
    }
    static std::shared_ptr<APReceipt> gallery(const std::string& title, int source = 1) {
        auto receipt = BizReceipt::receipt();
        receipt->setTitle(title);
        receipt->setSourceEnum(source);
        return receipt;
    }
};

TEST_F(BizReceiptTest, FirstUseFlagsAnswerYesOnceEverAndAreStored) {
    for (auto [ask, key] : {std::pair{&BizReceipt::isFirstTimeOpeningReceiptGallery, BizReceipt::kReceiptGalleryShownKey},
                            std::pair{&BizReceipt::isFirstTimeOpeningSettlement, BizReceipt::kSettlementShownKey}}) {
        SCOPED_TRACE(key);
        // Asking also sets the flag, which is why the same call answers differently the second
        // time.
        EXPECT_TRUE(ask());
        EXPECT_FALSE(ask());
        // A second object on the same path has to read what was stored, so it does not depend on
        // values held by the standard object.
        core::UserDefaults stored(core::UserDefaults::standard()->path());
        EXPECT_TRUE(stored.boolForKey(key)) << "written out, so it holds after a restart";
    }
}

TEST_F(BizReceiptTest, FetchesFindTheReceiptsTheirPredicatesDescribe) {
    auto kari = storedPerson("Kari"), ola = storedPerson("Ola");
    // The owner is the person used when a creditor fetch is given no person.
    kari->setIsOwner(true);
    auto trip = settlementOf({kari, ola});
    auto other = settlementOf({kari, ola}, "Other");
    auto tag = BizReceipt::tag();
    tag->setTitle("Food");

    // This is the one receipt with a tag, and it is made before Apples, which matters for the
    // order check below.
    auto bread = BizReceipt::receiptWithTag(tag);
    bread->setTitle("Bread");
    bread->setSourceEnum(1);
    gallery("Apples");
    gallery("Scan", 2);
    auto loose = BizReceipt::receipt();
    loose->setTitle("Loose");
    outlay(trip, "10", kari, {kari, ola}, "Taxi");
    outlay(trip, "20", ola, {kari}, "Hotel");
    outlay(trip, "30", nullptr, {ola}, "Unpaid");
    outlay(other, "40", kari, {ola}, "Ferry");
    // The fetches below would prove little if the save had failed, so the test stops here in that
    // case.
    ASSERT_TRUE(save());

    EXPECT_EQ(titles(BizReceipt::receipts()).size(), 8u);
    EXPECT_EQ(titles(BizReceipt::receiptsWithoutTag()),
              (std::vector<std::string>{"Apples", "Ferry", "Hotel", "Loose", "Scan", "Taxi", "Unpaid"}));
    auto fromGallery = BizReceipt::receiptsWithSource(1);
    ASSERT_TRUE(fromGallery);
    ASSERT_EQ(fromGallery->size(), 2u);
    // Apples was made after Bread, so its place at the front comes from sorting by title.
    EXPECT_EQ(fromGallery->front()->title(), "Apples") << "by title";
    // Having either a creditor or a debtor is enough to be left out: Unpaid has no creditor, but
    // Ola is its debtor.
    EXPECT_EQ(titles(BizReceipt::receiptsWithoutPersons()), (std::vector<std::string>{"Apples", "Bread", "Loose", "Scan"}));
    // Unpaid belongs to the given settlement and has no creditor, so it joins the receipts that
    // have no settlement. Taxi and Hotel drop out because someone paid them.
    EXPECT_EQ(titles(BizReceipt::receiptsWithNoCreditorAndWithoutSettlementOrWithSettlement(trip)),
              (std::vector<std::string>{"Apples", "Bread", "Loose", "Scan", "Unpaid"}));
    EXPECT_EQ(titles(BizReceipt::receiptsFromSettlementForCreditor(trip, ola)), (std::vector<std::string>{"Hotel"}));
    EXPECT_EQ(titles(BizReceipt::receiptsFromSettlementForCreditor(trip, nullptr)), (std::vector<std::string>{"Taxi"}))
        << "the owner stands in";
    // Hotel has Kari as its sole debtor, and Ferry, which Ola does share, belongs to the other
    // settlement.
    EXPECT_EQ(titles(BizReceipt::receiptsFromSettlementWherePersonIsDebtor(trip, ola)),
              (std::vector<std::string>{"Taxi", "Unpaid"}));
    auto tags = BizReceipt::tags();
    ASSERT_TRUE(tags);
    EXPECT_EQ(tags->size(), 1u);
}

TEST_F(BizReceiptTest, DeletingATagKeepsItsReceiptsAndDeletingAReceiptTakesItsShares) {
    auto tag = BizReceipt::tag();
    auto first = BizReceipt::receiptWithTag(tag), second = BizReceipt::receiptWithTag(tag);
    ASSERT_EQ(tag->receipts().size(), 2u);
    // The tag is removed from both receipts, which themselves stay stored and are counted again at
    // the end.
    BizReceipt::deleteTag(tag);
    EXPECT_TRUE(tag->isDeleted());
    EXPECT_FALSE(first->isDeleted());
    EXPECT_TRUE(first->tags().empty());
    EXPECT_TRUE(second->tags().empty());

    auto a = storedPerson("A"), b = storedPerson("B");
    auto receipt = outlay(settlementOf({a, b}), "10", a, {a, b});
    auto image = BizImage::image();
    image->setImageFull(core::Data{1});
    receipt->setImage(image);
    ASSERT_EQ(storedTransactionCount(), 2u);
    BizReceipt::deleteReceipt(receipt);
    EXPECT_EQ(storedTransactionCount(), 0u);
    // The shares must also disappear from the person's side, not just from the store.
    EXPECT_TRUE(a->transactions().empty());
    EXPECT_FALSE(APCoreData::sharedInstance()->managedObjectContext()->hasChanges()) << "saved";
    // The two receipts that lost their tag are the ones left.
    EXPECT_EQ(titles(BizReceipt::receipts()).size(), 2u);
}

TEST_F(BizReceiptTest, RelationshipsKeepTheirInversesAndADeletedPersonLeavesNoDanglingSide) {
    auto a = storedPerson("A"), b = storedPerson("B");
    auto settlement = settlementOf({a, b});
    // Persons were put into the settlement, and the settlement must now be visible from the person
    // as well. The checks below do the same for creditor, debtor and receipt.
    EXPECT_EQ(a->settlements().size(), 1u);
    auto receipt = outlay(settlement, "10", a, {a, b});
    EXPECT_EQ(a->credits().size(), 1u);
    EXPECT_EQ(b->debits().size(), 1u);
    EXPECT_EQ(receipt->settlement(), settlement);
    EXPECT_EQ(settlement->receipts().size(), 1u);
    auto shares = BizTransaction::transactionsForReceipt(receipt, b);
    ASSERT_TRUE(shares);
    ASSERT_EQ(shares->size(), 1u);
    // 10 divided between two debtors leaves b owing 5.
    EXPECT_EQ(shares->front()->amount(), dec("-5"));
    EXPECT_EQ(shares->front()->receipt(), receipt);

    // Here a is creditor, debtor and member of the settlement at once, so one deletion has to
    // clear a single reference and two lists.
    APCoreData::sharedInstance()->managedObjectContext()->deleteObject(a);
    EXPECT_EQ(receipt->creditor(), nullptr);
    EXPECT_EQ(receipt->debtors(), (std::vector<std::shared_ptr<APPerson>>{b}));
    EXPECT_EQ(settlement->persons(), (std::vector<std::shared_ptr<APPerson>>{b}));
    EXPECT_TRUE(save());
}

TEST_F(BizReceiptTest, TotalAndCurrencyNameAreDerived) {
    auto a = storedPerson("A");
    auto settlement = settlementOf({a});
    EXPECT_EQ(settlement->totalAmount(), dec("0"));
    outlay(settlement, "100", a, {a});
    outlay(settlement, "50.50", a, {a});
    BizReceipt::receipt()->setSettlement(settlement);  // a new outlay has no amount yet
    // The receipt without an amount adds nothing: 100 + 50.50 + 0.
    EXPECT_EQ(settlement->totalAmount(), dec("150.50"));

    auto receipt = BizReceipt::receipt();
    struct Case {
        std::optional<std::string> code;
        std::string name;
    };
    // The text key is built from the first two letters in upper case, so usd looks up
    // US-currencyName. A code too short for that is returned as it is, and no code gives an empty
    // name.
    for (const auto& c : std::vector<Case>{{"usd", rmLocalizedString("US-currencyName")},
                                           {"SEK", rmLocalizedString("SE-currencyName")},
                                           {"X", "X"},
                                           {std::nullopt, ""}}) {
        receipt->setForeignCurrency(c.code);
        EXPECT_EQ(receipt->localizedForeignCurrencyName(), c.name) << c.code.value_or("none");
    }
    EXPECT_EQ(receipt->localizedCurrencyNameForISO("eu"), rmLocalizedString("EU-currencyName"));
}

TEST_F(BizReceiptTest, RemovingAPersonFromAllSettlementsGoesThroughTheSettlementCode) {
    // This must come before the removal below, which relies on the callback installed here.
    ExpensesLaunchHooks::install();
    auto a = storedPerson("A"), b = storedPerson("B");
    auto first = settlementOf({a, b}), second = settlementOf({a, b});
    auto paidByB = outlay(first, "10", b, {a, b});
    auto sharedByB = outlay(second, "30", a, {a, b});
    // In the first settlement b paid, so that outlay is deleted. In the second b just shared, so
    // the outlay stays and is split again with a as both creditor and sole debtor, which leaves no
    // shares.
    BizPerson::removePersonFromAllSettlements(b);
    EXPECT_TRUE(b->settlements().empty());
    EXPECT_TRUE(paidByB->isDeleted());
    EXPECT_TRUE(sharedByB->transactions().empty()) << "the payer alone is left";
    EXPECT_EQ(first->persons(), (std::vector<std::shared_ptr<APPerson>>{a}));
    EXPECT_EQ(second->persons(), (std::vector<std::shared_ptr<APPerson>>{a}));
}

}  // namespace

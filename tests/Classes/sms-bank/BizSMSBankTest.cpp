/*
 * Exercises the accounts, persons and form rows behind the SMS bank forms through BizSMSBank's
 * static queries, on the store the fixture provides. Most tests call launch() first, which fills
 * an empty store with the default accounts and rows, then add own accounts or friends and read
 * everything back. Where a test launches twice, save() comes in between, so the second launch
 * meets stored records. The last test instead puts a store of an older model on disk and checks
 * what the migration leaves before repairAtLaunch() completes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "SMSBankStoreTest.h"
#include "core/FileManager.h"
#include "core/UserDefaults.h"
#include "support/OlderModelStore.h"

namespace {

using smsbanktest::SMSBankStoreTest;

class BizSMSBankTest : public SMSBankStoreTest {};

TEST_F(BizSMSBankTest, FirstLaunchOnAnEmptyStoreMakesThePredefinedAccountsAndTheNineteenRows) {
    launch();
    auto accounts = BizSMSBank::allAccounts();
    ASSERT_EQ(accounts.size(), 2u);
    // A set, so the check does not depend on the order in which allAccounts() returns the records.
    std::set<std::tuple<std::string, std::string, int>> found;
    for (const auto& account : accounts) {
        found.insert({account->accountName().value_or(""), account->accountNumber().value_or(""), account->sortPosition()});
        EXPECT_TRUE(account->isPreDefined());
    }
    EXPECT_EQ(found, (std::set<std::tuple<std::string, std::string, int>>{{"SMSBankPrimaryAccount", "123", 0},
                                                                         {"SMSBankAllAccount", "123", 1}}));

    auto rows = BizSMSBank::allBankTableCells();
    ASSERT_EQ(rows.size(), 19u);
    // Two rows on the same form and position would collapse into one pair, so 19 pairs from 19
    // rows prove that no place is filled twice.
    std::set<std::pair<int, int>> places;
    for (const auto& one : rows) {
        places.insert({one->wallView(), one->tablePosition()});
        EXPECT_FALSE(one->cellAmount() || one->cellMessage() || one->cellAccountNo());
        EXPECT_FALSE(one->person());
        // Only a row of the balance form may start with an account; the block after the loop
        // checks which one it gets.
        if (one->wallView() != SMSBankFormBalance) {
            EXPECT_FALSE(one->account()) << one->wallView();
        }
    }
    EXPECT_EQ(places.size(), 19u) << "each form position once";
    auto balance = row(SMSBankFormBalance, 0);
    ASSERT_TRUE(balance && balance->account());
    EXPECT_EQ(balance->account()->accountName(), "SMSBankPrimaryAccount");
    EXPECT_EQ(balance->cellType(), SMSBankRowKindAccount);
    // A row without a description keeps none; the Baltic forms share their keys.
    EXPECT_EQ(row(SMSBankFormMax500, 1)->cellDescription(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormBalticDebitList, 1)->cellTitle(), "SMSBankLithuanianBalancePasswordTitleKey");
    EXPECT_EQ(row(SMSBankFormBalticDebitList, 1)->cellType(), SMSBankRowKindPassword);
}

// The predefined pair is made only when the store holds no account at all. One saved own account
// is enough to hold it back, so the count stays at 1 and the balance row has to fall back on that
// account instead of the missing primary one.
TEST_F(BizSMSBankTest, ALaunchWithOnlyOwnAccountsAddsNoPredefinedOneAndTheBalanceRowTakesAnOwnAccount) {
    ownAccount("Lønn");
    ASSERT_TRUE(save());
    launch();
    auto accounts = BizSMSBank::allAccounts();
    ASSERT_EQ(accounts.size(), 1u);
    EXPECT_EQ(row(SMSBankFormBalance, 0)->account(), accounts.front());
}

TEST_F(BizSMSBankTest, ARelaunchClearsWhatWasTypedAndChosenButKeepsAccountsAndFriends) {
    launch();
    auto person = smsFriend("kari");
    auto account = ownAccount("Sparing");
    row(SMSBankFormMax500, 0)->setCellAccountNo(std::string("12345678901"));
    row(SMSBankFormMax500, 1)->setCellAmount(std::string("250"));
    row(SMSBankFormPay, 2)->setCellMessage(std::string("Pizza"));
    row(SMSBankFormPay, 0)->setPerson(person);
    row(SMSBankFormTransaction, 0)->setAccount(account);
    // Saved before the second launch, so the empty rows found afterwards show that the launch
    // cleared them, not that the values never reached the store.
    ASSERT_TRUE(save());

    launch();
    EXPECT_EQ(BizSMSBank::allBankTableCells().size(), 19u);
    EXPECT_EQ(row(SMSBankFormMax500, 0)->cellAccountNo(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormMax500, 1)->cellAmount(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormPay, 2)->cellMessage(), std::nullopt);
    EXPECT_EQ(row(SMSBankFormPay, 0)->person(), nullptr);
    EXPECT_EQ(row(SMSBankFormTransaction, 0)->account(), nullptr);
    // The two predefined accounts plus "Sparing": a relaunch finds accounts already there and adds
    // no second pair. Likewise the row count above stays at 19 and does not grow to 38.
    EXPECT_EQ(BizSMSBank::allAccounts().size(), 3u);
    EXPECT_EQ(BizSMSBank::firstPersonWithSMSName()->nickName(), "kari");
}

// shouldLoadDefaultData() has to go by the pending state of the context, not by what was last
// saved. The deleted rows stop counting at once, and the row that bankTableCell() inserts as a
// side effect counts at once, although neither change is saved here.
TEST_F(BizSMSBankTest, RowsDeletedButNotSavedNoLongerCount) {
    launch();
    BizSMSBank::cleanupSMSBankTableCells();
    EXPECT_TRUE(BizSMSBank::shouldLoadDefaultData());
    BizSMSBank::bankTableCell();
    EXPECT_FALSE(BizSMSBank::shouldLoadDefaultData()) << "an unsaved new row counts";
}

// The index runs over own accounts only, sorted by name. The store holds four accounts here, but
// the predefined two are skipped, so "Brukskonto" is 0 although it was added after "Sparing", and
// 2 is already past the end.
TEST_F(BizSMSBankTest, OwnAccountsByPositionInNameOrder) {
    launch();
    ownAccount("Sparing");
    ownAccount("Brukskonto");
    EXPECT_EQ(BizSMSBank::accountAtPossition(0)->accountName(), "Brukskonto");
    EXPECT_EQ(BizSMSBank::accountAtPossition(1)->accountName(), "Sparing");
    EXPECT_EQ(BizSMSBank::accountAtPossition(2), nullptr);
    // A negative index gives null just as one past the end does, so callers must check the result
    // before using it.
    EXPECT_EQ(BizSMSBank::accountAtPossition(-1), nullptr);
}

// Index 1 is null although the store holds three accounts, because the two predefined ones do not
// count. A transfer form then has no default to-account.
TEST_F(BizSMSBankTest, WithASingleOwnAccountThereIsNoSecond) {
    launch();
    ownAccount("Sparing");
    EXPECT_NE(BizSMSBank::accountAtPossition(0), nullptr);
    EXPECT_EQ(BizSMSBank::accountAtPossition(1), nullptr);
}

// No launch is needed, since persons do not depend on the default data. "zoe" is stored before
// "anna" but comes second, so the result is sorted, and firstPersonWithSMSName() agrees with the
// head of that list. An empty nickname is treated like a missing one.
TEST_F(BizSMSBankTest, SMSFriendsAreThePersonsWithANonEmptySMSName) {
    smsFriend("zoe", "Zoe");
    smsFriend("", "Empty");
    storedPerson("Nobody");
    smsFriend("anna", "Anna");
    auto controller = BizSMSBank::fetchedResultsControllerForPersonWithPredicate(
        BizSMSBank::predicate(BizSMSBank::kSMSFriendPredicate));
    // fetchedObjects() is read only after performFetch() has succeeded; the controller is tested
    // first because the same expression calls it.
    ASSERT_TRUE(controller && controller->performFetch().ok());
    std::vector<std::string> names;
    for (const auto& object : controller->fetchedObjects())
        names.push_back(std::dynamic_pointer_cast<APPerson>(object)->nickName().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"anna", "zoe"}));
    EXPECT_EQ(BizSMSBank::firstPersonWithSMSName()->nickName(), "anna");
}

TEST_F(BizSMSBankTest, AccountsListByPositionThenName) {
    launch();
    ownAccount("B");
    ownAccount("A");
    // Passing nullopt applies no filter, so the predefined accounts are listed too. They lead with
    // positions 0 and 1, and "A" comes before "B" although it was added later, so the name decides
    // among the own accounts.
    auto controller = BizSMSBank::fetchedResultsControllerForAccountWithPredicate(std::nullopt);
    ASSERT_TRUE(controller && controller->performFetch().ok());
    std::vector<std::string> names;
    for (const auto& object : controller->fetchedObjects())
        names.push_back(std::dynamic_pointer_cast<APAccount>(object)->accountName().value_or(""));
    EXPECT_EQ(names, (std::vector<std::string>{"SMSBankPrimaryAccount", "SMSBankAllAccount", "A", "B"}));
}

TEST_F(BizSMSBankTest, AnAccountLeftWithoutANameIsDroppedAtLaunch) {
    launch();
    // Inserts an account and leaves its name unset; the returned record is not needed.
    BizSMSBank::account();  // as a store kept by an editor that never saved a name
    ownAccount("Sparing");
    ASSERT_TRUE(save());
    launch();
    std::vector<std::string> names;
    for (const auto& account : BizSMSBank::allAccounts()) names.push_back(account->accountName().value_or(""));
    // Sorted here because the order of allAccounts() is not part of this check. Byte order puts
    // "SMSBank..." before "Sparing", as 'M' is less than 'p'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"SMSBankAllAccount", "SMSBankPrimaryAccount", "Sparing"}));
}

TEST_F(BizSMSBankTest, TheOverviewNameIsKeptInTheDefaults) {
    BizSMSBank::saveSelectedSMSBankOverviewNameKey("SMSBankOverviewInvoiceTitleKey");
    EXPECT_EQ(BizSMSBank::loadSelectedSMSBankOverviewNameKey(), "SMSBankOverviewInvoiceTitleKey");
    // Read directly from the defaults as well, which ties the stored value to kOverviewNameKey; a
    // round trip through BizSMSBank alone would pass with another key.
    EXPECT_EQ(core::UserDefaults::standard()->stringForKey(BizSMSBank::kOverviewNameKey), "SMSBankOverviewInvoiceTitleKey");
}

// A store the app wrote with the previous model: a person who is an SMS friend, an account
// record and form rows.
void writeVersionTwoStore(const std::string& path) {
    std::string why;
    auto context = testsupport::olderModelStore(2, path, why);
    // A failed ASSERT returns from this helper only, not from the test that called it; the reason
    // is in why.
    ASSERT_TRUE(context) << why;
    auto person = context->insertNewObject("APPerson");
    person->setValueForKey("firstName", core::Value("Kari"));
    person->setValueForKey("nickName", core::Value("kari"));
    auto settlement = context->insertNewObject("APSettlement");
    settlement->setValueForKey("title", core::Value("Trip"));
    person->addObjectForKey("settlements", settlement);
    // Only the first row is linked to the person, so the migration must remove free rows as well
    // as a row that a person still refers to.
    for (int i = 0; i < 3; ++i) {
        auto old = context->insertNewObject("APBankTableCell");
        if (i == 0) old->setObjectForKey("person", person);
    }
    context->insertNewObject("APAccount");
    auto saved = context->save();
    ASSERT_TRUE(saved) << testsupport::errorText(saved);
}

TEST_F(BizSMSBankTest, AMigratedStoreKeepsItsRecordsLosesItsRowsAndTheLaunchRecreatesThem) {
    // The old file must lie under the default store name before resetStores(), so that the next
    // query opens and migrates it.
    writeVersionTwoStore(core::FileManager::documentsDirectory() + "/" + APCoreData::kDefaultStoreFileName);
    resetStores();
    EXPECT_TRUE(BizSMSBank::allBankTableCells().empty()) << "no row survives the migration";
    auto kari = BizSMSBank::firstPersonWithSMSName();
    ASSERT_NE(kari, nullptr);
    EXPECT_EQ(kari->firstName(), "Kari");
    EXPECT_EQ(kari->settlements().size(), 1u);
    EXPECT_TRUE(kari->bankTableCell().empty());

    // The checks above run before this call, so they show what the migration alone leaves. The
    // repair then finds no rows and makes all nineteen.
    BizSMSBank::repairAtLaunch();
    EXPECT_EQ(BizSMSBank::allBankTableCells().size(), 19u);
    // The old account record had no name; the two predefined entries take its place.
    EXPECT_EQ(BizSMSBank::allAccounts().size(), 2u);
}

}  // namespace

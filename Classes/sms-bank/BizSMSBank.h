#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persons/APPerson.h"
#include "sms-bank/APAccount.h"
#include "sms-bank/APBankTableCell.h"
#include "store/FetchedResultsController.h"
#include "store/Predicate.h"

// The SMS bank's records on the main context: the form rows recreated at every launch, the
// accounts (two predefined entries and the user's own) and the SMS friends. Class operations,
// main thread only.
class BizSMSBank {
public:
    static constexpr const char* kPrimaryAccountName = "SMSBankPrimaryAccount";
    static constexpr const char* kAllAccountName = "SMSBankAllAccount";
    static constexpr const char* kPredefinedAccountNumber = "123";
    static constexpr const char* kOverviewNameKey = "SMSBankOverviewNameKey";
    static constexpr const char* kSMSFriendPredicate = "nickName.length > 0";
    static constexpr const char* kOwnAccountPredicate = "sortPosition == 2";
    static constexpr int kDefaultRowCount = 19;

    // The predicate of a fixed format of this folder (asserted to parse).
    static std::optional<store::Predicate> predicate(const std::string& format, std::vector<core::Value> arguments = {});

    // Makes the entities and the migration policy known to the store; safe to call again.
    static void registerEntityClasses();
    // The launch repair: rows thrown away, accounts without a name dropped, defaults loaded.
    static void repairAtLaunch();

    // Deletes every row from the context, unsaved.
    static void cleanupSMSBankTableCells();
    // YES when no row is found (unsaved deletions do not count).
    static bool shouldLoadDefaultData();
    // The predefined accounts when there is no account, then the default rows; saves.
    static void loadDefaultData();
    // Deletes stored accounts that have no name (left by an older store), unsaved.
    static void removeNamelessAccounts();

    // New records in the main context, unsaved; a new account is an own account.
    static std::shared_ptr<APBankTableCell> bankTableCell();
    static std::shared_ptr<APAccount> account();
    static std::vector<std::shared_ptr<APBankTableCell>> allBankTableCells();
    static std::vector<std::shared_ptr<APAccount>> allAccounts();

    // The first SMS friend by SMS name, or none.
    static std::shared_ptr<APPerson> firstPersonWithSMSName();
    // The own account at the index in name order, or none.
    static std::shared_ptr<APAccount> accountAtPossition(int index);

    // Controllers over the main context, not yet fetched: persons by SMS name, accounts by
    // sort position then name, a form's rows by position (one section per row).
    static std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForPersonWithPredicate(
        const std::optional<store::Predicate>& predicate);
    static std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForAccountWithPredicate(
        const std::optional<store::Predicate>& predicate);
    static std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForForm(int form);

    // A clickable row without its relation gets its default one: the transfer's account rows
    // the first (from) or second (to) own account by name, a friend row the first SMS friend.
    static void giveDefaultRelation(APBankTableCell& row);

    static std::string loadSelectedSMSBankOverviewNameKey();
    static void saveSelectedSMSBankOverviewNameKey(const std::string& key);
};

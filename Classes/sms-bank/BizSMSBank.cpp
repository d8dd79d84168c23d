/*
 * Creates, repairs and fetches the SMS bank's accounts and form rows, working on the main context
 * that storedrecords supplies. At launch repairAtLaunch clears old rows, drops nameless accounts
 * and then fills in defaults, in that order. Screens later ask for a results controller per form
 * and let giveDefaultRelation fill a row's empty link. Methods that create or fetch records
 * register the entity classes first, so each can be the first one called. Without a main context
 * they return null or an empty list, or do nothing.
 */
#include "sms-bank/BizSMSBank.h"

#include <algorithm>
#include <mutex>

#include "VuzoRed/APCoreData.h"
#include "core/Assert.h"
#include "core/UserDefaults.h"
#include "persons/BizPerson.h"
#include "persons/StoredRecords.h"
#include "sms-bank/BankTableCellMigrationPolicy.h"
#include "sms-bank/SMSBankTypes.h"
#include "store/SortDescriptor.h"

namespace {

// One entry of the default table; position counts from 0 within its form.
struct DefaultRow {
    int form;
    int position;
    int kind;
    const char* title;
    const char* description;  // nullptr: none
};

// The three Baltic forms share these titles, so a change here shows in each of them.
constexpr const char* kBalticAccountTitle = "SMSBankLithuanianBalanceAccountTitleKey";
constexpr const char* kBalticAccountSubTitle = "SMSBankLithuanianBalanceAccountSubTitleKey";
constexpr const char* kBalticPasswordTitle = "SMSBankLithuanianBalancePasswordTitleKey";
constexpr const char* kBalticPasswordSubTitle = "SMSBankLithuanianBalancePasswordSubTitleKey";

// Positions must be unique within a form, because fetchedResultsControllerForForm makes a section
// from each position and two equal ones would share it.
const DefaultRow kDefaultRows[] = {
    {SMSBankFormMax500, 0, SMSBankRowKindAccountNumber,
     "SMSBankMax500AccountKey", "SMSBankMax500AccountDescriptionKey"},
    {SMSBankFormMax500, 1, SMSBankRowKindAmount, "SMSBankMax500AmountKey", nullptr},
    {SMSBankFormMax500, 2, SMSBankRowKindMessage, "SMSBankMax500MessageKey", "SMSBankMax500MessageKey"},
    {SMSBankFormBalance, 0, SMSBankRowKindAccount, "SMSBankBalanceAccountTitleKey", "SMSBankBalanceAccountSubTitleKey"},
    {SMSBankFormTransaction, 0, SMSBankRowKindAccount,
     "SMSBankTransactionFromAccountTitleKey", "SMSBankTransactionFromAccountSubTitleKey"},
    {SMSBankFormTransaction, 1, SMSBankRowKindAccount,
     "SMSBankTransactionToAccountTitleKey", "SMSBankTransactionToAccountSubTitleKey"},
    {SMSBankFormTransaction, 2, SMSBankRowKindAmount,
     "SMSBankTransactionAmountTitleKey", "SMSBankTransactionAmountSubTitleKey"},
    {SMSBankFormPay, 0, SMSBankRowKindFriend, "SMSBankPayToTitleKey", "SMSBankPayToSubTitleKey"},
    {SMSBankFormPay, 1, SMSBankRowKindAmount, "SMSBankPayAmountTitleKey", "SMSBankPayAmountSubTitleKey"},
    {SMSBankFormPay, 2, SMSBankRowKindMessage, "SMSBankPayMessageTitleKey", "SMSBankPayMessageTitleKey"},
    {SMSBankFormOverview, 0, SMSBankRowKindPlain,
     "SMSBankOverviewPaymentsTitleKey", "SMSBankOverviewPaymentsSubTitleKey"},
    {SMSBankFormOverview, 1, SMSBankRowKindPlain,
     "SMSBankOverviewTotalFundsTitleKey", "SMSBankOverviewTotalFundsSubTitleKey"},
    {SMSBankFormOverview, 2, SMSBankRowKindPlain,
     "SMSBankOverviewInvoiceTitleKey", "SMSBankOverviewInvoiceSubTitleKey"},
    {SMSBankFormBalticBalance, 0, SMSBankRowKindAccount, kBalticAccountTitle, kBalticAccountSubTitle},
    {SMSBankFormBalticBalance, 1, SMSBankRowKindPassword, kBalticPasswordTitle, kBalticPasswordSubTitle},
    {SMSBankFormBalticCreditList, 0, SMSBankRowKindAccount, kBalticAccountTitle, kBalticAccountSubTitle},
    {SMSBankFormBalticCreditList, 1, SMSBankRowKindPassword, kBalticPasswordTitle, kBalticPasswordSubTitle},
    {SMSBankFormBalticDebitList, 0, SMSBankRowKindAccount, kBalticAccountTitle, kBalticAccountSubTitle},
    {SMSBankFormBalticDebitList, 1, SMSBankRowKindPassword, kBalticPasswordTitle, kBalticPasswordSubTitle},
};
// Stops the build when a row is added or removed without updating the count in the header.
static_assert(std::size(kDefaultRows) == BizSMSBank::kDefaultRowCount);

std::shared_ptr<store::ManagedObjectContext> context() { return storedrecords::mainContext(); }

// A failed search gives an empty list, so callers can loop over the result without a check of
// their own.
template <class T>
std::vector<std::shared_ptr<T>> all() {
    return storedrecords::search<T>(std::nullopt, "", true, context()).value_or(std::vector<std::shared_ptr<T>>{});
}

// Holds the key saved in this run; it stays unset until the first save. Being a local static, it
// is created at first use.
std::optional<std::string>& overviewNameKey() {
    static std::optional<std::string> key;
    return key;
}

// Gives null when there is no main context, so callers must test the result.
std::shared_ptr<store::FetchedResultsController> controller(store::FetchRequest request,
                                                            std::string sectionKeyPath = {}) {
    auto main = context();
    if (!main) return nullptr;
    return std::make_shared<store::FetchedResultsController>(std::move(request), main, std::move(sectionKeyPath));
}

}  // namespace

// Values go in as arguments and not into the format text: form 3 is passed beside "wallView ==
// %d".
std::optional<store::Predicate> BizSMSBank::predicate(const std::string& format, std::vector<core::Value> arguments) {
    auto parsed = store::Predicate::withFormat(format, std::move(arguments));
    SOLVRA_ASSERT(parsed.ok(), "predicate does not parse: " + format);
    return std::move(parsed).take();
}

void BizSMSBank::registerEntityClasses() {
    // The class registrations run once per process, however many callers arrive. BizPerson's
    // entities are included because a form row links to a person.
    static std::once_flag once;
    std::call_once(once, [] {
        BizPerson::registerEntityClasses();
        APAccount::registerClass();
        APBankTableCell::registerClass();
    });
    BankTableCellMigrationPolicy::registerPolicy();
}

// The order matters. Rows must be gone before shouldLoadDefaultData looks for them, and nameless
// accounts before loadDefaultData, which creates the predefined pair only when it finds no account
// at all.
void BizSMSBank::repairAtLaunch() {
    registerEntityClasses();
    cleanupSMSBankTableCells();
    removeNamelessAccounts();
    if (shouldLoadDefaultData()) loadDefaultData();
}

void BizSMSBank::cleanupSMSBankTableCells() {
    auto main = context();
    if (!main) return;
    // The loop runs over its own list of shared pointers, so deleting from the context does not
    // disturb it.
    for (const auto& row : allBankTableCells()) main->deleteObject(row);
}

bool BizSMSBank::shouldLoadDefaultData() { return allBankTableCells().empty(); }

void BizSMSBank::removeNamelessAccounts() {
    auto main = context();
    if (!main) return;
    // A missing name and an empty one are treated alike; a name of spaces is kept.
    for (const auto& account : allAccounts())
        if (account->accountName().value_or("").empty()) main->deleteObject(account);
}

void BizSMSBank::loadDefaultData() {
    registerEntityClasses();
    auto main = context();
    if (!main) return;
    auto accounts = allAccounts();
    if (accounts.empty()) {
        // The casts give both pairs one type, which the braced list needs for the loop.
        for (auto [name, position] : {std::pair{kPrimaryAccountName, int(SMSBankAccountPositionPrimary)},
                                      std::pair{kAllAccountName, int(SMSBankAccountPositionAll)}}) {
            auto predefined = account();
            // Leaves before the save, so a failed insert does not write a half-filled set from
            // here.
            if (!predefined) return;
            predefined->setAccountName(std::string(name));
            predefined->setAccountNumber(std::string(kPredefinedAccountNumber));
            // Overwrites the own-account position that account() has just set; without it the
            // entry would be shown as a user's account.
            predefined->setSortPosition(position);
            // Added to the local list so that the choice of balance account below also sees the
            // new entries.
            accounts.push_back(predefined);
        }
    }
    // The unordered fetch fixes no order; the balance row takes the lowest sort position.
    std::shared_ptr<APAccount> balanceAccount;
    // The strict comparison keeps the first candidate when positions are equal. With positions 2,
    // 2 the first stays; with 2, 1 the second wins.
    for (const auto& candidate : accounts)
        if (!balanceAccount || candidate->sortPosition() < balanceAccount->sortPosition()) balanceAccount = candidate;
    for (const auto& defaults : kDefaultRows) {
        auto row = bankTableCell();
        if (!row) return;
        row->setWallView(defaults.form);
        row->setTablePosition(defaults.position);
        row->setCellType(defaults.kind);
        row->setCellTitle(std::string(defaults.title));
        if (defaults.description) row->setCellDescription(std::string(defaults.description));
        // The balance form is given its account here; other rows start without a link, and
        // giveDefaultRelation can later fill those of the transfer and friend kinds.
        if (defaults.form == SMSBankFormBalance) row->setAccount(balanceAccount);
    }
    // One save at the end covers the accounts and the rows together.
    APCoreData::sharedInstance()->saveDataContext();
}

std::shared_ptr<APBankTableCell> BizSMSBank::bankTableCell() {
    registerEntityClasses();
    return storedrecords::insert<APBankTableCell>(context());
}

std::shared_ptr<APAccount> BizSMSBank::account() {
    registerEntityClasses();
    auto made = storedrecords::insert<APAccount>(context());
    // Own is the starting state, so a new account counts as the user's unless the caller sets
    // another position.
    if (made) made->setSortPosition(SMSBankAccountPositionOwn);
    return made;
}

std::vector<std::shared_ptr<APBankTableCell>> BizSMSBank::allBankTableCells() {
    registerEntityClasses();
    return all<APBankTableCell>();
}

std::vector<std::shared_ptr<APAccount>> BizSMSBank::allAccounts() {
    registerEntityClasses();
    return all<APAccount>();
}

// Sorted by nickName ascending; a failed search and an empty one both give null.
std::shared_ptr<APPerson> BizSMSBank::firstPersonWithSMSName() {
    registerEntityClasses();
    auto found = storedrecords::search<APPerson>(kSMSFriendPredicate, {}, "nickName", true, context());
    return found && !found->empty() ? found->front() : nullptr;
}

std::shared_ptr<APAccount> BizSMSBank::accountAtPossition(int index) {
    registerEntityClasses();
    if (index < 0) return nullptr;
    auto found = APCoreData::searchObjectsInContext(APAccount::kEntityName, predicate(kOwnAccountPredicate),
                                                    "accountName", true, context(), index + 2);
    // Index 1 needs at least two own accounts; with one account found the size test gives null.
    if (!found || found->size() <= static_cast<size_t>(index)) return nullptr;
    return std::dynamic_pointer_cast<APAccount>((*found)[static_cast<size_t>(index)]);
}

std::shared_ptr<store::FetchedResultsController> BizSMSBank::fetchedResultsControllerForPersonWithPredicate(
    const std::optional<store::Predicate>& predicate) {
    registerEntityClasses();
    store::FetchRequest request(APPerson::kEntityName);
    request.predicate = predicate;
    request.sortDescriptors = {{"nickName", true}};
    return controller(std::move(request));
}

std::shared_ptr<store::FetchedResultsController> BizSMSBank::fetchedResultsControllerForAccountWithPredicate(
    const std::optional<store::Predicate>& predicate) {
    registerEntityClasses();
    store::FetchRequest request(APAccount::kEntityName);
    request.predicate = predicate;
    // Sort position comes first, so own accounts, which share position 2, stay together and are
    // ordered by name among themselves.
    request.sortDescriptors = {{"sortPosition", true}, {"accountName", true}};
    return controller(std::move(request));
}

std::shared_ptr<store::FetchedResultsController> BizSMSBank::fetchedResultsControllerForForm(int form) {
    registerEntityClasses();
    store::FetchRequest request(APBankTableCell::kEntityName);
    request.predicate = predicate("wallView == %d", {core::Value(form)});
    request.sortDescriptors = {{"tablePosition", true}};
    // Sorting and sections use the same key, so rows arrive in section order: positions 0, 1, 2
    // make three sections of one row.
    return controller(std::move(request), "tablePosition");
}

// A link that is already set is left alone, so the user's choice survives repeated calls. The
// change is not saved here.
void BizSMSBank::giveDefaultRelation(APBankTableCell& row) {
    const int kind = row.cellType();
    if (kind == SMSBankRowKindAccount && row.wallView() == SMSBankFormTransaction) {
        if (row.account()) return;
        // With own accounts "Bil" and "Ferie", the row at position 0 gets "Bil" and the one at
        // position 1 gets "Ferie". With "Bil" alone the second row stays empty.
        if (auto own = accountAtPossition(row.tablePosition() == 0 ? 0 : 1)) row.setAccount(own);
    } else if (kind == SMSBankRowKindFriend) {
        if (row.person()) return;
        if (auto first = firstPersonWithSMSName()) row.setPerson(first);
    }
}

std::string BizSMSBank::loadSelectedSMSBankOverviewNameKey() {
    // A key saved in this run wins over the stored defaults. A key read from the defaults is not
    // cached, so they are read again until a save takes place.
    if (overviewNameKey()) return *overviewNameKey();
    return core::UserDefaults::standard()->stringForKey(kOverviewNameKey).value_or("");
}

void BizSMSBank::saveSelectedSMSBankOverviewNameKey(const std::string& key) {
    auto defaults = core::UserDefaults::standard();
    defaults->setString(key, kOverviewNameKey);
    // Writes the key out before the cached copy is updated, and later loads use that copy.
    defaults->synchronize();
    overviewNameKey() = key;
}

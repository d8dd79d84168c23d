/*
 * Computes what the participants of a settlement cost, paid and owe, and matches debtors with
 * creditors. Balances come from the stored signed shares, cost and expenditure from the outlays'
 * amounts; with shares up to date, expenditure minus cost equals the balance, apart from rounding
 * in the division. The ledger builds on the balances, and the caller hands it back in for the
 * report. Apart from inserting a new settlement, only removePerson changes stored records.
 */
#include "expenses/BizSettlement.h"

#include <algorithm>

#include "expenses/APTransaction.h"
#include "expenses/BizReceipt.h"
#include "expenses/BizTransaction.h"
#include "expenses/ExpenseEntityClasses.h"
#include "expenses/SettlementReport.h"
#include "persons/StoredRecords.h"

namespace {

using Entry = std::shared_ptr<APSettlementLedger>;

// Parsed from text, so the value is exactly one hundredth. Amounts must be strictly greater, so
// 0.01 itself counts as nothing.
const core::Decimal& threshold() {
    static const core::Decimal cent = *core::Decimal::fromString("0.01");
    return cent;
}

// NaN counts as zero because adding it would turn the whole sum into NaN.
core::Decimal amountOf(const std::optional<core::Decimal>& amount) {
    return amount && !amount->isNaN() ? *amount : core::Decimal::zero();
}

void deleteObject(const std::shared_ptr<store::ManagedObject>& object) {
    if (auto context = object->managedObjectContext()) context->deleteObject(object);
}

Entry makeEntry(const std::shared_ptr<APPerson>& person, const core::Decimal& amount,
                const std::shared_ptr<APSettlement>& settlement) {
    auto entry = std::make_shared<APSettlementLedger>();
    entry->setPerson(person);
    entry->setAmount(amount);
    entry->setSettlement(settlement);
    entry->setIdForSorting(person->objectID().uriPath());
    return entry;
}

// First name ascending (a missing one first), then the larger amount first.
void sortEntries(std::vector<Entry>& entries) {
    // A missing name is an empty optional, which orders before any value. Two persons of the same
    // name with 5 and 20 come out as 20, 5; entries equal in both keep the order of the
    // participants.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const auto first = a->person()->firstName();
        const auto second = b->person()->firstName();
        if (first != second) return first < second;
        return a->amount() > b->amount();
    });
}

}  // namespace

std::shared_ptr<APSettlement> BizSettlement::settlement() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::insert<APSettlement>(storedrecords::mainContext());
}

core::Decimal BizSettlement::absFromDecimal(const core::Decimal& value) {
    return value < core::Decimal::zero() ? value.multiply(core::Decimal(-1)) : value;
}

void BizSettlement::removePerson(const std::shared_ptr<APPerson>& person, const std::shared_ptr<APSettlement>& settlement) {
    if (!person || !settlement) return;
    ExpenseEntityClasses::registerAll();
    const auto outlays = settlement->receipts();
    for (auto outlay = outlays.rbegin(); outlay != outlays.rend(); ++outlay) {
        const auto& receipt = *outlay;
        // An outlay the person paid goes altogether, including the shares of its other debtors, so
        // nothing is left to split.
        if (receipt->creditor() == person) {
            const auto shares = receipt->transactions();
            for (auto share = shares.rbegin(); share != shares.rend(); ++share) deleteObject(*share);
            deleteObject(receipt);
            continue;
        }
        bool wasDebtor = false;
        const auto debtors = receipt->debtors();
        for (auto debtor = debtors.rbegin(); debtor != debtors.rend(); ++debtor) {
            if (*debtor != person) continue;
            wasDebtor = true;
            // A failed fetch counts as no shares; the new split below deletes the shares the
            // receipt still has.
            const auto shares = BizTransaction::transactionsForReceipt(receipt, person).value_or(
                std::vector<std::shared_ptr<APTransaction>>{});
            for (auto share = shares.rbegin(); share != shares.rend(); ++share) deleteObject(*share);
            receipt->removeDebtorsObject(person);
        }
        // Has to follow the removal, since the debtors read here set the divisor: 30 among three
        // was 10 each and becomes 15 each for two. If no debtor is left, the outlay stays without
        // shares. Each call also saves, so the removal is saved in steps.
        if (wasDebtor) BizReceipt::recalculateTransactionsForReceipt(receipt, receipt->creditor(), receipt->debtors());
    }
    settlement->removePersonsObject(person);
    APCoreData::sharedInstance()->saveDataContext();
}

core::Decimal BizSettlement::balanceForPerson(const std::shared_ptr<APPerson>& person,
                                              const std::shared_ptr<APSettlement>& settlement) {
    ExpenseEntityClasses::registerAll();
    core::Decimal sum = core::Decimal::zero();
    if (!person || !settlement) return sum;
    // The shares are signed: 20 owed to the person from one outlay and -5 from another give 15. A
    // failed fetch gives zero, the same as a settled person.
    const auto shares = storedrecords::search<APTransaction>(
        "SELF.person == %@ AND SELF.receipt.settlement == %@",
        {storedrecords::object(person), storedrecords::object(settlement)}, "", true, storedrecords::mainContext());
    if (!shares) return sum;
    for (const auto& share : *shares) sum = sum.add(amountOf(share->amount()));
    return sum;
}

core::Decimal BizSettlement::debtForPerson(const std::shared_ptr<APPerson>& person,
                                           const std::shared_ptr<APSettlement>& settlement) {
    core::Decimal sum = core::Decimal::zero();
    if (!person || !settlement) return sum;
    for (const auto& receipt : settlement->receipts()) {
        // Being among the debtors also means the divisor is at least one. The payer's own part
        // counts here although no share is stored for it: 30 among three costs the payer 10 as
        // well.
        if (!receipt->containsObjectForKey("debtors", person)) continue;
        const auto debtors = static_cast<std::int64_t>(receipt->debtors().size());
        sum = sum.add(amountOf(receipt->amount()).divide(core::Decimal(debtors)));
    }
    return sum;
}

core::Decimal BizSettlement::expendituresForPerson(const std::shared_ptr<APPerson>& person,
                                                   const std::shared_ptr<APSettlement>& settlement) {
    core::Decimal sum = core::Decimal::zero();
    if (!person) return sum;
    const auto paid = store::Predicate::withFormat("SELF.settlement == %@ AND SELF.creditor == %@",
                                                   {storedrecords::object(settlement), storedrecords::object(person)});
    if (!paid) return sum;
    for (const auto& receipt : storedrecords::typed<APReceipt>(paid->filter(person->credits())))
        sum = sum.add(amountOf(receipt->amount()));
    return sum;
}

BizSettlement::LedgerDictionary BizSettlement::ledgerDictionaryForSettlement(const std::shared_ptr<APSettlement>& settlement) {
    LedgerDictionary ledger;
    if (!settlement) return ledger;
    std::vector<Entry> debtors, creditors;
    for (const auto& person : settlement->persons()) {
        const auto balance = balanceForPerson(person, settlement);
        // The sign picks the list and is dropped from the amount; a balance of zero lands in
        // neither list.
        auto entry = makeEntry(person, absFromDecimal(balance), settlement);
        if (balance < core::Decimal::zero()) debtors.push_back(std::move(entry));
        else if (balance > core::Decimal::zero()) creditors.push_back(std::move(entry));
    }
    sortEntries(creditors);
    sortEntries(debtors);
    for (const auto& debtor : debtors) {
        LedgerDebt debt{debtor, {}};
        // A working copy: the debtor's entry keeps the full debt, while the creditors' entries are
        // drawn down and carry over to the next debtor. If A owes 30 and B 10, and C is owed 25
        // and D 15, A pays C 25 and D 5, then B pays D 10.
        core::Decimal rest = debtor->amount();
        for (const auto& creditor : creditors) {
            if (!(creditor->amount() > threshold())) continue;
            const core::Decimal payment = rest > creditor->amount() ? creditor->amount() : rest;
            // A payment too small to list is still subtracted on both sides. The entry is a new
            // one because the creditor's own amount keeps changing.
            if (payment > threshold()) debt.creditors.push_back(makeEntry(creditor->person(), payment, nullptr));
            rest = rest.subtract(payment);
            creditor->setAmount(creditor->amount().subtract(payment));
        }
        // A debtor is listed even when no payment was, as with a debt of 0.005.
        ledger.push_back(std::move(debt));
    }
    return ledger;
}

std::string BizSettlement::htmlTableRowForReciept(const std::shared_ptr<APReceipt>& receipt, bool rowIsOdd,
                                                  const std::vector<std::shared_ptr<APPerson>>& personOrder) {
    return SettlementReport::outlayRow(receipt, rowIsOdd, personOrder);
}

std::string BizSettlement::htmlRecieptsTableForSettlement(const std::shared_ptr<APSettlement>& settlement) {
    return SettlementReport::outlaysTable(settlement);
}

std::string BizSettlement::htmlShareTableForSettlement(const std::shared_ptr<APSettlement>& settlement) {
    return SettlementReport::sharesTable(settlement);
}

std::string BizSettlement::htmlSettlementTableForSettlement(const std::shared_ptr<APSettlement>& settlement,
                                                            const LedgerDictionary& debts) {
    return SettlementReport::whoPaysWhomTable(settlement, debts);
}

std::string BizSettlement::htmlDocumentForSettlement(const std::shared_ptr<APSettlement>& settlement,
                                                     const LedgerDictionary& ledger) {
    return SettlementReport::document(settlement, ledger);
}

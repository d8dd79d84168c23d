/*
 * Fetches, creates and deletes receipts and tags, keeps the two first-use flags, and splits an
 * outlay into signed shares. Fetches and inserts register the entity classes first. The create and
 * remove methods leave saving to the caller, while deleteReceipt, deleteTag and
 * recalculateTransactionsForReceipt end by saving the shared data context. The split reads the
 * receipt's amount, so a new amount has to be set before it is called.
 */
#include "expenses/BizReceipt.h"

#include <unordered_set>

#include "core/UserDefaults.h"
#include "expenses/APTransaction.h"
#include "expenses/BizTransaction.h"
#include "expenses/ExpenseEntityClasses.h"
#include "persons/BizPerson.h"
#include "persons/StoredRecords.h"

namespace {

// The flag is written and synchronized before the answer, so asking uses up the first time: a
// second call gets false even when the caller showed nothing.
bool isFirstTime(const char* key) {
    auto defaults = core::UserDefaults::standard();
    if (defaults->boolForKey(key)) return false;
    defaults->setBool(true, key);
    defaults->synchronize();
    return true;
}

std::optional<BizReceipt::Receipts> searchReceipts(const char* format, std::vector<core::Value> arguments,
                                                   const std::string& sortKey = "") {
    ExpenseEntityClasses::registerAll();
    return storedrecords::search<APReceipt>(format, std::move(arguments), sortKey, true, storedrecords::mainContext());
}

// A missing object, or one that belongs to no context, is passed over. The deletion still needs a
// save.
void deleteObject(const std::shared_ptr<store::ManagedObject>& object) {
    if (!object) return;
    if (auto context = object->managedObjectContext()) context->deleteObject(object);
}

void save() { APCoreData::sharedInstance()->saveDataContext(); }

// The debtors without repeats, in their order.
std::vector<std::shared_ptr<APPerson>> asSet(const std::vector<std::shared_ptr<APPerson>>& persons) {
    std::vector<std::shared_ptr<APPerson>> unique;
    // Identity is the object's address, so two persons with the same name both stay; A, B, null, A
    // gives A, B.
    std::unordered_set<const APPerson*> seen;
    for (const auto& person : persons)
        if (person && seen.insert(person.get()).second) unique.push_back(person);
    return unique;
}

}  // namespace

bool BizReceipt::isFirstTimeOpeningReceiptGallery() { return isFirstTime(kReceiptGalleryShownKey); }

bool BizReceipt::isFirstTimeOpeningSettlement() { return isFirstTime(kSettlementShownKey); }

std::shared_ptr<APReceipt> BizReceipt::receipt() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::insert<APReceipt>(storedrecords::mainContext());
}

std::shared_ptr<APReceipt> BizReceipt::receiptWithTag(const std::shared_ptr<APTag>& tag) {
    auto made = receipt();
    if (made && tag) made->addTagsObject(tag);
    return made;
}

void BizReceipt::removeReceipt(const std::shared_ptr<APReceipt>& receipt) { deleteObject(receipt); }

std::optional<BizReceipt::Receipts> BizReceipt::receipts() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::search<APReceipt>(std::nullopt, "", true, storedrecords::mainContext());
}

std::optional<BizReceipt::Receipts> BizReceipt::receiptsWithoutTag() { return searchReceipts("SELF.tags.@count == 0", {}); }

std::optional<BizReceipt::Receipts> BizReceipt::receiptsWithSource(int source) {
    return searchReceipts("SELF.sourceEnum == %d", {core::Value(source)}, "title");
}

// The creditor is not tested: a receipt with a payer but no debtors is listed too.
std::optional<BizReceipt::Receipts> BizReceipt::receiptsWithoutPersons() {
    return searchReceipts("SELF.debtors.@count == 0 AND SELF.settlement == (null)", {}, "title");
}

std::optional<BizReceipt::Receipts> BizReceipt::receiptsWithNoCreditorAndWithoutSettlementOrWithSettlement(
    const std::shared_ptr<APSettlement>& settlement) {
    // The arguments fill the placeholders in order, and the empty core::Value stands for none:
    // outlays in no settlement or in this one, as long as no payer is entered.
    return searchReceipts("(SELF.settlement == %@ OR SELF.settlement == %@ ) AND SELF.creditor == %@",
                          {core::Value(), storedrecords::object(settlement), core::Value()}, "title");
}

std::optional<BizReceipt::Receipts> BizReceipt::receiptsFromSettlementForCreditor(
    const std::shared_ptr<APSettlement>& settlement, const std::shared_ptr<APPerson>& creditor) {
    // No creditor means the owner here, so this cannot be used to find outlays without a payer.
    const auto person = creditor ? creditor : BizPerson::owner();
    return searchReceipts("SELF.creditor == %@ AND SELF.settlement == %@",
                          {storedrecords::object(person), storedrecords::object(settlement)}, "title");
}

std::optional<BizReceipt::Receipts> BizReceipt::receiptsFromSettlementWherePersonIsDebtor(
    const std::shared_ptr<APSettlement>& settlement, const std::shared_ptr<APPerson>& person) {
    // The subquery counts the debtors equal to the person, so the outlay matches when the person
    // is among them, whoever paid.
    return searchReceipts("(0 != SUBQUERY(SELF.debtors, $debtor, $debtor == %@).@count) AND SELF.settlement == %@",
                          {storedrecords::object(person), storedrecords::object(settlement)});
}

void BizReceipt::deleteReceipt(const std::shared_ptr<APReceipt>& receipt) {
    if (!receipt) return;
    for (const auto& transaction : receipt->transactions()) deleteObject(transaction);
    deleteObject(receipt);
    save();
}

std::shared_ptr<APTag> BizReceipt::tag() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::insert<APTag>(storedrecords::mainContext());
}

std::optional<BizReceipt::Tags> BizReceipt::tags() {
    ExpenseEntityClasses::registerAll();
    return storedrecords::search<APTag>(std::nullopt, "", true, storedrecords::mainContext());
}

void BizReceipt::removeTag(const std::shared_ptr<APTag>& tag) { deleteObject(tag); }

void BizReceipt::deleteTag(const std::shared_ptr<APTag>& tag) {
    if (!tag) return;
    const auto carriers = tag->receipts();
    // The list is a copy, so taking the tag off a receipt cannot disturb the walk.
    for (auto receipt = carriers.rbegin(); receipt != carriers.rend(); ++receipt) (*receipt)->removeTagsObject(tag);
    removeTag(tag);
    save();
}

void BizReceipt::recalculateTransactionsForReceipt(const std::shared_ptr<APReceipt>& receipt,
                                                   const std::shared_ptr<APPerson>& creditorSelected,
                                                   const std::vector<std::shared_ptr<APPerson>>& debotrsSelected) {
    if (!receipt) return;
    ExpenseEntityClasses::registerAll();
    // Taken before new shares are added, so that the deletion at the end hits only the old ones.
    const auto oldShares = receipt->transactions();
    if (receipt->settlement()) {
        receipt->removeTransactions(oldShares);
        receipt->removeDebtors(receipt->debtors());
        receipt->setCreditor(creditorSelected);
        receipt->addDebtors(asSet(debotrsSelected));
        if (!debotrsSelected.empty() && creditorSelected) {
            auto amount = receipt->amount().value_or(core::Decimal::zero());
            if (amount.isNaN()) amount = core::Decimal::zero();
            // With 30 and debtors A, B, C where A paid, the share is 10: B and C get -10 each and
            // A gets 20. If D paid, all three get -10 and D gets 30.
            const core::Decimal share = amount.divide(core::Decimal(static_cast<std::int64_t>(debotrsSelected.size())));
            const core::Decimal negativeShare = share.negated();
            core::Decimal owed = core::Decimal::zero();
            for (const auto& debtor : debotrsSelected) {
                if (debtor == creditorSelected) continue;
                auto transaction = BizTransaction::transaction();
                transaction->setAmount(negativeShare);
                transaction->setPerson(debtor);
                receipt->addTransactionsObject(transaction);
                // Summing the share keeps the creditor's side in step with what the debtors owe;
                // the amount itself could differ in the last digit, as with 100 split by three.
                owed = owed.add(share);
            }
            // Nothing is owed when the amount is zero or the creditor is the only debtor, and then
            // the creditor gets no share.
            if (!owed.isZero()) {
                auto transaction = BizTransaction::transaction();
                transaction->setAmount(owed);
                transaction->setPerson(creditorSelected);
                receipt->addTransactionsObject(transaction);
            }
        }
    }
    for (const auto& share : oldShares) deleteObject(share);
    save();
}

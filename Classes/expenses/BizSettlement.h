#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "expenses/APReceipt.h"
#include "expenses/APSettlement.h"
#include "expenses/APSettlementLedger.h"
#include "persons/APPerson.h"

// One settlement's computations over the main context: new settlements, removing a
// participant with what the person paid or shared, each participant's balance, cost and
// expenditure, the who-pays-whom ledger and the HTML report. Class operations, for the
// main thread. Sums start at zero; amounts are never rounded here.
class BizSettlement {
public:
    // One debtor of the ledger (amount: what the debtor owes) with the creditors the debtor
    // pays (amount: what goes to each), in the order of the matching.
    struct LedgerDebt {
        std::shared_ptr<APSettlementLedger> debtor;
        std::vector<std::shared_ptr<APSettlementLedger>> creditors;
    };
    using LedgerDictionary = std::vector<LedgerDebt>;

    // A new settlement, unsaved.
    static std::shared_ptr<APSettlement> settlement();
    static core::Decimal absFromDecimal(const core::Decimal& value);

    // Deletes the outlays the person paid (with their shares), takes the person out of the
    // other outlays and splits those again, then out of the participants; saves.
    static void removePerson(const std::shared_ptr<APPerson>& person, const std::shared_ptr<APSettlement>& settlement);

    // The sum of the person's shares in the settlement.
    static core::Decimal balanceForPerson(const std::shared_ptr<APPerson>& person,
                                          const std::shared_ptr<APSettlement>& settlement);
    // The person's cost: amount / number of debtors of every outlay the person shares.
    static core::Decimal debtForPerson(const std::shared_ptr<APPerson>& person,
                                       const std::shared_ptr<APSettlement>& settlement);
    // The sum of the outlays the person paid.
    static core::Decimal expendituresForPerson(const std::shared_ptr<APPerson>& person,
                                               const std::shared_ptr<APSettlement>& settlement);

    // Debtors pay creditors greedily: both sorted by first name, then by amount from the
    // largest; nothing of 0.01 or less is paid or listed.
    static LedgerDictionary ledgerDictionaryForSettlement(const std::shared_ptr<APSettlement>& settlement);

    // The report and its tables (SettlementReport).
    static std::string htmlTableRowForReciept(const std::shared_ptr<APReceipt>& receipt, bool rowIsOdd,
                                              const std::vector<std::shared_ptr<APPerson>>& personOrder);
    static std::string htmlRecieptsTableForSettlement(const std::shared_ptr<APSettlement>& settlement);
    static std::string htmlShareTableForSettlement(const std::shared_ptr<APSettlement>& settlement);
    static std::string htmlSettlementTableForSettlement(const std::shared_ptr<APSettlement>& settlement,
                                                        const LedgerDictionary& debts);
    static std::string htmlDocumentForSettlement(const std::shared_ptr<APSettlement>& settlement,
                                                 const LedgerDictionary& ledger);
};

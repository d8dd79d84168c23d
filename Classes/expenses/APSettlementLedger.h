#pragma once

#include <memory>
#include <string>

#include "core/Decimal.h"
#include "expenses/APSettlement.h"
#include "persons/APPerson.h"

// One entry of the who-pays-whom ledger: a debtor with what the debtor owes, or a creditor
// with what one debtor pays that creditor. Entries are shared, never copied, so that they
// serve as keys by identity.
class APSettlementLedger {
public:
    const std::shared_ptr<APPerson>& person() const { return person_; }
    void setPerson(std::shared_ptr<APPerson> person) { person_ = std::move(person); }
    const core::Decimal& amount() const { return amount_; }
    void setAmount(const core::Decimal& amount) { amount_ = amount; }
    const std::shared_ptr<APSettlement>& settlement() const { return settlement_; }
    void setSettlement(std::shared_ptr<APSettlement> settlement) { settlement_ = std::move(settlement); }
    // The path of the person's object ID: a stable text for sorting.
    const std::string& idForSorting() const { return idForSorting_; }
    void setIdForSorting(std::string id) { idForSorting_ = std::move(id); }

private:
    std::shared_ptr<APPerson> person_;
    core::Decimal amount_;
    std::shared_ptr<APSettlement> settlement_;
    std::string idForSorting_;
};

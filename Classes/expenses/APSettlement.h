#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Date.h"
#include "core/Decimal.h"
#include "persons/APPerson.h"
#include "store/ManagedObject.h"

class APReceipt;

// One settlement: its participants and its outlays. Balances are derived from the outlays'
// shares (BizSettlement), never stored.
class APSettlement : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APSettlement";
    static void registerClass();

    std::optional<std::string> title() const;
    void setTitle(const std::optional<std::string>& value);
    std::optional<std::string> note() const;
    void setNote(const std::optional<std::string>& value);
    std::optional<core::Date> creationDate() const;
    void setCreationDate(const std::optional<core::Date>& value);
    std::optional<core::Decimal> total() const;
    void setTotal(const std::optional<core::Decimal>& value);
    std::optional<std::string> backendId() const;
    void setBackendId(const std::optional<std::string>& value);
    std::optional<bool> needsBackup() const;
    void setNeedsBackup(const std::optional<bool>& value);

    std::vector<std::shared_ptr<APPerson>> persons() const;
    void addPersonsObject(const std::shared_ptr<APPerson>& person);
    void removePersonsObject(const std::shared_ptr<APPerson>& person);
    std::vector<std::shared_ptr<APReceipt>> receipts() const;

    // The sum of the outlays' amounts, from zero; an outlay without amount adds nothing.
    core::Decimal totalAmount() const;
};

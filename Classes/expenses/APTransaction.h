#pragma once

#include <memory>
#include <optional>

#include "core/Decimal.h"
#include "persons/APPerson.h"
#include "store/ManagedObject.h"

class APReceipt;

// One person's signed share of one outlay: negative what the person owes for it, positive
// what the creditor is owed by the others.
class APTransaction : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APTransaction";
    static void registerClass();

    std::optional<core::Decimal> amount() const;
    void setAmount(const std::optional<core::Decimal>& value);
    std::shared_ptr<APReceipt> receipt() const;
    void setReceipt(const std::shared_ptr<APReceipt>& receipt);
    std::shared_ptr<APPerson> person() const;
    void setPerson(const std::shared_ptr<APPerson>& person);
};

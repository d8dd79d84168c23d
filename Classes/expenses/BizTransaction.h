#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "expenses/APReceipt.h"
#include "expenses/APTransaction.h"
#include "persons/APPerson.h"

// Shares of outlays in the main context. Class operations, for the main thread.
class BizTransaction {
public:
    // A new share, unsaved.
    static std::shared_ptr<APTransaction> transaction();
    // The person's shares of the outlay, unsorted; nullopt when the fetch failed.
    static std::optional<std::vector<std::shared_ptr<APTransaction>>> transactionsForReceipt(
        const std::shared_ptr<APReceipt>& receipt, const std::shared_ptr<APPerson>& person);
};

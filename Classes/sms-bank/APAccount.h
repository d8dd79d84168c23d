#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/ManagedObject.h"

// An account the user can name in SMS commands: one of the two predefined entries (whose
// stored names are text-key stems) or one of the user's own accounts.
class APAccount : public store::ManagedObject {
public:
    static constexpr const char* kEntityName = "APAccount";
    static void registerClass();

    std::optional<std::string> accountName() const { return stringForKey("accountName"); }
    void setAccountName(const std::optional<std::string>& name);
    std::optional<std::string> accountNumber() const { return stringForKey("accountNumber"); }
    void setAccountNumber(const std::optional<std::string>& number);
    int sortPosition() const;
    void setSortPosition(int position);
    std::vector<std::shared_ptr<store::ManagedObject>> bankTableCell() const { return objectsForKey("bankTableCell"); }

    // A predefined entry: sortPosition is not the own accounts' 2.
    bool isPreDefined() const;
    // What lists and rows show: an own account's name as typed, a predefined entry's text.
    std::string displayName() const;
};

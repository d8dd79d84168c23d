#pragma once

#include <optional>
#include <string>

// What a pick list offers for a form row: the SMS friends or the accounts, and the predicate
// of the fetch (none: every account, the predefined entries included).
struct SMSBankChecklistSource {
    bool persons = false;
    std::optional<std::string> predicate;

    bool operator==(const SMSBankChecklistSource&) const = default;

    static SMSBankChecklistSource forRow(int form, int position, int kind);
};

#pragma once

#include <memory>
#include <vector>

#include "sms-bank/APBankTableCell.h"

// The last row of a kind among a form's rows (none when there is none).
inline std::shared_ptr<APBankTableCell> lastRowOfKind(const std::vector<std::shared_ptr<APBankTableCell>>& rows, int kind) {
    std::shared_ptr<APBankTableCell> found;
    for (const auto& row : rows)
        if (row->cellType() == kind) found = row;
    return found;
}

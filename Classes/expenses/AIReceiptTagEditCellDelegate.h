#pragma once

#include <memory>
#include <string>

#include "expenses/APTag.h"

// Hears the save button of the row where a group's name is typed.
class AIReceiptTagEditCellDelegate {
public:
    virtual ~AIReceiptTagEditCellDelegate() = default;
    virtual void didPressSaveButtonForNewTagName(const std::string&) {}
    virtual void didPressSaveButtonForTag(const std::shared_ptr<APTag>&) {}
};

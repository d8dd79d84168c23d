#pragma once

#include <memory>

#include "ui/TableView.h"
#include "ui/TableViewCell.h"

// The row of a person list ("AIPersonCell"): plain, with the green selected background; a
// reused one when the table has it.
class AIPersonCell {
public:
    static constexpr const char* kIdentifier = "AIPersonCell";
    static std::shared_ptr<ui::TableViewCell> dequeue(ui::TableView& table);
};

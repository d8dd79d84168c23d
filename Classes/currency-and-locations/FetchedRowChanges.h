#pragma once

#include <optional>

#include "store/FetchedResultsController.h"
#include "ui/TableView.h"

// Carries a fetched-results controller's changes of one section's rows into a table as one
// batch: inserts and updates fade, deletes use the given animation, and a move reloads the whole
// table once the batch has ended.
class FetchedRowChanges {
public:
    using ChangeType = store::FetchedResultsControllerDelegate::ChangeType;

    explicit FetchedRowChanges(ui::TableViewRowAnimation deleteAnimation) : deleteAnimation_(deleteAnimation) {}

    void begin(ui::TableView* table);
    void apply(ui::TableView* table, ChangeType type, std::optional<store::IndexPath> indexPath,
               std::optional<store::IndexPath> newIndexPath);
    void end(ui::TableView* table);

private:
    ui::TableViewRowAnimation deleteAnimation_;
    bool reloadAfterChanges_ = false;
};

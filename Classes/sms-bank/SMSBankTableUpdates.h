#pragma once

#include <optional>

#include "store/FetchedResultsController.h"
#include "ui/TableView.h"

// How a list follows its fetched-results controller: an insert fades in, a delete slides out
// to the left, a move reloads the table and an update reloads the row.
class SMSBankTableUpdates {
public:
    static void apply(ui::TableView& table, store::FetchedResultsControllerDelegate::ChangeType type,
                      const std::optional<store::IndexPath>& indexPath, const std::optional<store::IndexPath>& newIndexPath,
                      ui::TableViewRowAnimation updateAnimation);
};

/*
 * Translates one change reported by a fetched-results controller into the matching table call. A
 * change without the path it needs is ignored.
 */
#include "sms-bank/SMSBankTableUpdates.h"

namespace {
ui::IndexPath toTable(const store::IndexPath& path) { return ui::IndexPath::forRow(path.row, path.section); }
}  // namespace

void SMSBankTableUpdates::apply(ui::TableView& table, store::FetchedResultsControllerDelegate::ChangeType type,
                                const std::optional<store::IndexPath>& indexPath,
                                const std::optional<store::IndexPath>& newIndexPath,
                                ui::TableViewRowAnimation updateAnimation) {
    using ChangeType = store::FetchedResultsControllerDelegate::ChangeType;
    switch (type) {
    case ChangeType::Insert:
        // An inserted row exists only in the new result, so its new path counts; delete and update
        // use the old one.
        if (newIndexPath) table.insertRowsAtIndexPaths({toTable(*newIndexPath)}, ui::TableViewRowAnimation::Fade);
        break;
    case ChangeType::Delete:
        if (indexPath) table.deleteRowsAtIndexPaths({toTable(*indexPath)}, ui::TableViewRowAnimation::Left);
        break;
    case ChangeType::Move:
        // A full reload needs neither path. The caller's animation applies to updates alone.
        table.reloadData();
        break;
    case ChangeType::Update:
        if (indexPath) table.reloadRowsAtIndexPaths({toTable(*indexPath)}, updateAnimation);
        break;
    }
}

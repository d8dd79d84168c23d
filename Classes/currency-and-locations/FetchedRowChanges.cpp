/*
 * Expects begin, then apply for each change, then end, with the same table throughout. The one
 * state kept between the calls is whether a move was seen; without a table the row changes are
 * dropped.
 */
#include "currency-and-locations/FetchedRowChanges.h"

namespace {

ui::IndexPath tableIndexPath(const store::IndexPath& path) { return ui::IndexPath{path.section, path.row}; }

}  // namespace

void FetchedRowChanges::begin(ui::TableView* table) {
    // Cleared here too, because end leaves the flag as it is when there is no table.
    reloadAfterChanges_ = false;
    if (table) table->beginUpdates();
}

void FetchedRowChanges::apply(ui::TableView* table, ChangeType type, std::optional<store::IndexPath> indexPath,
                              std::optional<store::IndexPath> newIndexPath) {
    if (!table) return;
    switch (type) {
        case ChangeType::Insert:
            if (newIndexPath) table->insertRowsAtIndexPaths({tableIndexPath(*newIndexPath)}, ui::TableViewRowAnimation::Fade);
            break;
        case ChangeType::Delete:
            if (indexPath) table->deleteRowsAtIndexPaths({tableIndexPath(*indexPath)}, deleteAnimation_);
            break;
        case ChangeType::Update:
            if (indexPath) table->reloadRowsAtIndexPaths({ui::IndexPath{0, indexPath->row}}, ui::TableViewRowAnimation::Fade);
            break;
        case ChangeType::Move:
            // A move makes no row change of its own; the reload in end puts the row in its new
            // place.
            reloadAfterChanges_ = true;
            break;
    }
}

void FetchedRowChanges::end(ui::TableView* table) {
    if (!table) return;
    table->endUpdates();
    // Comes after endUpdates so that the reload stays outside the open batch.
    if (reloadAfterChanges_) table->reloadData();
    reloadAfterChanges_ = false;
}

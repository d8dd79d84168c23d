#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/IndexPath.h"
#include "ui/ScrollViewDelegate.h"
#include "ui/TableViewDataSource.h"

namespace ui {

class TableView;
class TableViewCell;
class View;

// Told of a table's display and selection; the optional answers fall back to the table's
// own settings when left empty.
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual std::optional<double> tableViewHeightForRowAtIndexPath(TableView&, IndexPath) { return std::nullopt; }
    virtual std::optional<double> tableViewHeightForHeaderInSection(TableView&, std::size_t) { return std::nullopt; }
    virtual std::optional<double> tableViewHeightForFooterInSection(TableView&, std::size_t) { return std::nullopt; }
    virtual std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, std::size_t) { return nullptr; }
    virtual std::shared_ptr<View> tableViewViewForFooterInSection(TableView&, std::size_t) { return nullptr; }
    virtual void tableViewWillDisplayCellForRowAtIndexPath(TableView&, TableViewCell&, IndexPath) {}

    // The row to select instead, or nullopt to select none.
    virtual std::optional<IndexPath> tableViewWillSelectRowAtIndexPath(TableView&, IndexPath indexPath) {
        return indexPath;
    }
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath) {}
    virtual std::optional<IndexPath> tableViewWillDeselectRowAtIndexPath(TableView&, IndexPath indexPath) {
        return indexPath;
    }
    virtual void tableViewDidDeselectRowAtIndexPath(TableView&, IndexPath) {}
    virtual void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView&, IndexPath) {}

    virtual TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView&, IndexPath) {
        return TableViewCellEditingStyle::Delete;
    }
    // Empty for the standard "Delete".
    virtual std::string tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView&, IndexPath) { return {}; }
    virtual bool tableViewShouldIndentWhileEditingRowAtIndexPath(TableView&, IndexPath) { return true; }
    // Where a row dragged to `proposed` goes.
    virtual IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPath(TableView&, IndexPath, IndexPath proposed) {
        return proposed;
    }
};

}  // namespace ui

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/IndexPath.h"

namespace ui {

class TableView;
class TableViewCell;

enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

// Gives a table its sections, rows and cells, and carries out the user's edits.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::size_t numberOfSectionsInTableView(TableView&) { return 1; }
    virtual std::size_t tableViewNumberOfRowsInSection(TableView& table, std::size_t section) = 0;
    // A null cell is a programming error; the table shows an empty cell in its place.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath indexPath) = 0;
    // Empty for none.
    virtual std::string tableViewTitleForHeaderInSection(TableView&, std::size_t) { return {}; }
    virtual std::string tableViewTitleForFooterInSection(TableView&, std::size_t) { return {}; }
    // Titles of the index along the right edge; none by default.
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView&) { return {}; }
    // The section a tapped index title scrolls to; the title's position by default.
    virtual std::size_t tableViewSectionForSectionIndexTitleAtIndex(TableView&, const std::string&, std::size_t index) {
        return index;
    }
    virtual bool tableViewCanEditRowAtIndexPath(TableView&, IndexPath) { return true; }
    virtual void tableViewCommitEditingStyleForRowAtIndexPath(TableView&, TableViewCellEditingStyle, IndexPath) {}
    // Rows can be moved only when the data source moves them.
    virtual bool implementsMoveRow() const { return false; }
    virtual bool tableViewCanMoveRowAtIndexPath(TableView&, IndexPath) { return implementsMoveRow(); }
    virtual void tableViewMoveRowAtIndexPathToIndexPath(TableView&, IndexPath /*from*/, IndexPath /*to*/) {}
};

}  // namespace ui

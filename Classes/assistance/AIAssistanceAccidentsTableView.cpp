/*
 * Feeds a table with a fixed list of accident codes and keeps track of the one checked row. The
 * checked index is the single source of truth: cells are painted from it whenever the table asks
 * for them, and selectedAccidentCode looks the code up by it. A tap stores the new index and
 * reloads the table, which clears the old check mark.
 */
#include "assistance/AIAssistanceAccidentsTableView.h"

#include "assistance/AIAssistanceAccidentTypeCell.h"

// Built once at the first call and kept until the program ends, so the reference stays valid. The
// order is the row order: checked index 2 means "KOL".
const std::vector<std::string>& AIAssistanceAccidentsTableView::accidentCodes() {
    static const std::vector<std::string> codes = {"STA", "MOT", "KOL", "UTF", "FLA", "PUN", "UTL", "FAS", "FYL", "ANN"};
    return codes;
}

AIAssistanceAccidentsTableView::AIAssistanceAccidentsTableView() = default;

// Does not connect the data source or delegate; a table made in code needs a call to
// becomeOwnDelegate once it is owned by a shared pointer.
AIAssistanceAccidentsTableView::AIAssistanceAccidentsTableView(const gfx::Rect& frame) : ui::TableView(frame) {}

void AIAssistanceAccidentsTableView::awakeFromInterface() {
    ui::TableView::awakeFromInterface();
    becomeOwnDelegate();
}

void AIAssistanceAccidentsTableView::becomeOwnDelegate() {
    auto self = std::dynamic_pointer_cast<AIAssistanceAccidentsTableView>(sharedView());
    setRowHeight(kRowHeight);
    setDataSource(self);
    setTableDelegate(self);
}

// Gives an empty string when the index lies past the end of the list.
std::string AIAssistanceAccidentsTableView::selectedAccidentCode() const {
    return checkedCellIndex_ < accidentTypes_.size() ? accidentTypes_[checkedCellIndex_] : std::string();
}

std::shared_ptr<ui::TableViewCell> AIAssistanceAccidentsTableView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                 ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<AIAssistanceAccidentTypeCell>(
        table.dequeueReusableCellWithIdentifier(AIAssistanceAccidentTypeCell::kIdentifier));
    if (!cell) cell = AIAssistanceAccidentTypeCell::loadFromInterface();
    // If the interface file yields no cell, a blank one keeps the table supplied.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    if (checkedCellIndexIsCellIndexPath(indexPath)) cell->markCell();
    else cell->unMarkCell();
    cell->setFirst(indexPath.row == 0);
    cell->setLast(indexPath.row != 0 && indexPath.row + 1 == accidentTypes_.size());
    // Has to come last: it repaints the cell, and only now are the position flags those of this
    // row. The marking above set the check state, but may have drawn the background with flags
    // left from a reused cell.
    cell->setAccidentType(accidentTypes_[indexPath.row]);
    return cell;
}

void AIAssistanceAccidentsTableView::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                             ui::IndexPath indexPath) {
    // Rows alternate between two near-white shades, the odd ones being slightly darker.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 1 ? 0.961 : 0.996, 1));
}

void AIAssistanceAccidentsTableView::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    if (auto cell = std::dynamic_pointer_cast<AIAssistanceAccidentTypeCell>(table.cellForRowAtIndexPath(indexPath)))
        cell->markCell();
    // The index must be stored before reloadData, because the reload paints the check marks from
    // it.
    setCheckedCellIndexToIndexPath(indexPath);
    table.deselectRowAtIndexPath(indexPath, false);
    table.reloadData();
}

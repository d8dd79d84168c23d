/*
 * Keeps section names and comparison lines in two parallel lists and serves them to the table as
 * its own data source and delegate. The owner adds a section first and then its items by section
 * index; the table's callbacks read the same lists to size, title and fill what is shown. Cells
 * and headers come from their interface files, with cells reused where the table has one to give.
 */
#include "insurance-and-pension/ComparisonTableView.h"

#include "insurance-and-pension/ComparisonCell.h"
#include "insurance-and-pension/ComparisonTableSectionHeaderView.h"

void ComparisonTableView::awakeFromInterface() {
    ui::TableView::awakeFromInterface();
    commonInit();
}

// Empties both lists before making the table its own source and delegate, so sections must be
// added after this call; any added earlier are lost.
void ComparisonTableView::commonInit() {
    sectionNames_.clear();
    comparisonSections_.clear();
    auto self = std::dynamic_pointer_cast<ComparisonTableView>(sharedView());
    setDataSource(self);
    setTableDelegate(self);
}

void ComparisonTableView::addSection(const std::string& name) {
    // Both lists grow together, which keeps a name and its items at the same index. The first
    // section added is 0, the second 1.
    sectionNames_.push_back(name);
    comparisonSections_.emplace_back();
}

void ComparisonTableView::addComparisonItem(const InsuranceComparisonItem& item, int section) {
    // With two sections, 0 and 1 are accepted, while -1 or 2 drops the item.
    if (section < 0 || static_cast<std::size_t>(section) >= comparisonSections_.size()) return;
    comparisonSections_[static_cast<std::size_t>(section)].push_back(item);
}

std::size_t ComparisonTableView::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    return section < comparisonSections_.size() ? comparisonSections_[section].size() : 0;
}

std::string ComparisonTableView::tableViewTitleForHeaderInSection(ui::TableView&, std::size_t section) {
    return section < sectionNames_.size() ? sectionNames_[section] : std::string();
}

std::optional<double> ComparisonTableView::tableViewHeightForHeaderInSection(ui::TableView&, std::size_t section) {
    // A section without a header gets an explicit height of 0, not an empty optional.
    return hasHeader(section) ? kHeaderHeight : 0;
}

std::shared_ptr<ui::View> ComparisonTableView::tableViewViewForHeaderInSection(ui::TableView&, std::size_t section) {
    if (!hasHeader(section)) return nullptr;
    auto header = ComparisonTableSectionHeaderView::loadFromInterface();
    // hasHeader has already checked that the index lies within sectionNames_.
    if (header) header->setTitle(sectionNames_[section]);
    return header;
}

std::shared_ptr<ui::TableViewCell> ComparisonTableView::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                     ui::IndexPath indexPath) {
    // A dequeued cell of another type becomes null in the cast and is replaced by a newly loaded
    // one.
    auto cell = std::dynamic_pointer_cast<ComparisonCell>(table.dequeueReusableCellWithIdentifier(ComparisonCell::kIdentifier));
    if (!cell) cell = ComparisonCell::loadFromInterface();
    // If loading fails too, a plain cell is returned, so the table does not receive null.
    if (!cell) return std::make_shared<ui::TableViewCell>();
    // The section is tested before the row, because the row test indexes into that section's list.
    if (indexPath.section >= comparisonSections_.size() || indexPath.row >= comparisonSections_[indexPath.section].size())
        return cell;
    const auto& item = comparisonSections_[indexPath.section][indexPath.row];
    if (cell->leftLabel()) cell->leftLabel()->setText(item.itemComparedName());
    if (cell->leftComparisonLabel()) cell->leftComparisonLabel()->setText(item.operandAText());
    if (cell->rightComparisonLabel()) cell->rightComparisonLabel()->setText(item.operandBText());
    return cell;
}

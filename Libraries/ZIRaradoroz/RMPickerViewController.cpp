/*
 * Shows a list of objects as a plain table and reports taps. loadView() makes the table with this
 * controller as its data source and delegate; the table then asks for the row count and for cells,
 * and a tap hands the object at that row to the picker delegate.
 */
#include "RMPickerViewController.h"

#include "ui/Screen.h"
#include "ui/TableViewCell.h"

namespace {
constexpr const char* kCellIdentifier = "Cell";
}

RMPickerViewController::RMPickerViewController(std::vector<std::shared_ptr<core::Object>> objects)
    : pickableObjects_(std::move(objects)) {}

std::shared_ptr<ui::TableView> RMPickerViewController::tableView() {
    // The unchecked cast relies on loadView() having installed a table; a subclass or caller that
    // sets another kind of view would break it.
    return std::static_pointer_cast<ui::TableView>(view());
}

void RMPickerViewController::loadView() {
    auto table = std::make_shared<ui::TableView>(ui::Screen::main().applicationFrame(), ui::TableViewStyle::Plain);
    // The table gets weak references to the controller, which owns it through its view, so no
    // ownership cycle arises.
    auto self = std::static_pointer_cast<RMPickerViewController>(sharedController());
    table->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    table->setTableDelegate(self);
    setView(table);
}

std::size_t RMPickerViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t) {
    return pickableObjects_.size();
}

std::shared_ptr<ui::TableViewCell> RMPickerViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                          ui::IndexPath indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    const auto& object = pickableObjects_.at(indexPath.row);
    // The text is set on each call, even to empty for a null object, because a reused cell still
    // carries the text of its former row.
    cell->textLabel()->setText(!object ? std::string() : titleSelector_ ? titleSelector_(*object)
                                                                        : object->description());
    return cell;
}

void RMPickerViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // A tap on a row past the end is ignored, whereas building a cell for one throws through at().
    if (indexPath.row >= pickableObjects_.size()) return;
    if (auto delegate = delegate_.lock()) delegate->didPickObject(pickableObjects_[indexPath.row]);
}

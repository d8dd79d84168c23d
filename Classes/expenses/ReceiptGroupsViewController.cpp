/*
 * Lists the receipt groups (tags) in a table, where tapping a row puts the receipt into that group
 * or takes it out. The groups come from a fetched results controller sorted by title, and rows are
 * looked up in its current results. A second section shows the row for naming a new group while
 * showsNewGroupRow_ is set. Whether delete mode is on is read from the table itself. Both buttons
 * depend on these states, so code that changes one of them calls updateButtons afterwards.
 */
#include "expenses/ReceiptGroupsViewController.h"

#include <algorithm>

#include "VuzoRed/APCoreData.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Trimming.h"
#include "expenses/BizReceipt.h"
#include "expenses/ExpenseEntityClasses.h"
#include "expenses/UnresolvedErrorLog.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "shell/FirstInterfaceObject.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"

namespace {

// The add button's two places: beside the delete button while groups exist, and over the full
// width when that button is hidden.
constexpr double kSideBySideX = 161;
constexpr double kSideBySideWidth = 151;
constexpr double kWideX = 8;
constexpr double kWideWidth = 304;

int rowPosition(std::size_t row, std::size_t rows) {
    // Tested before the top case, since the only row of a list is also row 0.
    if (rows == 1) return CellPositionSingle;
    if (row == 0) return CellPositionTop;
    if (row + 1 == rows) return CellPositionBottom;
    return CellPositionMiddle;
}

}  // namespace

void ReceiptGroupsViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("groupTableView", groupTableView_);
    b.outlet("addGroupButton", addGroupButton_);
    b.outlet("deleteGroupButton", deleteGroupButton_);
    b.action("didPressAddGroupButton", *this, &ReceiptGroupsViewController::didPressAddGroupButton);
    b.action("didPressDeleteGroupButton", *this, &ReceiptGroupsViewController::didPressDeleteGroupButton);
}

void ReceiptGroupsViewController::viewDidLoad() {
    // Has to come before the fetch: groupAtRow casts the results to APTag and returns nullptr for
    // an object of another class.
    ExpenseEntityClasses::registerAll();
    auto self = std::dynamic_pointer_cast<ReceiptGroupsViewController>(sharedController());
    store::FetchRequest request(APTag::kEntityName);
    request.sortDescriptors.push_back({"title", true, false});
    tags_ = std::make_shared<store::FetchedResultsController>(std::move(request), APCoreData::sharedInstance()->managedObjectContext(),
                                                              "", kCacheName);
    tags_->setDelegate(std::static_pointer_cast<store::FetchedResultsControllerDelegate>(self));
    // A failed fetch is only logged; the screen goes on loading.
    if (auto fetched = tags_->performFetch(); !fetched) logUnresolvedError(fetched.error());
    if (addGroupButton_) addGroupButton_->setTitle(rmLocalizedString("AddGroupButtonTittle"));
    if (deleteGroupButton_) deleteGroupButton_->setTitle(rmLocalizedString("DeleteGroupButtonTittle"));
    if (groupTableView_) {
        groupTableView_->setBackgroundColor(gfx::Color::clear());
        groupTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        groupTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
    AIBaseViewController::viewDidLoad();
    // Sets the first state of the buttons, once the outlets have their titles and the groups are
    // fetched.
    updateButtons();
}

void ReceiptGroupsViewController::viewDidAppear(bool animated) {
    AIBaseViewController::viewDidAppear(animated);
    if (groupTableView_) groupTableView_->reloadData();
}

// Counts as 0 until viewDidLoad has created the results controller.
std::size_t ReceiptGroupsViewController::groupCount() const { return tags_ ? tags_->fetchedObjects().size() : 0; }

// Returns nullptr for a row past the results, so callers have to check it.
std::shared_ptr<APTag> ReceiptGroupsViewController::groupAtRow(std::size_t row) const {
    if (!tags_ || row >= tags_->fetchedObjects().size()) return nullptr;
    return std::dynamic_pointer_cast<APTag>(tags_->fetchedObjects()[row]);
}

bool ReceiptGroupsViewController::receiptIsIn(const std::shared_ptr<APTag>& group) const {
    if (!receipt_ || !group) return false;
    // Groups are compared by pointer, so two groups with the same title stay distinct. Without a
    // receipt no group counts as chosen.
    const auto tags = receipt_->tags();
    return std::find(tags.begin(), tags.end(), group) != tags.end();
}

// Brings both buttons in line with the number of groups, delete mode and the new-group row. It
// must not reload the table, because the row count below calls it during a reload.
void ReceiptGroupsViewController::updateButtons() {
    const bool editing = groupTableView_ && groupTableView_->isEditing();
    const bool hasGroups = groupCount() > 0;
    if (deleteGroupButton_) {
        deleteGroupButton_->setHidden(!hasGroups);
        // Stays enabled in delete mode, because the same button ends that mode; only the new-group
        // row blocks it.
        deleteGroupButton_->setEnabled(!showsNewGroupRow_);
    }
    if (addGroupButton_) {
        const gfx::Rect frame = addGroupButton_->frame();
        addGroupButton_->setFrame({hasGroups ? kSideBySideX : kWideX, frame.y(), hasGroups ? kSideBySideWidth : kWideWidth,
                                   frame.height()});
        // Blocked in delete mode and while a new-group row is already open, so at most one such
        // row exists.
        addGroupButton_->setEnabled(!editing && !showsNewGroupRow_);
    }
}

std::size_t ReceiptGroupsViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    if (section == EditSection) return showsNewGroupRow_ ? 1 : 0;
    // The table asks for this count when it reloads, which keeps the buttons in step with the
    // groups.
    updateButtons();
    return groupCount();
}

std::shared_ptr<ui::TableViewCell> ReceiptGroupsViewController::groupCell(ui::TableView& table, std::size_t row) {
    // A reused cell still carries what its former row showed. Fonts and colours are the same for
    // all rows and are set once, on creation; the title, background and check mark are set anew on
    // each use.
    auto cell = table.dequeueReusableCellWithIdentifier(kTagCellIdentifier);
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kTagCellIdentifier);
        cell->textLabel()->setFont(gfx::Font::boldSystemFont(18));
        cell->textLabel()->setTextColor(gfx::Color::fromWhite(0.2, 1));
        cell->textLabel()->setBackgroundColor(gfx::Color::clear());
    }
    auto group = groupAtRow(row);
    const auto title = group ? group->title().value_or("") : std::string();
    // A group without a title and one with an empty title both show the untitled text.
    cell->textLabel()->setText(title.empty() ? rmLocalizedString("ReceiptUntitledTagKey") : title);
    auto background = std::make_shared<CustomBackgroundViewForTableViewCell>();
    background->setFillColor(gfx::Color::pattern(ui::NamedImages::image("list_selected.png")));
    // Depends on the number of groups as well as the row: with three groups, rows 0, 1 and 2 are
    // top, middle and bottom.
    background->setPosition(rowPosition(row, groupCount()));
    cell->setSelectedBackgroundView(background);
    if (receiptIsIn(group)) {
        auto check = std::make_shared<ui::ImageView>(ui::NamedImages::image("list_check_grn.png"));
        check->setHighlightedImage(ui::NamedImages::image("list_check.png"));
        check->sizeToFit();
        cell->setAccessoryView(check);
    } else {
        // Clears the check mark left over from a row whose group did contain the receipt.
        cell->setAccessoryView(nullptr);
    }
    return cell;
}

std::shared_ptr<ui::TableViewCell> ReceiptGroupsViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                             ui::IndexPath indexPath) {
    if (indexPath.section == GroupSection) return groupCell(table, indexPath.row);
    // One edit cell is loaded and kept for later reloads. If loading fails, a plain cell stands in
    // and the next request tries again.
    if (!editCell_) {
        editCell_ = firstInterfaceObject<AIReceiptTagEditCell>(AIReceiptTagEditCell::kInterfaceName);
        if (!editCell_) return std::make_shared<ui::TableViewCell>();
        editCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    }
    editCell_->setDelegate(std::dynamic_pointer_cast<AIReceiptTagEditCellDelegate>(sharedController()));
    // The kept cell may still hold an earlier name, so its field is emptied each time it is handed
    // out. A reload while the user types would therefore lose the text.
    if (editCell_->titleTextField()) editCell_->titleTextField()->setText("");
    return editCell_;
}

void ReceiptGroupsViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                            ui::IndexPath indexPath) {
    if (indexPath.section != GroupSection) return;
    // Stripes the groups: even rows get 0.996, odd rows the slightly darker 0.961. The new-group
    // row keeps its own colour.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 1 ? 0.961 : 0.996, 1));
}

// Toggles the receipt's membership in the tapped group and saves at once. Without a receipt, or on
// the new-group row, a tap does nothing.
void ReceiptGroupsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    if (indexPath.section != GroupSection || !receipt_) return;
    auto group = groupAtRow(indexPath.row);
    if (!group) return;
    // May be null when the row has no cell at the moment; the membership changes all the same.
    auto cell = table.cellForRowAtIndexPath(indexPath);
    // Read before either branch changes the receipt, since it decides the direction of the toggle.
    if (receiptIsIn(group)) {
        if (cell) cell->setAccessoryView(nullptr);
        receipt_->removeTagsObject(group);
    } else {
        if (cell) cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::NamedImages::image("list_check.png")));
        receipt_->addTagsObject(group);
    }
    APCoreData::sharedInstance()->saveDataContext();
}

void ReceiptGroupsViewController::didPressAddGroupButton(ui::InterfaceObject&) {
    // Set before the reload, so that the edit section already reports its one row.
    showsNewGroupRow_ = true;
    if (groupTableView_) groupTableView_->reloadData();
    updateButtons();
}

// Creates a group with the given name and puts the receipt into it. A blank name, a missing
// receipt or a failed creation leaves the new-group row open for another try.
void ReceiptGroupsViewController::didPressSaveButtonForNewTagName(const std::string& name) {
    if (!core::trimmedWhitespaceAndNewlines(name).empty() && receipt_) {
        if (auto group = BizReceipt::tag()) {
            // Trimming served only the test for a blank name; the title keeps the spaces as they
            // were typed.
            group->setTitle(name);
            group->setTitleEditing(name);
            receipt_->addTagsObject(group);
            // Cleared before the reload below, so that the edit row disappears and the button
            // update at the end enables the buttons again.
            showsNewGroupRow_ = false;
            // The new group is listed at once, before the context reports its insert.
            if (tags_) (void)tags_->performFetch();
            if (groupTableView_) groupTableView_->reloadData();
        }
    }
    updateButtons();
}

// Switches the table and the delete button's title together, so the two cannot drift apart. The
// button update comes last because it asks the table whether it is editing.
void ReceiptGroupsViewController::setDeleteMode(bool on, bool animated) {
    if (groupTableView_) groupTableView_->setEditing(on, animated);
    if (deleteGroupButton_) deleteGroupButton_->setTitle(rmLocalizedString(on ? "DeleteGroupButtonDoneKey" : "DeleteGroupButtonTittle"));
    updateButtons();
}

void ReceiptGroupsViewController::didPressDeleteGroupButton(ui::InterfaceObject&) {
    setDeleteMode(!(groupTableView_ && groupTableView_->isEditing()), true);
}

bool ReceiptGroupsViewController::tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // Keeps the new-group row out of delete mode; the editing style and the indentation below
    // follow the same section test.
    return indexPath.section == GroupSection;
}

ui::TableViewCellEditingStyle ReceiptGroupsViewController::tableViewEditingStyleForRowAtIndexPath(ui::TableView&,
                                                                                                ui::IndexPath indexPath) {
    return indexPath.section == GroupSection ? ui::TableViewCellEditingStyle::Delete : ui::TableViewCellEditingStyle::None;
}

std::string ReceiptGroupsViewController::tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(ui::TableView&, ui::IndexPath) {
    return rmLocalizedString("CommonDeleteKey");
}

bool ReceiptGroupsViewController::tableViewShouldIndentWhileEditingRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    return indexPath.section == GroupSection;
}

// Deletes a group in a fixed order: out of the context, save, fetch again, then remove the row.
// The table checks its row count against the data source when a row is removed, so groupCount must
// already be one lower by then.
void ReceiptGroupsViewController::tableViewCommitEditingStyleForRowAtIndexPath(ui::TableView& table,
                                                                            ui::TableViewCellEditingStyle style,
                                                                            ui::IndexPath indexPath) {
    if (style != ui::TableViewCellEditingStyle::Delete || indexPath.section != GroupSection) return;
    auto group = groupAtRow(indexPath.row);
    if (!group || !tags_) return;
    // The group was fetched through this context, so it is deleted and saved there too.
    auto context = tags_->managedObjectContext();
    context->deleteObject(group);
    if (auto saved = context->save(); !saved) logUnresolvedError(saved.error());
    // The rows follow the results at once, so that the removal below matches them.
    (void)tags_->performFetch();
    // Removes just the one row with an animation, instead of reloading the whole table.
    table.deleteRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::Fade);
    // Without groups there is nothing left to delete: delete mode ends.
    if (groupCount() == 0 && table.isEditing()) setDeleteMode(false, true);
    // Needed also when groups remain and delete mode stays on.
    updateButtons();
}

void ReceiptGroupsViewController::controllerDidChangeContent(store::FetchedResultsController&) {
    // In delete mode the commit method removes the row itself. A reload here would show the
    // shortened list first, and the row removal that follows would no longer match it.
    if (groupTableView_ && !groupTableView_->isEditing()) groupTableView_->reloadData();
}

/*
 * Shows a one-section table whose two rows each push a list screen. Loading the view fills the
 * section keys and the rows stored under them, then connects the table to this controller and
 * reloads it. Counts, cells and taps all read those rows through one bounds-checked lookup. A tap
 * finds its list by comparing the row's text with the localized titles.
 */
#include "sms-bank/AISMSSubMenuViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/SettingsTableLook.h"
#include "sms-bank/AISMSBankSettingsViewController.h"
#include "ui/NavigationController.h"

void AISMSSubMenuViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("settingsTableView", settingsTableView_);
    b.outlet("settingsFooterLabel", settingsFooterLabel_);
}

void AISMSSubMenuViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    const std::string title = rmLocalizedString("SMSBankMainTitleKey");
    auto titleLabel = titleLabelWithText(title);
    titleLabel->setAdjustsFontSizeToFitWidth(true);
    titleLabel->setMinimumFontSize(10);
    navigationItem()->setTitleView(titleLabel);
    // The localized title is both the section's header text and its key in the dictionary, so the
    // two lines must use the same string or the section comes out empty.
    settingKeys_ = {title};
    settingsDict_[title] = {rmLocalizedString("AISMSBankAccountsKey"), rmLocalizedString("AISMSBankSMSFriendsKey")};
    if (settingsTableView_) {
        settingsTableView_->setBackgroundColor(gfx::Color::clear());
        // The table takes shared or weak pointers, so the controller fetches its own shared
        // pointer; both roles are set before the reload, which needs the data source.
        auto self = std::dynamic_pointer_cast<AISMSSubMenuViewController>(sharedController());
        settingsTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        settingsTableView_->setTableDelegate(self);
        settingsTableView_->reloadData();
    }
    if (settingsFooterLabel_) settingsFooterLabel_->setText(rmLocalizedString("InformationFooterKey"));
}

// Returns a reference, so the empty result is a static that outlives the call. With one key
// stored, section 0 gives its two rows and section 1 gives none.
const std::vector<std::string>& AISMSSubMenuViewController::rowsOf(std::size_t section) const {
    static const std::vector<std::string> none;
    if (section >= settingKeys_.size()) return none;
    auto found = settingsDict_.find(settingKeys_[section]);
    return found == settingsDict_.end() ? none : found->second;
}

std::size_t AISMSSubMenuViewController::numberOfSectionsInTableView(ui::TableView&) { return settingKeys_.size(); }

std::size_t AISMSSubMenuViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    return rowsOf(section).size();
}

std::shared_ptr<ui::TableViewCell> AISMSSubMenuViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                             ui::IndexPath indexPath) {
    auto cell = SettingsTableLook::dequeueCell(table);
    SettingsTableLook::styleCell(*cell);
    // A dequeued cell may already have its disclosure view from earlier use; only a cell without
    // one gets a new one.
    if (!cell->accessoryView()) cell->setAccessoryView(SettingsTableLook::disclosureAccessory());
    const auto& rows = rowsOf(indexPath.section);
    cell->textLabel()->setText(indexPath.row < rows.size() ? rows[indexPath.row] : "");
    // Cleared each time, as a reused cell could still show older text.
    cell->detailTextLabel()->setText("");
    // Takes the position and the row count, here 0 of 2 or 1 of 2.
    cell->setSelectedBackgroundView(SettingsTableLook::selectedBackground(indexPath.row, rows.size()));
    return cell;
}

std::shared_ptr<ui::View> AISMSSubMenuViewController::tableViewViewForHeaderInSection(ui::TableView&, std::size_t section) {
    return SettingsTableLook::headerView(section < settingKeys_.size() ? settingKeys_[section] : "");
}

void AISMSSubMenuViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    // Tests the text and not the row number, so the rows can change order without opening the
    // wrong list. The texts must come from the same keys as those stored on loading; a text that
    // matches neither is deselected and opens nothing.
    const auto& rows = rowsOf(indexPath.section);
    if (indexPath.row >= rows.size()) return;
    const std::string& text = rows[indexPath.row];
    std::shared_ptr<AISMSBankSettingsViewController> list;
    if (text == rmLocalizedString("AISMSBankAccountsKey"))
        list = AISMSBankSettingsViewController::configured(AISMSBankSettingsViewController::List::Accounts);
    else if (text == rmLocalizedString("AISMSBankSMSFriendsKey"))
        list = AISMSBankSettingsViewController::configured(AISMSBankSettingsViewController::List::Friends);
    table.deselectRowAtIndexPath(indexPath, true);
    if (list)
        if (auto navigation = navigationController()) navigation->pushViewController(list, true);
}

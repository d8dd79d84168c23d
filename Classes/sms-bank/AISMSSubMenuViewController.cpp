#include "sms-bank/AISMSSubMenuViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "shell/CustomBackgroundViewForTableViewCell.h"
#include "sms-bank/AISMSBankSettingsViewController.h"
#include "ui/ImageView.h"
#include "ui/NamedImages.h"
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
    settingKeys_ = {title};
    settingsDict_[title] = {rmLocalizedString("AISMSBankAccountsKey"), rmLocalizedString("AISMSBankSMSFriendsKey")};
    if (settingsTableView_) {
        settingsTableView_->setBackgroundColor(gfx::Color::clear());
        auto self = std::dynamic_pointer_cast<AISMSSubMenuViewController>(sharedController());
        settingsTableView_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
        settingsTableView_->setTableDelegate(self);
        settingsTableView_->reloadData();
    }
    if (settingsFooterLabel_) settingsFooterLabel_->setText(rmLocalizedString("InformationFooterKey"));
}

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
    auto cell = table.dequeueReusableCellWithIdentifier("SettingsCell");
    if (!cell) {
        cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Value1, "SettingsCell");
        cell->textLabel()->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
        if (auto font = gfx::Font::named("Arial-BoldMT", 14)) cell->textLabel()->setFont(*font);
        cell->detailTextLabel()->setTextColor(gfx::Color(0.498, 0.498, 0.498, 1));
        if (auto font = gfx::Font::named("ArialMT", 14)) cell->detailTextLabel()->setFont(*font);
        auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_grey.png"));
        accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
        cell->setAccessoryView(accessory);
    }
    const auto& rows = rowsOf(indexPath.section);
    cell->textLabel()->setText(indexPath.row < rows.size() ? rows[indexPath.row] : "");
    cell->detailTextLabel()->setText("");
    auto selected = std::make_shared<CustomBackgroundViewForTableViewCell>();
    selected->setFillColor(gfx::Color::pattern(ui::NamedImages::image("TuvSelectedTableCellGreenBkg.png")));
    const bool last = indexPath.row + 1 == rows.size();
    selected->setPosition(rows.size() == 1 ? 3 : indexPath.row == 0 ? 0 : last ? 2 : 1);
    cell->setSelectedBackgroundView(selected);
    return cell;
}

std::shared_ptr<ui::View> AISMSSubMenuViewController::tableViewViewForHeaderInSection(ui::TableView&, std::size_t section) {
    auto header = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 35));
    auto label = std::make_shared<ui::Label>(gfx::Rect(20, 5, 300, 35));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(gfx::Color(0.498, 0.498, 0.498, 1));
    if (auto font = gfx::Font::named("Arial-BoldMT", 14)) label->setFont(*font);
    label->setShadowColor(gfx::Color::white());
    label->setShadowOffset({0, 1});
    label->setText(section < settingKeys_.size() ? settingKeys_[section] : "");
    header->addSubview(label);
    return header;
}

void AISMSSubMenuViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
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

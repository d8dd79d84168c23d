/*
 * Shows the selectable languages in a table, stores the confirmed choice in the user defaults and
 * then ends the process. viewDidLoad fills two parallel lists, names and codes, and the table
 * methods read them by row. A tap remembers the row and raises a confirmation; accepting it leads
 * to acceptLanguageAtRow, which writes the code, shows a notice and starts the timer that calls
 * closeApplication. The row index is the link between these steps, so both lists must keep the
 * same order and length.
 */
#include "shell/AILanguageSelectViewController.h"

#include <cstdlib>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "core/Format.h"
#include "core/UserDefaults.h"
#include "gfx/Font.h"
#include "shell/BizLocalizedData.h"
#include "shell/SettingsTableLook.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Application.h"
#include "ui/TableViewCell.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

// A static inside the function is built on first use, so the terminator is ready whatever the
// order in which other statics are initialised.
AILanguageSelectViewController::Terminator& terminator() {
    static AILanguageSelectViewController::Terminator instance = [](int status) { std::exit(status); };
    return instance;
}

}  // namespace

AILanguageSelectViewController::AILanguageSelectViewController()
    : AIBaseViewController("AILanguageSelectViewController") {}

// The replacement holds for the whole process, not for one screen. It must not be empty, since
// calling an empty std::function throws.
void AILanguageSelectViewController::setTerminator(Terminator replacement) { terminator() = std::move(replacement); }

void AILanguageSelectViewController::closeApplication() {
    // The will-terminate path first: the delegate and the observers (the data store saves its
    // main context there) see the end of the process as they would at a normal exit.
    ui::Application::shared().terminate();
    terminator()(0);
}

void AILanguageSelectViewController::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("settingsTableView", settingsTableView_);
    b.outlet("settingsFooterLabel", settingsFooterLabel_);
}

void AILanguageSelectViewController::viewDidLoad() {
    AIBaseViewController::viewDidLoad();
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    auto titleLabel = titleLabelWithText(localized("AISettingsLanguageKey"));
    titleLabel->setAdjustsFontSizeToFitWidth(true);
    titleLabel->setMinimumFontSize(10);
    navigationItem()->setTitleView(titleLabel);

    auto data = BizLocalizedData::sharedInstance();
    languageStrings_ = data->allowedLanguageStrings();
    // The row for the device's language goes at the end of both lists, so that name and code share
    // an index: after three languages it is row 3 in each.
    languageStrings_.push_back(localized("AISettingsUseiPhoneSettingsKey"));
    languageCodes_ = data->allowedLanguageCodes();
    languageCodes_.push_back(kSystemLanguageCode);
    settingKeys_ = {localized("AISettingsLanguageKey")};
    // The localized section title doubles as the map key, so the table methods go from section
    // index to title to rows.
    settingsDict_[settingKeys_.front()] = languageStrings_;

    if (settingsTableView_) {
        settingsTableView_->setBackgroundColor(gfx::Color::clear());
        auto self = std::dynamic_pointer_cast<AILanguageSelectViewController>(sharedController());
        settingsTableView_->setDataSource(self);
        settingsTableView_->setTableDelegate(self);
        settingsTableView_->reloadData();
    }
    if (settingsFooterLabel_) settingsFooterLabel_->setText(localized("InformationFooterKey"));
}

std::size_t AILanguageSelectViewController::numberOfSectionsInTableView(ui::TableView&) { return settingKeys_.size(); }

std::size_t AILanguageSelectViewController::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    if (section >= settingKeys_.size()) return 0;
    return settingsDict_[settingKeys_[section]].size();
}

std::shared_ptr<ui::TableViewCell> AILanguageSelectViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                  ui::IndexPath indexPath) {
    auto cell = SettingsTableLook::dequeueCell(table);
    const auto& rows = settingsDict_[settingKeys_[indexPath.section]];
    cell->textLabel()->setText(indexPath.row < rows.size() ? rows[indexPath.row] : std::string());
    SettingsTableLook::styleCell(*cell);
    if (auto detail = cell->detailTextLabel()) detail->setText("");
    const auto& current = RMLocalizationSystem::sharedLocalSystem()->getCurrentLanguage();
    // Codes are compared, not the displayed names. When no current language is known, no row gets
    // the checkmark.
    bool inUse = indexPath.row < languageCodes_.size() && current && languageCodes_[indexPath.row] == *current;
    cell->setAccessoryType(inUse ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    cell->setSelectedBackgroundView(SettingsTableLook::selectedBackground(indexPath.row, rows.size()));
    return cell;
}

std::shared_ptr<ui::View> AILanguageSelectViewController::tableViewViewForHeaderInSection(ui::TableView&,
                                                                                         std::size_t section) {
    return SettingsTableLook::headerView(section < settingKeys_.size() ? settingKeys_[section] : std::string());
}

void AILanguageSelectViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    // With the one section made in viewDidLoad, section 0 passes because 0 + 1 == 1. Adding on the
    // left avoids subtracting from an unsigned size, which would wrap round if there were no
    // sections.
    if (indexPath.section + 1 != settingKeys_.size() || indexPath.row >= languageStrings_.size()) return;
    // Kept until the alert is answered, because the button callback receives the alert and the
    // button index but not the row.
    currentLanguageTableRow_ = indexPath.row;
    std::string message = core::format(localized("ChangeLanguageAlertText"), languageStrings_[indexPath.row]);
    confirmationAlert_ = std::make_shared<ui::AlertView>(
        localized("ChangeLanguageAlertTitle"), message, std::dynamic_pointer_cast<ui::AlertViewDelegate>(sharedController()),
        localized("ChangeLanguageAlertCancel"), std::vector<std::string>{localized("ChangeLanguageAlertAccept")});
    confirmationAlert_->show();
}

void AILanguageSelectViewController::alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) {
    // Compared by address, so that a button of some other alert cannot store a language.
    if (&alertView != confirmationAlert_.get()) return;
    if (buttonIndex == alertView.cancelButtonIndex()) {
        // Nothing has been stored at this point, so cancelling has nothing to undo.
        if (settingsTableView_) settingsTableView_->reloadData();
        return;
    }
    acceptLanguageAtRow(currentLanguageTableRow_);
}

void AILanguageSelectViewController::acceptLanguageAtRow(std::size_t row) {
    auto defaults = core::UserDefaults::standard();
    if (row >= languageCodes_.size()) return;
    // Following the device is stored as the absence of a choice: the key is removed, and the
    // marker code is not written to the defaults.
    if (languageCodes_[row] == kSystemLanguageCode) defaults->removeObjectForKey(kUserSetLanguageKey);
    else defaults->setString(languageCodes_[row], kUserSetLanguageKey);
    // Done before the timer starts, since the process is about to end and the choice must be in
    // the defaults by then.
    defaults->synchronize();
    showStoppingNotice();
    // The callback captures nothing and closeApplication is static, so stopping does not depend on
    // this controller still being alive.
    stopTimer_ = core::dispatchMainAfter(kStopDelay, [] { closeApplication(); });
}

void AILanguageSelectViewController::showStoppingNotice() {
    // No delegate, no cancel title and no other buttons: the notice gives the user nothing to
    // press while the process waits to end.
    stoppingAlert_ = std::make_shared<ui::AlertView>(localized("ChangeLanguageApplicationStoppingTitle"),
                                                     localized("ChangeLanguageApplicationStoppingText"),
                                                     std::weak_ptr<ui::AlertViewDelegate>(), std::nullopt,
                                                     std::vector<std::string>{});
    stoppingAlert_->show();
    auto spinner = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    gfx::Rect bounds = stoppingAlert_->bounds();
    // Centred across and 50 points above the bottom edge: bounds of 280 by 150 put the spinner at
    // (140, 100).
    spinner->setCenter({bounds.width() / 2, bounds.height() - 50});
    spinner->startAnimating();
    stoppingAlert_->addSubview(spinner);
}
